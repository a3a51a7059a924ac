// The waveform text file: written one number a line with CR LF, read back whatever the white
// space, and refused whole when it is short, malformed or out of range.

#include "screens/head/waveform_file.h"

#include "platform/files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// nCount numbers from nFirst on (each modulo 256), each followed by the separator.
std::string Numbers(int nCount, const char* pszSeparator, int nFirst = 0)
{
    // The separator also follows the last number, so pieces can be joined as they are:
    // Numbers(112, "\r\n") + Numbers(112, "\n", 112) gives 0 to 223 without a gap, and Numbers(2,
    // "\n") gives "0\n1\n".
    std::string s;
    for (int i = 0; i < nCount; ++i)
        s += std::to_string((nFirst + i) % 256) + pszSeparator;
    return s;
}

class WaveformFileTest : public ::testing::Test {
protected:
    std::string Put(const std::string& content)
    {
        std::string path = dir.file("wave.txt");
        // Binary mode keeps each CR LF or bare LF exactly as the case spells it. The unnamed
        // stream closes at the end of this statement, so the content is complete on disk before
        // the path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    WaveformFileResult Read(const std::string& content, WaveformTable& table)
    {
        FILE* fp = _tfopen(Put(content).c_str(), "rt");
        EXPECT_NE(fp, nullptr);
        // The reader takes an open stream and leaves closing it to the caller, so the result is
        // held until after fclose.
        const WaveformFileResult result = ReadWaveformFile(fp, table);
        std::fclose(fp);
        return result;
    }
    helmo_test::TempDir dir;
};

TEST_F(WaveformFileTest, WritesOneNumberALineAndReadsItBack)
{
    WaveformTable table;
    // The values fall from 255 to 32 over the 224 entries. None equals its own index, repeats or
    // is zero, so a shifted, swapped or skipped entry shows up.
    for (int i = 0; i < kWaveformTableBytes; ++i)
        table[i] = static_cast<BYTE>(255 - i);
    const std::string path = dir.file("head.txt");
    ASSERT_TRUE(WriteWaveformFile(CString(path), table));

    std::string expected;
    for (int i = 0; i < kWaveformTableBytes; ++i)
        expected += std::to_string(255 - i) + "\r\n";
    std::string written;
    ASSERT_TRUE(platform::ReadWholeFile(CString(path), written));
    EXPECT_EQ(written, expected);

    // Starts as zeros, a value the written table never holds, so an entry the reader failed to
    // fill can't pass the comparison.
    WaveformTable readBack{};
    FILE* fp = _tfopen(path.c_str(), "rt");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(ReadWaveformFile(fp, readBack), WaveformFileResult::Read);
    std::fclose(fp);
    // Both tables are arrays, and EXPECT_EQ on them would compare addresses, so the bytes are
    // compared instead.
    EXPECT_EQ(0, std::memcmp(readBack, table, sizeof table));
}

struct ReadCase {
    const char* name;
    std::string content;
    WaveformFileResult result;
};

// gtest finds this by argument-dependent lookup and prints the case name in a failure, so it has
// to stay in the namespace of ReadCase.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each row with a bad value still holds 224 entries, such as 100 + 1 + 123 for "Negative", so only
// the value can cause the refusal and not the count. "junk" follows 230 good numbers and must
// never be looked at.
const ReadCase kReadCases[] = {
    {"LineEndsOfEitherKind", Numbers(112, "\r\n") + Numbers(112, "\n", 112), WaveformFileResult::Read},
    {"BlanksAndTabsOnOneLine", Numbers(224, " \t"), WaveformFileResult::Read},
    {"MoreThan224UsesTheFirst", Numbers(230, "\n") + "junk", WaveformFileResult::Read},
    {"NoFinalLineEnd", Numbers(223, "\n") + "223", WaveformFileResult::Read},
    {"Short", Numbers(223, "\n"), WaveformFileResult::TooShort},
    {"Empty", "", WaveformFileResult::TooShort},
    {"Above255", "256\n" + Numbers(223, "\n"), WaveformFileResult::OutOfRange},
    {"Negative", Numbers(100, "\n") + "-1\n" + Numbers(123, "\n"), WaveformFileResult::OutOfRange},
    {"BeyondAnInt", "99999999999999999999\n" + Numbers(223, "\n"), WaveformFileResult::OutOfRange},
    {"AWord", Numbers(10, "\n") + "x1\n" + Numbers(213, "\n"), WaveformFileResult::NotANumber},
    {"DigitsThenAWord", "12ab\n" + Numbers(223, "\n"), WaveformFileResult::NotANumber},
};

class WaveformReadTest : public WaveformFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(WaveformReadTest, TakesTheTableOnlyFromAWholeFile)
{
    const ReadCase& c = GetParam();
    WaveformTable table;
    // Fills the table with a known pattern, so a refused read that stored even a few numbers
    // before it met the bad one is caught below.
    std::memset(table, 0xA5, sizeof table);
    EXPECT_EQ(Read(c.content, table), c.result);
    if (c.result == WaveformFileResult::Read) {
        for (int i = 0; i < kWaveformTableBytes; ++i)
            ASSERT_EQ(table[i], i % 256) << "byte " << i;
    } else {
        for (int i = 0; i < kWaveformTableBytes; ++i)
            ASSERT_EQ(table[i], 0xA5) << "a refused file changed byte " << i;
    }
}

// The case names become part of the gtest names, so they have to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Files, WaveformReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveformFileTest, WritableOnlyWhereAFileCanBeMade)
{
    EXPECT_TRUE(CanWriteWaveformFile(CString(dir.file("new.txt"))));
    EXPECT_FALSE(CanWriteWaveformFile(CString(dir.file("missing/new.txt"))));
    // A folder now stands at the very path asked for: its parent exists, yet no file can be made
    // there.
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(CanWriteWaveformFile(CString(dir.file("folder"))));
}

} // namespace
