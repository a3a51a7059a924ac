// The management settings file: the bytes a save writes against a file built entry by entry
// here, and for each malformed file the message it earns and how far it was taken.

#include "screens/settings/management_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Entry k's value in the fixtures (entry 0 is the serial number).
int Value(int k)
{
    // Entries that are multiples of three are negative and the rest positive, and no two are
    // equal, so a value stored in the wrong slot shows. The bad-file cases below spell some of
    // them out: entry 3 is -33 (HeaterOffTime) and entry 4 is 28 (KindOfInk), so a change here has
    // to be carried over there.
    return k % 3 == 0 ? -k * 11 : k * 7;
}

// The file as the console writes it, built from the key list of the file's layout.
std::string Golden(const std::string& serial, const std::string& eol)
{
    static const char* const kColours[] = {"Y", "R", "O", "M", "K", "B", "LK", "C"};
    static const char* const kModes[] = {"600N", "600IL", "1200N", "1200IL", "1800N", "1800IL"};
    std::vector<std::string> keys;
    for (const char* p : {"PrinterSerialNo", "PrintOrigin", "PurgingTime", "HeaterOffTime", "KindOfInk",
                          "HeadGapReference", "HeadBeltReference", "BeltLength", "HeadVibrationFreq", "MaxDrop"})
        keys.push_back(std::string("SystemReference:") + p);
    keys.push_back("etc:CoverOpenSensorEnable");
    keys.push_back("etc:BuzzerBeepEnable");
    // Entries 12 to 35. All eight colours of one group come before the next group starts, so the
    // order of the two loops is part of the layout.
    for (const char* g : {"HeadHeater:Control", "HeadHeater:Temperature", "HEAD:Control"})
        for (const char* c : kColours)
            keys.push_back(std::string(g) + c);
    for (const char* c : kColours)
        keys.push_back(std::string("HEAD:HeadVoltageAdjustment_") + c);
    // Entries 44 to 75, here with the colour outside: the four units of Y come first, then those
    // of R.
    for (const char* c : kColours)
        for (const char* u : {"U1", "U2", "U3", "U4"})
            keys.push_back(std::string("HEAD:HeadUnitVoltage_") + c + "_" + u);
    // Entries 76 to 105, grouped by value and not by mode: CompDiffArea for all six modes, then
    // CompTryNum for all six.
    for (const char* v : {"CompDiffArea", "CompTryNum", "CompMinusVal", "CompMoreMoveMinus", "CompLessMoveMinus"})
        for (const char* m : kModes)
            keys.push_back(std::string("LinearFeedCompen:") + m + "_" + v);
    // The key of entry 11 comes once more as entry 106, the last one, so a key alone does not tell
    // which entry it belongs to.
    keys.push_back("etc:BuzzerBeepEnable");
    std::string s = "ManagermentSettingFile" + eol;
    for (std::size_t k = 0; k < keys.size(); ++k)
        s += keys[k] + " = " + (k == 0 ? serial : std::to_string(Value(static_cast<int>(k)))) + eol;
    return s;
}

ManagementFileValues Values()
{
    ManagementFileValues v;
    v.strPrinterSerialNo = "PX7362-0042";
    // Starts at 1 because entry 0 is the serial number, which is kept in the string and not in the
    // array.
    for (int k = 1; k < kManagementEntries; ++k)
        v.anValue[k] = Value(k);
    return v;
}

ManagementFileValues Untouched()
{
    ManagementFileValues v;
    v.strPrinterSerialNo = "old";
    // 123456 is far above anything Value gives for the file's entries (at most 742), so a slot
    // that still holds it was not written by the read.
    for (int k = 0; k < kManagementEntries; ++k)
        v.anValue[k] = 123456;
    return v;
}

ManagementFileResult Read(const std::string& text, ManagementFileValues& v, int& nRead)
{
    // fmemopen may refuse a buffer of size zero, so the empty file is a real temporary one.
    if (text.empty()) {
        FILE* fp = std::tmpfile();
        const ManagementFileResult r = ReadManagementEntries(fp, v, nRead);
        std::fclose(fp);
        return r;
    }
    // fmemopen wants a non-const pointer, but mode "rb" only reads. The stream works on the
    // string's own bytes, so it has to be closed while text is still alive.
    FILE* fp = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    const ManagementFileResult r = ReadManagementEntries(fp, v, nRead);
    std::fclose(fp);
    return r;
}

TEST(ManagementFile, WritesTheLayoutAndReadsEveryEntryBack)
{
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    ASSERT_TRUE(WriteManagementEntries(out, Values()));
    // The pointer and length from open_memstream are valid only after a flush or close, so the
    // close has to come before the copy into text. The buffer is the caller's to free.
    std::fclose(out);
    const std::string text(pText, nText);
    std::free(pText);
    EXPECT_EQ(text, Golden("PX7362-0042", "\n"));

    ManagementFileValues v = Untouched();
    int nRead = 0;
    // The writer ends lines with a line feed alone, while this input has carriage returns too and
    // one more line after the last entry. Both are accepted, and nRead still stops at the number
    // of entries.
    ASSERT_EQ(Read(Golden("PX7362-0042", "\r\n") + "Extra = 5\r\n", v, nRead), ManagementFileResult::Ok);
    EXPECT_EQ(nRead, kManagementEntries);
    EXPECT_EQ(v.strPrinterSerialNo, "PX7362-0042");
    for (int k = 1; k < kManagementEntries; ++k)
        ASSERT_EQ(v.anValue[k], Value(k)) << k;
}

