/*
 * Reads generated device lines through the row readers and checks where the bytes land, which
 * lengths are stored and how a bad line ends. Job or JobBytes opens a file and reads its header,
 * SetRowLayout then sets margin and room, and a DeviceLine call fills the buffers of Rows. A
 * buffer starts with a four-byte length word, so byte i of a row stands at offset 4 + margin + i.
 * The kept-line pointers are globals shared with the engine, which is why the fixture saves them
 * and puts them back.
 */
#include "engine_test_support.h"

#include "print/engine/file_data_buffers.h"
#include "print/engine/rip_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace engine_test;
using rtlgen::RtlCommand;

namespace {

// The index is the plane's place in the file, the value the head whose buffer gets it: the first
// plane goes to head 7, the third to head 0.
constexpr int kPlaneToHead[8] = {7, 3, 0, 4, 1, 2, 5, 6};

class DeviceLineTest : public ::testing::Test {
protected:
    // Opens a job of the given lines and reads its header.
    CRipFile& Job(const std::vector<std::string>& lines, int nWidth = 1000)
    {
        // The header's height is the number of lines given, so the lines and the end marker agree
        // with it.
        std::string job = rtlgen::RtlHeader(Header(nWidth, static_cast<int>(lines.size())));
        for (const auto& l : lines)
            job += l;
        return JobBytes(job + rtlgen::RtlEndMarker());
    }
    // Leaves the file at the first line, or behind the last one with m_bHoriMirror set; a test
    // that wants the reverse order sets that flag before this call.
    CRipFile& JobBytes(const std::string& bytes)
    {
        m_rip.m_strFilePath = m_folder.Write("job.rtl", bytes).c_str();
        EXPECT_EQ(m_rip.Open(), 0);
        EXPECT_EQ(m_rip.DeviceHeader(FALSE), 0);
        return m_rip;
    }
    // The tests lend the reader kept-line buffers of their own; band engine A's come back.
    void SetUp() override { std::copy(std::begin(g_pFileDatBuf_C1A), std::end(g_pFileDatBuf_C1A), m_engineKept); }
    void TearDown() override { std::copy(std::begin(m_engineKept), std::end(m_engineKept), g_pFileDatBuf_C1A); }
    BYTE* m_engineKept[8] = {};
    JobFolder m_folder;
    MessageCapture m_messages;
    CRipFile m_rip;
};

TEST_F(DeviceLineTest, PlanesGoToTheirHeads)
{
    // Planes(10, 0x40) gives plane k, counted from 0, ten bytes of 0x40 + k, so a byte tells which
    // plane it came from.
    CRipFile& rip = Job({rtlgen::RtlDeviceLine(Planes(10, 0x40))});
    rip.SetRowLayout(0, 64);
    Rows rows(64);
    ASSERT_EQ(rip.DeviceLineMode0(rows.ptr, 8), 0);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(rows.Length(kPlaneToHead[k]), 10u);
        EXPECT_EQ(rows.At(kPlaneToHead[k], 4), 0x40 + k) << "plane " << k + 1;
    }
    EXPECT_EQ(rip.DeviceClose(), 0);
}

TEST_F(DeviceLineTest, PrefixNumberPlaysNoPart)
{
    // The L command says 0 while the V command says 250: the row length has to come from V.
    std::string line = RtlCommand('b', "00000", 'L') + RtlCommand('b', "00250", 'V') + std::string(250, '\x21');
    for (int k = 1; k < 8; ++k)
        line += rtlgen::RtlPlaneRow(std::string(250, '\x21'), k == 7, true);
    CRipFile& rip = Job({line});
    rip.SetRowLayout(0, 300);
    Rows rows(300);
    ASSERT_EQ(rip.DeviceLineMode2(rows.ptr, 8), 0);
    for (int h = 0; h < 8; ++h)
        EXPECT_EQ(rows.Length(h), 250u);
    EXPECT_EQ(rip.DeviceClose(), 0);
}

