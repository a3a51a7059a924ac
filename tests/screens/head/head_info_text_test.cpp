// The head information's list cells and CSV lines for a table of controller records.

#include "screens/head/head_info_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// List and CSV have separate expectations because they format the same record differently in the
// stop, delay and serial fields.
struct RecordCase {
    const char* name;
    HeadInfoRecord record;
    HeadInfoRow row;              // the list's seven cells
    std::vector<std::string> csv; // the export's seven fields
};

// GoogleTest finds this overload by argument type and uses it to name a failing case instead of
// dumping the struct's bytes.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds the decoded record directly, without the controller's byte layout. At most eight serial
// bytes are copied, so a longer text cannot run past the field.
HeadInfoRecord Record(std::string_view serial, int nAdjVolt, int nStop, std::array<int, 4> delays, ULONGLONG ullDrive,
                      std::array<int, 4> units)
{
    HeadInfoRecord r;
    std::memcpy(r.szSerialNo, serial.data(), std::min<std::size_t>(serial.size(), 8));
    // The cast gives the sign: 0xFB becomes -5 and prints as -0.5[V]. The unit voltages below stay
    // unsigned, so 255 prints as 25.5.
    r.chAdjVolt = static_cast<std::int8_t>(nAdjVolt);
    r.byStopFunc = static_cast<BYTE>(nStop);
    for (int i = 0; i < 4; ++i) {
        r.achDelaySel[i] = static_cast<std::int8_t>(delays[i]);
        r.abyUnitVolt[i] = static_cast<BYTE>(units[i]);
    }
    r.ullDriveNo = ullDrive;
    return r;
}

std::string Line(const std::vector<std::string>& fields)
{
    std::string line;
    // No quoting is done here, so a field that needs quotes must already carry them. An empty line
    // marks the first field, which therefore must not be empty itself; it is "Y" in the table.
    for (const std::string& f : fields)
        line += (line.empty() ? "" : ",") + f;
    return line + "\n";
}

// The explicit length keeps the bytes after the zero; without it the string would stop at "AB". It
// stands before kCases because that table copies it during initialization, which runs in order of
// definition.
const std::string kSerialWithZero("AB\0DEFGH", 8);

// A delay of -48 added to '0' (48) gives a zero character, which ends the list cell at once and
// leaves it empty; the CSV writes -48/5/5/5. In the same way a zero inside the serial cuts the
// list cell to "AB", but all eight bytes reach the CSV.
const RecordCase kCases[] = {
    {"Example",
     Record("ABCDEFGH", 25, 0, {1, 2, 3, 4}, 77, {150, 151, 152, 153}),
     {"Y", "ABCDEFGH", "2.5[V]", "1/2/3/4", "CONTINUANCE", "77", "15.0  15.1  15.2  15.3"},
     {"Y", "ABCDEFGH", "2.5[V]", "1/2/3/4", "CONTINUANCE", "77", "15.0  15.1  15.2  15.3"}},
    {"NegativeVoltageAndStop",
     Record("12345678", 0xFB, 1, {0, 9, 0, 9}, 0, {0, 0, 0, 255}),
     {"Y", "12345678", "-0.5[V]", "0/9/0/9", "STO        ", "0", "0.0  0.0  0.0  25.5"},
     {"Y", "12345678", "-0.5[V]", "0/9/0/9", "STO        ", "0", "0.0  0.0  0.0  25.5"}},
    {"StopTwoIsContinuanceInTheListOnly",
     Record("SERIAL01", 0, 2, {1, 1, 1, 1}, 1, {10, 10, 10, 10}),
     {"Y", "SERIAL01", "0.0[V]", "1/1/1/1", "CONTINUANCE", "1", "1.0  1.0  1.0  1.0"},
     {"Y", "SERIAL01", "0.0[V]", "1/1/1/1", "STO        ", "1", "1.0  1.0  1.0  1.0"}},
    {"DelayTenIsAColonInTheList",
     Record("SERIAL02", -128, 0, {10, 2, 3, 4}, 18446744073709551615ULL, {1, 2, 3, 4}),
     {"Y", "SERIAL02", "-12.8[V]", ":/2/3/4", "CONTINUANCE", "18446744073709551615", "0.1  0.2  0.3  0.4"},
     {"Y", "SERIAL02", "-12.8[V]", "10/2/3/4", "CONTINUANCE", "18446744073709551615", "0.1  0.2  0.3  0.4"}},
    {"ZeroEndsTheSerialCellOnly",
     Record(kSerialWithZero, 127, 0, {-48, 5, 5, 5}, 5, {0, 0, 0, 0}),
     {"Y", "AB", "12.7[V]", "", "CONTINUANCE", "5", "0.0  0.0  0.0  0.0"},
     {"Y", kSerialWithZero, "12.7[V]", "-48/5/5/5", "CONTINUANCE", "5", "0.0  0.0  0.0  0.0"}},
    {"SerialWithACommaIsQuoted",
     Record("AB,CD\"EF", 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}),
     {"Y", "AB,CD\"EF", "0.0[V]", "0/0/0/0", "CONTINUANCE", "0", "0.0  0.0  0.0  0.0"},
     {"Y", "\"AB,CD\"\"EF\"", "0.0[V]", "0/0/0/0", "CONTINUANCE", "0", "0.0  0.0  0.0  0.0"}},
    {"SerialLikeAFormulaIsKeptText",
     Record("=1+2-3@4", 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}),
     {"Y", "=1+2-3@4", "0.0[V]", "0/0/0/0", "CONTINUANCE", "0", "0.0  0.0  0.0  0.0"},
     {"Y", "\"'=1+2-3@4\"", "0.0[V]", "0/0/0/0", "CONTINUANCE", "0", "0.0  0.0  0.0  0.0"}},
};

class HeadInfoTextTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(HeadInfoTextTest, ListCellsAndCsvLine)
{
    const RecordCase& c = GetParam();
    EXPECT_EQ(FormatHeadInfoRow("Y", c.record), c.row);
    EXPECT_EQ(HeadInfoCsvLine("Y", c.record), Line(c.csv));
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Records, HeadInfoTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadInfoText, ControllerCharactersAboveAsciiStayOneCharacterEach)
{
    HeadInfoRecord r = Record("ABCDEFGH", 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0});
    // 0xC3 begins a two-byte sequence in UTF-8, so a conversion that decodes the serial as
    // multibyte text could change the character count.
    r.szSerialNo[1] = static_cast<char>(0xC3);
    const CString strSerial = FormatHeadInfoRow("Y", r)[1];
    EXPECT_EQ(strSerial.GetLength(), 8) << "no byte may merge with its neighbour into another character";
    // Position 2 skips "Y,", and the next eight bytes must equal the stored serial unchanged.
    EXPECT_EQ(HeadInfoCsvLine("Y", r).substr(2, 8), std::string(r.szSerialNo, 8));
}

} // namespace

namespace {

TEST(HeadInfoText, TheSampleRecordsFillEverySlotEachFromTheOneBefore)
{
    HeadInfoRecord aSlots[kHeadInfoSlots];
    FillSampleHeadInfo(aSlots);
    // The starting record: voltage -127 in tenths, the largest 64-bit drive number and unit
    // voltages from 10 to 13.
    EXPECT_EQ(HeadInfoCsvLine("Y", aSlots[0]),
              "Y,12345678,-12.7[V],7/3/6/2,STO        ,18446744073709551615,1.0  1.1  1.2  1.3\n");
    // One slot on, the last serial character, the voltage and the unit voltages have each gone up
    // by one, and the drive number has dropped by 123456789.
    EXPECT_EQ(HeadInfoCsvLine("R", aSlots[1]),
              "R,12345679,-12.6[V],7/3/6/2,CONTINUANCE,18446744073586094826,1.1  1.2  1.3  1.4\n");
    // Fifteen steps from the first slot: '8' plus 15 is the character 'G', -127 plus 15 is -112,
    // and the drive number is lower by 15 times 123456789. A change to kHeadInfoSlots changes this
    // line.
    EXPECT_EQ(HeadInfoCsvLine("-", aSlots[kHeadInfoSlots - 1]),
              "-,1234567G,-11.2[V],7/3/6/2,CONTINUANCE,18446744071857699780,2.5  2.6  2.7  2.8\n");
}

} // namespace
