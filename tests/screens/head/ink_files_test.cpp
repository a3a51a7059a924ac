// The ink code list and the ink refill log as files: the list's tokens whatever the line ends,
// its limits, and the log's lines as written for a set clock and as read back.

#include "screens/head/ink_list_file.h"
#include "screens/head/ink_refill_log_file.h"

#include "platform/files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Feeds the list reader and the log reader with real streams. A helper writes the given bytes to a
// temporary file, opens it, hands the stream to ReadInkPairs or ReadRefillLog, closes it and
// returns the result in a form that compares directly with a table entry. The two parameterised
// suites run their tables through these helpers, while plain tests cover the size limit of the
// list and the format of a refill line.
class InkFilesTest : public ::testing::Test {
protected:
    FILE* OpenText(const std::string& content)
    {
        const std::string path = dir.file("in.txt");
        // Written in binary, so the CR and LF bytes of a case reach the file unchanged. The stream
        // closes with the statement, before the file is opened again.
        std::ofstream(path, std::ios::binary) << content;
        FILE* fp = _tfopen(path.c_str(), "rt");
        EXPECT_NE(fp, nullptr);
        return fp;
    }
    Pairs ReadList(const std::string& content)
    {
        FILE* fp = OpenText(content);
        // Static keeps the two large tables off the stack. They still hold the entries of an
        // earlier call, so just the first n may be used.
        static InkField codes[kInkListMax];
        static InkField names[kInkListMax];
        const int n = ReadInkPairs(fp, codes, names, kInkListMax);
        std::fclose(fp);
        Pairs pairs;
        for (int i = 0; i < n; ++i)
            pairs.emplace_back(codes[i], names[i]);
        return pairs;
    }
    std::vector<CString> ReadLog(const std::string& content)
    {
        FILE* fp = OpenText(content);
        std::vector<CString> lines = ReadRefillLog(fp);
        std::fclose(fp);
        return lines;
    }
    helmo_test::TempDir dir;
};

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct ListCase {
    const char* name;
    std::string content;
    Pairs pairs;
};

// googletest finds this overload by the argument's type and prints the case name in place of the
// raw bytes.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

// 63 bytes is the longest token kept. In the table the surplus "xyz" is dropped and does not turn
// into the name.
const std::string k63(63, 'c');
// 62 ASCII bytes and a two-byte character: the character does not fit the slot whole.
const std::string kCutInACharacter = std::string(62, 'n') + "\xC3\xA9" + "tail";

// A token counts once a delimiter follows it, so a last name without a line end is lost with its
// code. CR LF acts as one delimiter, but a comma and a blank are two: "A, B" gives A an empty
// name, and B then takes C from the next line. In the last case 62 bytes plus a two-byte character
// make 64, so the token is cut to 62.
const ListCase kListCases[] = {
    {"CrLf", "7TWA3 Q5-C\r\n7TWB5 Q5-M\r\n", {{"7TWA3", "Q5-C"}, {"7TWB5", "Q5-M"}}},
    {"Lf", "7TWA3 Q5-C\n7TWB5 Q5-M\n", {{"7TWA3", "Q5-C"}, {"7TWB5", "Q5-M"}}},
    {"NameCutShortByTheEndIsDropped", "7TWA3 Q5-C\n7TWB5 Q5-M", {{"7TWA3", "Q5-C"}}},
    {"OneLineWithoutLineEndGivesNothing", "7TWA3 Q5-C", {}},
    {"NameCutShortByFFIsDropped", "A B\nC D\xFF\nE F\n", {{"A", "B"}}},
    {"CodeCutShortByFFIsDropped", "A B\nC\xFF D\n", {{"A", "B"}}},
    {"CodeWithoutName", "7TWA3 Q5-C\n7TWB5", {{"7TWA3", "Q5-C"}}},
    {"TabsSemicolonsAndCommas", "A\tB\nC;D\nE,F\n", {{"A", "B"}, {"C", "D"}, {"E", "F"}}},
    {"CommaAndBlankMakeAnEmptyName", "A, B\nC D\n", {{"A", ""}, {"B", "C"}}},
    {"LoneCrIsADelimiter", "A\rB\n", {{"A", "B"}}},
    {"Empty", "", {}},
    {"ByteFFEndsTheList",
     "A B\nC \xFF"
     "D\nE F\n",
     {{"A", "B"}}},
    {"LongTokenKeeps63Bytes", k63 + "xyz name\n", {{k63, "name"}}},
    {"LongTokenCutsAtACharacter", "code " + kCutInACharacter + "\n", {{"code", std::string(62, 'n')}}},
};