TEST_F(DeviceLineTest, RowsStandBehindTheColourBandMargin)
{
    auto planes = Planes(250, 0x50);
    planes[2].clear(); // head 0 gets an empty row
    CRipFile& rip = Job({rtlgen::RtlDeviceLine(planes)});
    rip.SetRowLayout(47, 400);
    Rows rows(400);
    for (auto& s : rows.store)
        std::fill(s.begin() + 4, s.begin() + 51, 0xAA); // the margin is never written
    ASSERT_EQ(rip.DeviceLineMode0(rows.ptr, 8), 0);
    // The stored length includes the margin: 47 + 250 = 297. The data fills offsets 51 to 300, and
    // the byte after it is still 0. An empty plane leaves the margin alone, 47.
    EXPECT_EQ(rows.Length(7), 297u);
    EXPECT_EQ(rows.At(7, 50), 0xAA);
    EXPECT_EQ(rows.At(7, 51), 0x50);
    EXPECT_EQ(rows.At(7, 300), 0x50);
    EXPECT_EQ(rows.At(7, 301), 0);
    EXPECT_EQ(rows.Length(0), 47u);

    // The file check's reader puts the same line at offset 4, without a margin.
    ASSERT_EQ(rip.Open(), 0);
    ASSERT_EQ(rip.ReadHeaderInfo(), 0);
    // Room for W / 4 bytes, four pixels to a byte, and 32 more: 282 here.
    Rows plain(1000 / 4 + 32);
    ASSERT_EQ(rip.DeviceLinePlanes(plain.ptr), 0);
    EXPECT_EQ(plain.Length(0), 250u);
    EXPECT_EQ(plain.At(0, 4), 0x50);
    EXPECT_EQ(plain.At(1, 4), 0x51); // file order
    EXPECT_EQ(rip.CheckEndMarker(), 0);
}

TEST_F(DeviceLineTest, InterleaveOneStoresTheLineShiftedThenUnshifted)
{
    auto planes = Planes(6, 0);
    for (auto& p : planes)
        p.assign(6, '\xE4');
    // The other planes have six bytes, so a copy that used a head's own count would show 6 in
    // place of 4.
    planes[7].assign(4, '\xE4'); // the copy gives every head the eighth plane's count
    CRipFile& rip = Job({rtlgen::RtlDeviceLine(planes)});
    rip.SetRowLayout(47, 100);
    std::vector<std::vector<BYTE>> kept(8, std::vector<BYTE>(104));
    // The line read fills these buffers and the copy reads them back, so they have to be in place
    // before DeviceLineMode1 and live until the copy is done.
    for (int h = 0; h < 8; ++h)
        g_pFileDatBuf_C1A[h] = kept[h].data();
    Rows shifted(100), unshifted(100);
    ASSERT_EQ(rip.DeviceLineMode1(shifted.ptr, nullptr), 0);
    ASSERT_EQ(rip.CopyFileLineC1A(unshifted.ptr, nullptr), 0);
    EXPECT_EQ(g_nFileDatLen, 4);
    for (int h = 0; h < 8; ++h) {
        // Shifted by one 2-bit pixel: 0xE4 >> 2 is 0x39, with 0 coming in at the top of the first
        // byte.
        EXPECT_EQ(shifted.At(h, 51), 0x39) << h;
        EXPECT_EQ(unshifted.At(h, 51), 0xE4) << h;
        EXPECT_EQ(unshifted.Length(h), 47u + 4u);
    }
    // The shifted row keeps its own plane's count of six; the copy above has four for every head.
    EXPECT_EQ(shifted.Length(kPlaneToHead[0]), 47u + 6u);
    EXPECT_EQ(rip.DeviceClose(), 0);
}