TEST(ManagementFile, TheRepeatedKeyIsTakenByPlace)
{
    std::string text = Golden("S1", "\n");
    // Line 13 carries the buzzer, line 108 the wing sensor, under one key.
    ManagementFileValues v = Untouched();
    int nRead = 0;
    ASSERT_EQ(Read(text, v, nRead), ManagementFileResult::Ok);
    EXPECT_EQ(ManagementFileKeys()[11], "etc:BuzzerBeepEnable");
    EXPECT_EQ(ManagementFileKeys()[106], "etc:BuzzerBeepEnable");
    // The two entries hold 77 and 742. A reader that looked entries up by key would give both
    // slots the same number.
    EXPECT_EQ(v.anValue[11], Value(11));
    EXPECT_EQ(v.anValue[106], Value(106));
}

TEST(ManagementFile, AnEmptySerialNumberIsNotWritten)
{
    // All other values are valid, so the refusal can come only from the empty serial number.
    ManagementFileValues v = Values();
    v.strPrinterSerialNo = "";
    char* pText = nullptr;
    std::size_t nText = 0;
    FILE* out = open_memstream(&pText, &nText);
    EXPECT_FALSE(WriteManagementEntries(out, v));
    std::fclose(out);
    std::free(pText);
}

// Replaces the first occurrence of what with by in the golden file.
std::string Edited(const std::string& what, const std::string& by, const std::string& eol = "\n")
{
    std::string s = Golden("S1", eol);
    const std::size_t n = s.find(what);
    // A search text that is not found gives an empty file. That reads as FileError with no
    // entries, which none of the edited cases expects, so an outdated search text fails its case.
    return n == std::string::npos ? "" : s.replace(n, what.size(), by);
}

std::string CutAfterLine(int nLines)
{
    const std::string s = Golden("S1", "\r\n");
    std::size_t n = 0;
    // Each pass moves n just behind the next line feed. The header counts as a line, so 50 lines
    // hold 49 entries. nLines must not exceed the file's 108 lines: find would then return npos,
    // and npos + 1 starts again from 0.
    for (int k = 0; k < nLines; ++k)
        n = s.find('\n', n) + 1;
    return s.substr(0, n);
}

struct BadFile {
    const char* name;
    std::string text;
    ManagementFileResult result;
    // Includes the serial number, so 1 means that the serial number alone was stored.
    int nRead; // entries stored before the failure
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.name;
}

class ManagementFileBad : public ::testing::TestWithParam<BadFile> {};

TEST_P(ManagementFileBad, StopsAtTheFirstFaultKeepingWhatCameBefore)
{
    const BadFile& c = GetParam();
    ManagementFileValues v = Untouched();
    // Starts at -1 so that the cases expecting 0 also prove that the reader sets the count itself.
    int nRead = -1;
    EXPECT_EQ(Read(c.text, v, nRead), c.result);
    EXPECT_EQ(nRead, c.nRead);
    // Holds for SerialWithBlank too: the blank ends the serial number at S1, and the B behind it
    // is then taken for the next key and refused.
    if (c.nRead > 0 && c.text.find("S1") != std::string::npos) {
        EXPECT_EQ(v.strPrinterSerialNo, "S1");
    }
    // Entries are stored as they are read, so a failure leaves a mix. With nRead 2, slot 1 holds 7
    // and slots from 2 on still hold 123456.
    for (int k = 1; k < kManagementEntries; ++k)
        ASSERT_EQ(v.anValue[k], k < nRead ? Value(k) : 123456) << k;
}

// FormatError means a word was read but is not the expected one; FileError means that nothing
// usable could be read, as at the end of the file, at a letter where a number should start, or for
// a word that is too long. In NumberRunsIntoKey the -33 is stored as entry 3 and abc then fails as
// the key of entry 4, hence a count of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagementFileBad,
    ::testing::Values(BadFile{"KeyInOtherCase", Edited("HeadGapReference =", "headgapreference ="),
                              ManagementFileResult::FormatError, 5},
                      BadFile{"CutAfterLine50", CutAfterLine(50), ManagementFileResult::FileError, 49},
                      BadFile{"NoBlanksAtEquals", Edited("PurgingTime = ", "PurgingTime="),
                              ManagementFileResult::FormatError, 2},
                      BadFile{"NumberRunsIntoKey", Edited("HeaterOffTime = -33\n", "HeaterOffTime = -33abc\n"),
                              ManagementFileResult::FormatError, 4},
                      BadFile{"ValueBeginsWithLetter", Edited("KindOfInk = 28", "KindOfInk = x28"),
                              ManagementFileResult::FileError, 4},
                      BadFile{"WrongHeader", Edited("ManagermentSettingFile", "ManagementSettingFile"),
                              ManagementFileResult::FormatError, 0},
                      BadFile{"Empty", "", ManagementFileResult::FileError, 0},
                      BadFile{"SerialWithBlank", Golden("S1 B", "\n"), ManagementFileResult::FormatError, 1},
                      BadFile{"OverlongKey", "ManagermentSettingFile " + std::string(300, 'k') + " = 1",
                              ManagementFileResult::FileError, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ManagementFile, LineBreaksPlayNoPart)
{
    // With a blank as the line end the whole file is one line. The second read uses blank lines
    // and tabs instead, so any run of white space separates words.
    std::string oneLine = Golden("S1", " ");
    ManagementFileValues v = Untouched();
    int nRead = 0;
    EXPECT_EQ(Read(oneLine, v, nRead), ManagementFileResult::Ok);
    EXPECT_EQ(Read(Golden("S1", "\r\n\r\n\t"), v, nRead), ManagementFileResult::Ok);
    EXPECT_EQ(nRead, kManagementEntries);
}

} // namespace
