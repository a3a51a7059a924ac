// The Align file's words: the keys in their order, the refusals (each leaving every value as
// it was), the numbers as formatted input reads them, free spacing, and its fuzz corpus.

#include "align_test_file.h"

#include "screens/calibration/align_file.h"
#include "fuzz_entries.h"
#include "support/fuzz_replay.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

using namespace aligntest;

// Feeds whole Align file texts through in-memory streams to the real reader and checks the result
// code together with the values left in AlignFileValues. Good texts come from Entries, and most
// bad ones are that text with a single spot changed by Replace. A set is filled with known numbers
// before a read wherever an untouched or misplaced entry has to show afterwards. The writer is
// checked against the same Entries text, which ties both directions to one layout.
SettingFileResult Read(const std::string& text, AlignFileValues& values)
{
    // fmemopen may refuse a buffer of size zero, so the empty file is a real temporary one, at its
    // end from the start.
    if (text.empty()) {
        FILE* fp = std::tmpfile();
        const SettingFileResult r = ReadAlignEntries(fp, values);
        std::fclose(fp);
        return r;
    }
    // The cast only satisfies fmemopen's void* parameter; mode "rb" never writes to the string.
    // Binary mode also hands the reader each CR as it stands.
    FILE* fp = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    const SettingFileResult r = ReadAlignEntries(fp, values);
    std::fclose(fp);
    return r;
}

// Gives each entry its own number: Filled(500) holds 503 at index 3, so a value that was
// overwritten or moved is told apart from one left alone.
AlignFileValues Filled(int nBase)
{
    AlignFileValues v;
    for (int k = 0; k < kAlignFileEntries; ++k)
        v.anValue[k] = nBase + k;
    return v;
}

TEST(AlignFile, TheKeysStandInTheFilesOrder)
{
    for (int k = 0; k < kAlignFileEntries; ++k)
        EXPECT_EQ(AlignFileKeys()[k], kKeys[k]) << "entry " << k;
}

TEST(AlignFile, AWrittenSetIsTheHeaderAndOneLinePerValueAndReadsBack)
{
    AlignFileValues values;
    for (int k = 0; k < kAlignFileEntries; ++k)
        values.anValue[k] = ValueOf(k);
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    ASSERT_TRUE(WriteAlignEntries(out, values));
    // The stream has to be closed before pText and nText are used: open_memstream sets them only
    // on a flush or close. The buffer then belongs to the caller, hence the free after the copy.
    std::fclose(out);
    const std::string written(pText, nText);
    std::free(pText);
    // The stream here is binary; the page writes it in text mode, which makes the CR LF.
    EXPECT_EQ(written, Entries("\n"));

    for (const std::string& eol : {std::string("\r\n"), std::string("\n")}) {
        // Starts from 900 upwards, far from the file's own values of 1, -2, 3 up to 73, so an
        // entry the reader skipped fails the comparison.
        AlignFileValues read = Filled(900);
        ASSERT_EQ(Read(Entries(eol), read), SettingFileResult::Ok);
        for (int k = 0; k < kAlignFileEntries; ++k)
            EXPECT_EQ(read.anValue[k], ValueOf(k)) << "entry " << k;
    }
}

// One refused file. The name becomes part of the test's name, so it must be unique and made of
// letters and digits only.
struct BadFile {
    const char* name;
    std::string text;
    SettingFileResult result;
};

// googletest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.name;
}

class AlignFileRefused : public ::testing::TestWithParam<BadFile> {};

TEST_P(AlignFileRefused, LeavesEveryValueAsItWas)
{
    AlignFileValues v = Filled(500);
    EXPECT_EQ(Read(GetParam().text, v), GetParam().result);
    for (int k = 0; k < kAlignFileEntries; ++k)
        EXPECT_EQ(v.anValue[k], 500 + k) << "entry " << k;
}