TEST_F(DeviceLineTest, ReverseLineOrderDeliversTheLastLineFirst)
{
    CRipFile& rip = m_rip;
    // Set before Job, because the header read places the file behind the last line when the flag
    // is on.
    rip.m_bHoriMirror = 1;
    Job({rtlgen::RtlDeviceLine(Planes(8, 0x10)), rtlgen::RtlDeviceLine(Planes(8, 0x20)),
         rtlgen::RtlDeviceLine(Planes(8, 0x30))});
    rip.SetRowLayout(0, 16);
    Rows rows(16);
    for (int expected : {0x30, 0x20, 0x10}) {
        ASSERT_EQ(rip.DeviceLineMode0(rows.ptr, 8), 0);
        EXPECT_EQ(rows.At(7, 4), expected);
    }
    // Running out of lines in reverse order is a quiet -1 without a message, and the close still
    // finds the end marker.
    EXPECT_EQ(rip.DeviceLineMode0(rows.ptr, 8), -1); // nothing before the first line
    EXPECT_TRUE(m_messages.texts.empty());
    EXPECT_EQ(rip.DeviceClose(), 0);
}

TEST_F(DeviceLineTest, ReverseLineOrderRefusesLinesOfAnotherSize)
{
    m_rip.m_bHoriMirror = 1;
    // Reverse reading steps by the size of the first line. The second line is eight bytes longer,
    // one per plane, so the steps miss the row starts.
    Job({rtlgen::RtlDeviceLine(Planes(8, 0x10)), rtlgen::RtlDeviceLine(Planes(9, 0x20)),
         rtlgen::RtlDeviceLine(Planes(8, 0x30))});
    m_rip.SetRowLayout(0, 16);
    Rows rows(16);
    int nResult = 0;
    // Which of the three reads fails is left open; one of them has to.
    for (int i = 0; i < 3 && nResult == 0; ++i)
        nResult = m_rip.DeviceLineMode0(rows.ptr, 8);
    EXPECT_EQ(nResult, -1);
}

// One file that ends early, with the message and the result the line read must give for it.
struct CutCase {
    const char* name;
    int cutPlane; // 1 to 8, the plane whose data the file ends in
    bool bInterleave;
    const char* message;
    int expected;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortPlane : public DeviceLineTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ShortPlane, ShowsThePlaneMessage)
{
    const CutCase& c = GetParam();
    std::string job = rtlgen::RtlHeader(Header(100, 1));
    for (int k = 0; k < 8; ++k) {
        job += rtlgen::RtlPlaneRow(std::string(20, '\x33'), k == 7);
        if (k + 1 == c.cutPlane) {
            // The cut plane keeps 15 of its 20 bytes, and neither further planes nor an end marker
            // follow.
            job.resize(job.size() - 5);
            break;
        }
    }
    JobBytes(job);
    m_rip.SetRowLayout(0, 64);
    std::vector<std::vector<BYTE>> kept(8, std::vector<BYTE>(68));
    for (int h = 0; h < 8; ++h)
        g_pFileDatBuf_C1A[h] = kept[h].data();
    Rows rows(64);
    const int r = c.bInterleave ? m_rip.DeviceLineMode1(rows.ptr, nullptr) : m_rip.DeviceLineMode0(rows.ptr, 8);
    EXPECT_EQ(r, c.expected);
    EXPECT_EQ(m_messages.texts, std::vector<std::string>{c.message});
    // A short eighth plane still counts as a line read; the missing end marker then makes the
    // close fail.
    if (r == 0) {
        EXPECT_EQ(m_rip.DeviceClose(), -1);
    }
}

