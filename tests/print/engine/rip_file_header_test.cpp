/*
 * Feeds CRipFile small generated files and checks which headers it takes, which values it stores
 * and where it leaves the file. Many tests change an entry of ValidCommands, turn the list into
 * bytes with HeaderBytes, add lines and end marker with JobAfter and open the result with
 * OpenFile. ReadHeaderInfo and DeviceHeader both need an open file, and the tests call Open again
 * before a second header read on it; ReadJobInfo opens the file from its path and closes it after
 * success.
 */
#include "engine_test_support.h"

#include "print/engine/rip_file.h"
#include "platform/files.h"
#include "print/engine/rtl_commands.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine_test;
using rtlgen::RtlCommand;

namespace {

// The nine header commands of a valid file, in order; one may be replaced.
struct HeaderCommand {
    // The letter after ESC and the star; number is text, so that signs, blanks and empty numbers
    // can be tried.
    char group;
    std::string number;
    char final;
};

// Tests pick commands by index, so the order matters here as well as in the file: 2 is the width,
// 3 the height, 5 the resolution code, 6 the print direction.
std::vector<HeaderCommand> ValidCommands()
{
    return {{'p', "0", 'X'}, {'p', "0", 'Y'}, {'r', "100", 'S'}, {'r', "2", 'T'}, {'r', "0", 'M'},
            {'q', "0", 'L'}, {'r', "0", 'U'}, {'r', "0", 'B'},   {'r', "0", 'A'}};
}

std::string HeaderBytes(const std::vector<HeaderCommand>& commands)
{
    // The literal is split because a hex escape takes in as many hex digits as follow: written
    // together, E would become part of the number.
    std::string s = "\x1b"
                    "E"
                    + RtlCommand('r', "", 'C');
    for (const auto& c : commands)
        s += RtlCommand(c.group, c.number, c.final);
    return s;
}

// A valid job: the header, two lines of eight 25-byte planes, the end marker.
std::string JobAfter(const std::string& header)
{
    // 25 bytes are the 100 pixels of the valid width at four pixels a byte, and two lines match
    // the valid height.
    return header + rtlgen::RtlDeviceLine(Planes(25, 1)) + rtlgen::RtlDeviceLine(Planes(25, 1))
           + rtlgen::RtlEndMarker();
}

class RipFileTest : public ::testing::Test {
protected:
    // Opens without reading the header, so a test can preset members of m_rip first and choose the
    // header call itself.
    CRipFile& OpenFile(const std::string& bytes)
    {
        m_rip.m_strFilePath = m_folder.Write("job.rtl", bytes).c_str();
        EXPECT_EQ(m_rip.Open(), 0);
        return m_rip;
    }
    JobFolder m_folder;
    MessageCapture m_messages;
    CRipFile m_rip;
};

// One replaced number and the result the header read must give; the other eight commands stay
// valid.
struct HeaderCase {
    const char* name;
    int command; // index into ValidCommands()
    const char* number;
    int expected;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderCheck : public RipFileTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderCheck, AcceptsOrRefusesTheCommand)
{
    auto commands = ValidCommands();
    commands[GetParam().command].number = GetParam().number;
    CRipFile& rip = OpenFile(JobAfter(HeaderBytes(commands)));
    EXPECT_EQ(rip.ReadHeaderInfo(), GetParam().expected);
    // A refused header gives -1 without a message.
    EXPECT_TRUE(m_messages.texts.empty());
}

// The value is still 100: it is the eleventh character that gets it refused, while TenCharacters
// passes with the same value. HeaderCase keeps bare pointers into these strings, so they have to
// be static and stand above the cases.
const std::string kElevenChars = "00000000100";
const std::string kMaxWidthPlusOne = std::to_string(rtl::kMaxRasterWidth + 1);

// Where a number has a limit, the cases stand on both sides of it: L takes 11 and refuses 12 and
// -1. U refuses 2 but takes -5. 9999999999 has ten characters and so passes the length limit; it
// is refused for its value.
INSTANTIATE_TEST_SUITE_P(
    Commands, HeaderCheck,
    ::testing::Values(
        HeaderCase{"Code11", 5, "11", 0}, HeaderCase{"Code12", 5, "12", -1}, HeaderCase{"CodeMinus1", 5, "-1", -1},
        HeaderCase{"Dir0", 6, "0", 0}, HeaderCase{"Dir1", 6, "1", 0}, HeaderCase{"Dir2", 6, "2", -1},
        HeaderCase{"DirMinus5", 6, "-5", 0}, HeaderCase{"A0", 8, "0", 0}, HeaderCase{"A1", 8, "1", -1},
        HeaderCase{"WidthMinus1", 2, "-1", -1}, HeaderCase{"EmptyX", 0, "", 0},
        HeaderCase{"TenCharacters", 2, "0000000100", 0}, HeaderCase{"ElevenCharacters", 2, kElevenChars.c_str(), -1},
        HeaderCase{"DigitsThenLetters", 1, "12ab", 0}, HeaderCase{"BlanksAndSign", 4, " +7", 0},
        HeaderCase{"BeyondInt32", 4, "9999999999", -1}, HeaderCase{"MinusB", 7, "-1", -1},
        HeaderCase{"WidthAboveBound", 2, kMaxWidthPlusOne.c_str(), -1}, HeaderCase{"NegativeHeight", 3, "-5", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RipFileTest, EmptyNumberReadsZero)
{
    // Two bare commands without a header: ReadEscNumber reads on from where the file stands, so
    // the calls must follow the order of the bytes.
    CRipFile& rip = OpenFile("\x1b*pX\x1b*p-0Y");
    EXPECT_EQ(rip.ReadEscNumber('p', 'X'), 0);
    EXPECT_EQ(rip.ReadEscNumber('p', 'Y'), 0);
}

// Eight row commands without data: the smallest device line, 32 bytes.
std::string EmptyLine()
{
    std::string line;
    // ESC, star, b and the letter are four bytes, eight times 32. The last row closes the line
    // with W in place of V.
    for (int k = 0; k < 8; ++k)
        line += RtlCommand('b', "", k == 7 ? 'W' : 'V');
    return line;
}

TEST_F(RipFileTest, HeightIsBoundedByWhatTheFileCanHold)
{
    // Three lines of 32 bytes; after T the file holds 127 bytes, room for three lines at most.
    for (const auto& [height, expected] : {std::pair{"3", 0}, std::pair{"4", -1}, std::pair{"2147483647", -1}}) {
        SCOPED_TRACE(height);
        auto commands = ValidCommands();
        // After T come five commands of five bytes, 96 bytes of lines and the end marker, 127 in
        // all. Four lines would need 128, so 4 is refused by one byte.
        commands[3].number = height;
        const std::string job
            = HeaderBytes(commands) + EmptyLine() + EmptyLine() + EmptyLine() + rtlgen::RtlEndMarker();
        CRipFile& rip = OpenFile(job);
        EXPECT_EQ(rip.DeviceHeader(FALSE), expected);
        EXPECT_EQ(rip.m_nRasterHeight, std::stoi(height)); // kept as read
        ASSERT_EQ(rip.Open(), 0);
        EXPECT_EQ(rip.ReadHeaderInfo(), expected);
        if (expected == 0) {
            // Reads the three lines to show that the largest height let through is really there,
            // with the end marker directly behind.
            Rows rows(40);
            rip.SetRowLayout(0, 40);
            for (int l = 0; l < 3; ++l)
                ASSERT_EQ(rip.DeviceLineMode0(rows.ptr, 8), 0);
            EXPECT_EQ(rip.CheckEndMarker(), 0);
        }
    }
}

TEST_F(RipFileTest, HeaderValuesAreKeptAsRead)
{
    auto commands = ValidCommands();
    // The numbers differ from the stored values in form: leading zeros, a blank and a plus sign,
    // and letters behind the digits, which end the number at 12.
    commands[2].number = "0000000100";
    commands[4].number = " +7";
    commands[6].number = "-5";
    commands[7].number = "12ab";
    CRipFile& rip = OpenFile(JobAfter(HeaderBytes(commands)));
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    EXPECT_EQ(rip.m_nRasterWidth, 100);
    EXPECT_EQ(rip.m_nRasterWidthOrg, 100);
    EXPECT_EQ(rip.m_nRasterHeight, 2);
    EXPECT_EQ(rip.m_nRasterHeightOrg, 2);
    EXPECT_EQ(rip.m_nRasterParamM, 7);
    EXPECT_EQ(rip.m_nPrintDir, -5); // anything but 1 prints both ways
    EXPECT_EQ(rip.m_nRasterParamB, 12);
}

TEST_F(RipFileTest, RefusedHeaderKeepsWhatWasReadIncludingTheFailingValue)
{
    auto commands = ValidCommands();
    commands[6].number = "2";
    commands[7].number = "55";
    CRipFile& rip = OpenFile(JobAfter(HeaderBytes(commands)));
    // Neither the file's 55 nor a cleared 0, so a 9 afterwards shows that the B command was not
    // stored.
    rip.m_nRasterParamB = 9;
    EXPECT_EQ(rip.DeviceHeader(FALSE), -1);
    EXPECT_EQ(rip.m_nRasterWidth, 100);
    // The value is stored before it is checked, so the refused 2 is in the member although the
    // call failed.
    EXPECT_EQ(rip.m_nPrintDir, 2);
    EXPECT_EQ(rip.m_nRasterParamB, 9); // after the failure: untouched
}

TEST_F(RipFileTest, KeepDirectionLeavesThePrintDirection)
{
    CRipFile& rip = OpenFile(JobAfter(HeaderBytes(ValidCommands())));
    // The file says 0, so a 1 afterwards shows that TRUE kept the caller's direction.
    rip.m_nPrintDir = 1;
    ASSERT_EQ(rip.DeviceHeader(TRUE), 0);
    EXPECT_EQ(rip.m_nPrintDir, 1);
}

TEST_F(RipFileTest, HeaderReadClearsDoubleStrikeButNotTheMirrors)
{
    CRipFile& rip = OpenFile(JobAfter(HeaderBytes(ValidCommands())));
    // Set after the open and before the header read, so it is the header read that clears the one
    // and keeps the other.
    rip.m_nDoubleStrike = 3;
    rip.m_bVertMirror = 1;
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    EXPECT_EQ(rip.m_nDoubleStrike, 0);
    EXPECT_EQ(rip.m_bVertMirror, 1);
    EXPECT_EQ(rip.m_bHoriMirror, 0);
}

TEST(ResolutionIndex, MapsEveryCodeAndNamesIt)
{
    // From the code in the file to the place in the name table, which runs by the first dpi and
    // then by the second: code 4, 600 X 300, comes first with index 0. kName below is in the order
    // of the codes.
    const int kIndex[12] = {1, 3, 4, 5, 0, 2, 6, 7, 8, 9, 10, 11};
    const char* kName[12] = {"600 X 600", "600 X 1200", "600 X 1800", "600 X 2400", "600 X 300",  "600 X 900",
                             "900 X 300", "900 X 600",  "900 X 900",  "900 X 1200", "900 X 1800", "900 X 2400"};
    CRipFile rip;
    for (int code = 0; code < 12; ++code) {
        rip.m_nResolutionCode = code;
        // ASSERT, because the next line uses the result as a subscript and -1 would read in front
        // of the table.
        ASSERT_EQ(rip.GetResolutionIndex(), kIndex[code]) << code;
        EXPECT_EQ(rip.m_strResolutionName[rip.GetResolutionIndex()], kName[code]);
    }
    for (int code : {-1, 12}) {
        rip.m_nResolutionCode = code;
        EXPECT_EQ(rip.GetResolutionIndex(), -1);
    }
}

TEST_F(RipFileTest, SizesInMillimetresFollowTheResolution)
{
    auto commands = ValidCommands();
    commands[2].number = "1000";
    commands[3].number = "2";
    commands[5].number = "6"; // 900 x 300
    CRipFile& rip = OpenFile(JobAfter(HeaderBytes(commands)));
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    // 1000 pixels at 900 dpi: 1000 * 25.4 / 900 = 28.2222. The length uses the other dpi, two
    // lines at 300.
    EXPECT_NEAR(rip.m_dWidthMm, 28.2222, 1e-4);
    EXPECT_DOUBLE_EQ(rip.m_dLengthMm, 2 * (25.4 / 300));
    EXPECT_EQ(rip.m_nDpiAcross, 0); // only ReadJobInfo sets the dpi
}

TEST_F(RipFileTest, JobInfoSetsDpiAndClosesTheFile)
{
    auto commands = ValidCommands();
    commands[5].number = "9";
    m_rip.m_strFilePath = m_folder.Write("info.rtl", JobAfter(HeaderBytes(commands))).c_str();
    m_rip.m_nDoubleStrike = 3;
    ASSERT_EQ(m_rip.ReadJobInfo(), 0);
    // Success closes the file, so a caller that wants to go on reading has to open it again.
    EXPECT_EQ(m_rip.m_pFile, nullptr);
    EXPECT_EQ(m_rip.m_nDpiAcross, 900);
    EXPECT_EQ(m_rip.m_nDpiAlong, 1200);
    EXPECT_EQ(m_rip.m_nDoubleStrike, 0);
    EXPECT_DOUBLE_EQ(m_rip.m_dLengthMm, 2 * (25.4 / 1200));
}

TEST_F(RipFileTest, FailedJobInfoLeavesTheFileOpen)
{
    auto commands = ValidCommands();
    // A is the last header command, so the width is already stored when the read fails, and the
    // file stays open for the caller to close.
    commands[8].number = "1";
    m_rip.m_strFilePath = m_folder.Write("bad.rtl", JobAfter(HeaderBytes(commands))).c_str();
    EXPECT_EQ(m_rip.ReadJobInfo(), -1);
    EXPECT_NE(m_rip.m_pFile, nullptr);
    EXPECT_EQ(m_rip.m_nRasterWidth, 100);
}

TEST_F(RipFileTest, OpenOfAMissingFileFails)
{
    m_rip.m_strFilePath = "/nonexistent/folder/job.rtl";
    // A failed open gives 0xFF and not -1, so callers must test against 0. With no file open the
    // header read answers -1.
    EXPECT_EQ(m_rip.Open(), 0xFF);
    EXPECT_EQ(m_rip.m_pFile, nullptr);
    EXPECT_EQ(m_rip.ReadHeaderInfo(), -1);
}

TEST_F(RipFileTest, FirstRowGivesTheDeviceLineSize)
{
    // ESC * b 250 V is seven bytes: a line of eight such planes is 8 x 257 bytes.
    std::string job = rtlgen::RtlHeader(Header(1000, 100));
    for (int i = 0; i < 100; ++i)
        job += rtlgen::RtlDeviceLine(Planes(250, i));
    job += rtlgen::RtlEndMarker();
    CRipFile& rip = OpenFile(job);
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    EXPECT_EQ(rip.m_nFirstRowCmdLen, 7);
    EXPECT_EQ(rip.m_nFirstRowBytes, 250);
    EXPECT_EQ(rip.m_nDeviceLineBytes, 2056);
    // DeviceHeader looks into the first row for its sizes and goes back, so the first line read
    // starts at that row's command.
    EXPECT_EQ(_ftelli64(rip.m_pFile), static_cast<long long>(rtlgen::RtlHeader(Header(1000, 100)).size()));

    rip.m_bHoriMirror = 1;
    ASSERT_EQ(rip.Open(), 0);
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    // In reverse order the file stands behind the last line, 100 * 2056 = 205600 bytes after the
    // header, which is why the end marker can be checked at once.
    EXPECT_EQ(_ftelli64(rip.m_pFile), static_cast<long long>(rtlgen::RtlHeader(Header(1000, 100)).size()) + 205600);
    EXPECT_EQ(rip.CheckEndMarker(), 0);
}

TEST_F(RipFileTest, PrefixedFirstRowCountsBothCommands)
{
    const std::string row = RtlCommand('b', "00000", 'L') + RtlCommand('b', "00250", 'V');
    std::string job = rtlgen::RtlHeader(Header(1000, 1)) + row + std::string(250, '\x11');
    for (int k = 1; k < 8; ++k)
        job += rtlgen::RtlPlaneRow(std::string(250, '\x11'), k == 7);
    CRipFile& rip = OpenFile(job + rtlgen::RtlEndMarker());
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    // Both commands have nine bytes, ESC, star, b, five digits and a letter, and the length covers
    // the two together.
    EXPECT_EQ(rip.m_nFirstRowCmdLen, 18);
    EXPECT_EQ(rip.m_nFirstRowBytes, 250);
}

TEST_F(RipFileTest, ReverseOrderSeekBeyondTheFileIsRefused)
{
    // The header promises ten lines of the first line's size; the file holds two.
    std::string job = rtlgen::RtlHeader(Header(100, 10));
    // The lines hold more than the 320 bytes that ten of the smallest lines need, so the height
    // check lets ten pass and it is the seek that fails, with a message.
    job += rtlgen::RtlDeviceLine(Planes(25, 1)) + rtlgen::RtlDeviceLine(Planes(25, 1)) + rtlgen::RtlEndMarker();
    CRipFile& rip = OpenFile(job);
    rip.m_bHoriMirror = 1;
    EXPECT_EQ(rip.DeviceHeader(FALSE), -1);
    EXPECT_EQ(m_messages.texts, std::vector<std::string>{"RTL File Seek Error !"});
}

TEST_F(RipFileTest, EndCheckWantsTheMarkerAndThenTheEndOfTheFile)
{
    const std::string job = JobAfter(rtlgen::RtlHeader(Header(100, 2)));
    // A whole job, one byte too many behind the marker, and a marker short of its last byte. Both
    // lines are read first, because the close checks from where the file stands.
    for (const auto& [bytes, expected] :
         {std::pair{job, 0}, std::pair{job + "x", -1}, std::pair{job.substr(0, job.size() - 1), -1}}) {
        CRipFile& rip = OpenFile(bytes);
        ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
        Rows rows(40);
        rip.SetRowLayout(0, 40);
        ASSERT_EQ(rip.DeviceLineMode0(rows.ptr, 8), 0);
        ASSERT_EQ(rip.DeviceLineMode0(rows.ptr, 8), 0);
        EXPECT_EQ(rip.DeviceClose(), expected);
    }
}

TEST_F(RipFileTest, JobWithoutLinesPassesBothEndChecks)
{
    const std::string job = rtlgen::RtlHeader(Header(100, 0)) + rtlgen::RtlEndMarker();
    CRipFile& rip = OpenFile(job);
    ASSERT_EQ(rip.ReadHeaderInfo(), 0);
    EXPECT_EQ(rip.CheckEndMarker(), 0);

    ASSERT_EQ(rip.Open(), 0);
    ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
    EXPECT_EQ(rip.m_nFirstRowCmdLen, 0);
    // Without lines there is no first row to measure: -1 tells that apart from a row with a count
    // of 0.
    EXPECT_EQ(rip.m_nFirstRowBytes, -1);
    EXPECT_EQ(rip.DeviceClose(), 0);
}

} // namespace