class InkListTest : public InkFilesTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(InkListTest, PairsOfTokens)
{
    EXPECT_EQ(ReadList(GetParam().content), GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(Files, InkListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InkFilesTest, AListOfMorePairsThanTheTableTakesTheFirst1024)
{
    std::string content;
    // Six pairs more than the table holds; the last one kept has index 1023.
    for (int i = 0; i < 1030; ++i)
        content += "C" + std::to_string(i) + " N" + std::to_string(i) + "\n";
    const Pairs pairs = ReadList(content);
    ASSERT_EQ(pairs.size(), 1024u);
    EXPECT_EQ(pairs.back(), (std::pair<std::string, std::string>{"C1023", "N1023"}));
}

TEST_F(InkFilesTest, RefillLineForASetClock)
{
    const CTime time(2026, 3, 9, 14, 30, 0);
    EXPECT_EQ(RefillLogLine(time, "7TWA3", 4096, "Q5-C"), "20260309,7TWA3,i00004096,Q5-C,\n");
    EXPECT_EQ(RefillLogLine(time, "P3QXT", 99999999, "T-RN"), "20260309,P3QXT,i99999999,T-RN,\n");
    // Empty fields keep their commas, so the number of fields stays the same.
    EXPECT_EQ(RefillLogLine(time, "", 0, ""), "20260309,,i00000000,,\n");
}

struct LogCase {
    const char* name;
    std::string content;
    std::vector<CString> lines;
};

void PrintTo(const LogCase& c, std::ostream* os)
{
    *os << c.name;
}

// Lines are read into fields and formatted anew, so semicolons come back as commas and i12 as
// i00000012. The first line that does not fit ends the reading, even if good lines follow. Unlike
// in the code list, a name that ends with the file is kept, but a line cut off before its name is
// not. The surplus of a long field is skipped, so 70 letters give 63 and the number after them is
// still read.
const LogCase kLogCases[] = {
    {"AsWritten",
     "20260309,7TWA3,i00004096,Q5-C,\r\n20260310,P3QXT,i00000007,T-RN,\r\n",
     {"20260309,7TWA3,i00004096,Q5-C,", "20260310,P3QXT,i00000007,T-RN,"}},
    {"EmptyCodeAndName", "20260309,,i00000000,,\r\n", {"20260309,,i00000000,,"}},
    {"NameWithBlanks", "20260309;7TWA3;i12;Q5 C ink;\n", {"20260309,7TWA3,i00000012,Q5 C ink,"}},
    {"NoILetterStopsTheReading", "20260309,A,i1,B,\n20260310,A,x1,B,\n20260311,A,i1,B,\n", {"20260309,A,i00000001,B,"}},
    {"NoDateStopsTheReading", "20260309,A,i1,B,\nnote\n20260311,A,i1,B,\n", {"20260309,A,i00000001,B,"}},
    {"NameAtTheEndOfTheFile", "20260309,A,i1,B", {"20260309,A,i00000001,B,"}},
    {"CutAfterTheNumber", "20260309,A,i1,", {}},
    {"LongFieldsKeep63Bytes",
     "1," + std::string(70, 'c') + ",i2," + std::string(64, 'n') + ",\n",
     {CString("1," + std::string(63, 'c') + ",i00000002," + std::string(63, 'n') + ",")}},
    {"Empty", "", {}},
};

class RefillLogTest : public InkFilesTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(RefillLogTest, LinesAsTheListShowsThem)
{
    EXPECT_EQ(ReadLog(GetParam().content), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Files, RefillLogTest, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