// The number in the message is not simply the plane's: planes 8 and 7 show 7 and 6, plane 5 shows
// 5 in a plain read but 4 in an interleaved one, and plane 1 shows 1. The texts are compared
// whole, so a renumbering breaks these cases.
INSTANTIATE_TEST_SUITE_P(Cuts, ShortPlane,
                         ::testing::Values(CutCase{"Plane8", 8, false, "File Read Error 7 ! - Device Line()", 0},
                                           CutCase{"Plane7", 7, false, "File Read Error 6 ! - Device Line()", -1},
                                           CutCase{"Plane5", 5, false, "File Read Error 5 ! - Device Line()", -1},
                                           CutCase{"Plane5Interleave", 5, true, "File Read Error 4 ! - Device Line()",
                                                   -1},
                                           CutCase{"Plane1", 1, false, "File Read Error 1 ! - Device Line()", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceLineTest, MalformedRowStopsTheLine)
{
    auto planes = Planes(10, 0x60);
    std::string line;
    // The fourth plane ends its command in Q where V or W belongs; its count and data are in
    // order, so the letter alone causes the refusal.
    for (int k = 0; k < 8; ++k)
        line += k == 3 ? RtlCommand('b', "10", 'Q') + planes[k] : rtlgen::RtlPlaneRow(planes[k], k == 7);
    CRipFile& rip = Job({line});
    rip.SetRowLayout(47, 100);
    Rows rows(100);
    // A mark in the buffer of the fifth plane, which comes after the broken one, to show that the
    // reader does not get to it.
    SetRasterRowLength(rows.ptr[1], 77);
    EXPECT_EQ(rip.DeviceLineMode0(rows.ptr, 8), -1);
    // The margin is added to the lengths after the planes are read, so a line that fails midway
    // leaves 10 here and not 57.
    EXPECT_EQ(rows.Length(7), 10u); // read before the failure, without the margin
    EXPECT_EQ(rows.Length(4), 0xFFFFFFFFu);
    EXPECT_EQ(rows.Length(1), 77u); // after it: untouched
    EXPECT_TRUE(m_messages.texts.empty());
}

struct OversizeCase {
    const char* name;
    std::string count;
};

void PrintTo(const OversizeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The room is 200 bytes with a margin of 47, which leaves 153 for data: 154 is the smallest count
// that must be refused.
class OversizeRow : public DeviceLineTest, public ::testing::WithParamInterface<OversizeCase> {};

// A count the row buffers cannot hold is refused before anything is read into them.
TEST_P(OversizeRow, IsRefusedWithoutWritingPastTheBuffer)
{
    std::string line = RtlCommand('b', GetParam().count, 'V') + std::string(300, '\x77');
    CRipFile& rip = Job({line});
    rip.SetRowLayout(47, 200);
    Rows rows(200);
    EXPECT_EQ(rip.DeviceLineMode0(rows.ptr, 8), -1);
    // The refused row is marked with a length of -1, and its first data byte still has the 0 the
    // buffer began with.
    EXPECT_EQ(rows.Length(7), 0xFFFFFFFFu);
    EXPECT_EQ(rows.At(7, 4 + 47), 0);
    EXPECT_TRUE(m_messages.texts.empty());

    ASSERT_EQ(rip.Open(), 0);
    ASSERT_EQ(rip.ReadHeaderInfo(), 0);
    Rows plain(1000 / 4 + 32);
    // The check's buffers hold W / 4 + 32 bytes: 154 fits there, 283 does not.
    EXPECT_EQ(rip.DeviceLinePlanes(plain.ptr), -1);
    // With 154 the first plane is read, and the call fails at the second, where the rest of the
    // 300 filler bytes stands instead of a command. With the other counts the first row itself is
    // refused.
    EXPECT_EQ(plain.Length(0), GetParam().count == "154" ? 154u : 0xFFFFFFFFu);
}

// 2147483647 is the largest 32-bit int, so adding the margin to it would overflow; -5 would pass a
// test against the upper limit alone.
INSTANTIATE_TEST_SUITE_P(Counts, OversizeRow,
                         ::testing::Values(OversizeCase{"OneOver", "154"}, OversizeCase{"Huge", "2147483647"},
                                           OversizeCase{"Negative", "-5"}, OversizeCase{"PastTheCheckRoom", "283"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceLineTest, FileCheckReadsAWholeFile)
{
    std::vector<std::string> lines;
    lines.reserve(5);
    for (int i = 0; i < 5; ++i)
        lines.push_back(rtlgen::RtlDeviceLine(Planes(250, i)));
    CRipFile& rip = Job(lines);
    ASSERT_EQ(rip.Open(), 0);
    ASSERT_EQ(rip.ReadHeaderInfo(), 0);
    Rows rows(1000 / 4 + 32);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(rip.DeviceLinePlanes(rows.ptr), 0);
    // Rows are in file order here: the last line has i = 4, and its eighth plane holds 4 + 7.
    EXPECT_EQ(rows.At(7, 4), 4 + 7);
    EXPECT_EQ(rip.CheckEndMarker(), 0);
}

} // namespace