// FormatError goes with a word that was read but is not the expected one; FileError goes with
// input that ends, is no number, or does not fit the word buffer.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignFileRefused,
    ::testing::Values(
        BadFile{"Empty", "", SettingFileResult::FileError},
        BadFile{"CutAfterTheHeader", "AlignFile\r\n", SettingFileResult::FileError},
        BadFile{"HeaderInLowerCase", Replace(Entries(), "AlignFile", "alignfile"), SettingFileResult::FormatError},
        // Line 11: the nine values before it would have read.
        BadFile{"MisspeltKeyOnLine11", Replace(Entries(), "Interleave600_R", "Interleave600_RR"),
                SettingFileResult::FormatError},
        BadFile{"KeyInLowerCase",
                Replace(Entries(), "BidirectionalAdjustment:Normal900_K", "bidirectionaladjustment:normal900_k"),
                SettingFileResult::FormatError},
        // 12 reads, then "mm" is taken for the next key.
        BadFile{"NumberWithTrailingLetters", Replace(Entries(), "Normal600_R = -2\r\n", "Normal600_R = 12mm\r\n"),
                SettingFileResult::FormatError},
        BadFile{"KeyJoinedToEqualsAndValue", Replace(Entries(), "Normal600_Y = 1", "Normal600_Y=1"),
                SettingFileResult::FormatError},
        BadFile{"ColonForEquals", Replace(Entries(), "RightMargin =", "RightMargin :"), SettingFileResult::FormatError},
        BadFile{"WordForNumber", Replace(Entries(), "RightMargin = 73", "RightMargin = x73"),
                SettingFileResult::FileError},
        BadFile{"SignWithoutDigits", Replace(Entries(), "RightMargin = 73", "RightMargin = -"),
                SettingFileResult::FileError},
        BadFile{"CutBeforeTheLastKey", Entries().substr(0, Entries().find("RightMargin")),
                SettingFileResult::FileError},
        BadFile{"FeedKeyWithoutItsPrefix",
                Replace(Entries(), "BidirectionalAdjustment:FeedValue600_Normal", "FeedValue600_Normal"),
                SettingFileResult::FormatError},
        // A word that no 256-character buffer holds cannot be read at all.
        BadFile{"KeyLongerThanTheWordBuffer",
                Replace(Entries(), "MainScanAdjustment:Normal900_O", std::string(300, 'k')),
                SettingFileResult::FileError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlignFile, NumbersAsFormattedInputReadsThemWithoutAnyRange)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"+7", 7},
                 {"007", 7},
                 {"500", 500},
                 {"-3000", -3000},
                 {"99999999999999999999", INT_MAX},
                 {"-99999999999999999999", INT_MIN}};
    for (const Case& c : cases) {
        AlignFileValues v;
        // The replaced text includes the line end so that the whole number is exchanged. The first
        // match is the very first entry, which is why index 0 is checked.
        ASSERT_EQ(Read(Replace(Entries(), "Normal600_Y = 1\r\n", std::string("Normal600_Y = ") + c.text + "\r\n"), v),
                  SettingFileResult::Ok)
            << c.text;
        EXPECT_EQ(v.anValue[0], c.value) << c.text;
    }
}

TEST(AlignFile, LineBreaksAndTabsArePlainSpaceAndNothingAfterTheMarginIsRead)
{
    std::string text = "AlignFile";
    for (int k = 0; k < kAlignFileEntries; ++k)
        text += std::string("\n\t") + kKeys[k] + "\n=\t\t" + std::to_string(ValueOf(k)) + " ";
    // The loop has already written all entries, RightMargin = 73 among them, so this second one
    // must be left unread and the value stays 73, not 5.
    text += "\r\nRightMargin = 5 and more words";
    AlignFileValues v;
    ASSERT_EQ(Read(text, v), SettingFileResult::Ok);
    EXPECT_EQ(v.anValue[kAlignHoriFirst + 9], ValueOf(9));
    EXPECT_EQ(v.anValue[kAlignRightMargin], ValueOf(kAlignRightMargin));
}

TEST(AlignFuzzReplay, CorpusReadsWithoutFault)
{
    helmo_test::ReplayFuzzCorpus("align", AlignFuzzOneInput);
}

} // namespace
