// The feed-step compensation table file: the bytes Save writes against a file built line by
// line here, the separators and orders the reader takes or refuses, and the table a refused
// file leaves.

#include "platform/byte_order.h"
#include "screens/settings/feed_comp_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Table = BYTE[kFeedCompTableBytes];

// Entry k is a little-endian 16-bit word at byte 2 * k. The cast to short brings back the sign, so
// 0xFFF9 reads as -7.
int Entry(const Table& t, int k)
{
    return static_cast<short>(LoadLE16(t + 2 * k));
}

// nLines lines of "n<sep>value<end>", value n * 3 - 250.
std::string File(const std::string& sep, const std::string& end, int nLines = kFeedCompFileSteps)
{
    std::string s;
    for (int n = 1; n <= nLines; ++n)
        s.append(std::to_string(n)).append(sep).append(std::to_string(n * 3 - 250)).append(end);
    return s;
}

// Feeds a string to the reader as if it were a file. The const_cast is sound because the stream is
// opened for reading only.
FeedCompFileResult Read(const std::string& text, Table& t)
{
    FILE* fp = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    const FeedCompFileResult r = ReadFeedCompEntries(fp, t);
    std::fclose(fp);
    return r;
}

void Fill(Table& t, BYTE by)
{
    std::memset(t, by, sizeof t);
}

TEST(FeedCompFile, WritesOneLinePerStepAndReadsItBackExactly)
{
    Table t = {};
    // Even entries are negative and odd ones positive: -7, 40, -9, 120 and so on. The whole table
    // is filled, past the steps that the file holds, so the test can tell whether the extra
    // entries leak into the text.
    for (int k = 0; k < kFeedCompTableBytes / 2; ++k)
        StoreLE16(t + 2 * k, static_cast<WORD>(k % 2 == 0 ? -7 - k : k * 40));
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    ASSERT_TRUE(WriteFeedCompEntries(out, t));
    // The stream must be closed before pText and nText are read, since they are only brought up to
    // date by a flush or close. The buffer then belongs to the test, which copies and frees it.
    std::fclose(out);
    const std::string text(pText, nText);
    std::free(pText);

    std::string golden;
    for (int k = 0; k < kFeedCompFileSteps; ++k)
        golden += std::to_string(k + 1) + ",\t" + std::to_string(k % 2 == 0 ? -7 - k : k * 40) + "\n";
    EXPECT_EQ(text, golden);

    Table back;
    // A non-zero fill, so that the zeros expected past the file's steps must come from the reader.
    Fill(back, 0x5A);
    ASSERT_EQ(Read(text, back), FeedCompFileResult::Ok);
    for (int k = 0; k < kFeedCompFileSteps; ++k)
        EXPECT_EQ(Entry(back, k), Entry(t, k)) << k;
    for (int k = kFeedCompFileSteps; k < kFeedCompTableBytes / 2; ++k)
        EXPECT_EQ(Entry(back, k), 0) << "entries past the file are cleared";
}

struct FileCase {
    const char* name;
    std::string text;
    FeedCompFileResult result;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Exchanges the third and fourth lines. Their values follow from n * 3 - 250, giving -241 and
// -238, and both lines are of equal length, so one replace covers the pair.
std::string Swapped34()
{
    std::string s = File(",\t", "\r\n");
    const std::string line3 = "3,\t-241\r\n";
    const std::string line4 = "4,\t-238\r\n";
    s.replace(s.find(line3), line3.size() + line4.size(), line4 + line3);
    return s;
}

class FeedCompFileCases : public ::testing::TestWithParam<FileCase> {};

// The table starts as 0x33 throughout. A refused file must leave each byte so, even when the fault
// comes late, as in the file that is one line short: the reader may not store entries as it goes.
TEST_P(FeedCompFileCases, ReadsOrRefusesAsTheSeparatorsAndOrderSay)
{
    Table t;
    Fill(t, 0x33);
    const FeedCompFileResult r = Read(GetParam().text, t);
    EXPECT_EQ(r, GetParam().result);
    if (r == FeedCompFileResult::Ok) {
        for (int k = 0; k < kFeedCompFileSteps; ++k)
            ASSERT_EQ(Entry(t, k), (k + 1) * 3 - 250) << k;
    } else {
        for (const BYTE by : t)
            ASSERT_EQ(by, 0x33) << "a refused file leaves the table";
    }
}

// The rows fix what the reader accepts. Line ends count as any other blank, so all steps may stand
// on one line, but a blank must follow the comma. Lines after the last step are ignored, as the
// 200-line file shows. A wrong separator, a step out of order and a missing or unreadable value
// each give their own result.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedCompFileCases,
    ::testing::Values(FileCase{"CrLf", File(",\t", "\r\n"), FeedCompFileResult::Ok},
                      FileCase{"Lf", File(",\t", "\n"), FeedCompFileResult::Ok},
                      FileCase{"BlanksAroundComma", File(" , ", "\n"), FeedCompFileResult::Ok},
                      FileCase{"BlankAfterComma", File(", ", "\n"), FeedCompFileResult::Ok},
                      FileCase{"AllOnOneLine", File(", ", " "), FeedCompFileResult::Ok},
                      FileCase{"TwoHundredLines", File(",\t", "\n", 200), FeedCompFileResult::Ok},
                      FileCase{"CommaTouchesValue", File(" ,", "\n"), FeedCompFileResult::FormatError},
                      FileCase{"Semicolon", File(";\t", "\n"), FeedCompFileResult::FormatError},
                      FileCase{"SwappedLines", Swapped34(), FeedCompFileResult::IndexError},
                      FileCase{"OneLineShort", File(",\t", "\n", 176), FeedCompFileResult::FileError},
                      FileCase{"CutInLine", File(",\t", "\n", 13) + "14,\t", FeedCompFileResult::FileError},
                      FileCase{"LetterForValue", "1,\tx\n", FeedCompFileResult::FileError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FeedCompFile, AValueBeyondTheEditorsRangeIsTakenAtItsLimit)
{
    std::string text = File(",\t", "\n");
    text.replace(0, text.find('\n'), "1,\t40000");
    const std::size_t nLine2 = text.find('\n') + 1;
    text.replace(nLine2, text.find('\n', nLine2) - nLine2, "2,\t-99999999999");
    Table t = {};
    ASSERT_EQ(Read(text, t), FeedCompFileResult::Ok);
    EXPECT_EQ(Entry(t, 0), kFeedCompValueMax);
    EXPECT_EQ(Entry(t, 1), kFeedCompValueMin);
    EXPECT_EQ(Entry(t, 2), 3 * 3 - 250);
}

} // namespace
