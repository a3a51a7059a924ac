// The prime pattern: the whole job for a set clock and serial, its rasters and its labels.

#include "pattern_test_support.h"

#include "platform/ctime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

using namespace pattern_test;

namespace {

constexpr DWORD kLines = 12060;

// Clears the pixel's two bits before setting them, so a pixel can be overwritten. v must be 0 to
// 3; a larger value would spill into the next pixels.
void SetPixelOf(std::vector<BYTE>& line, int p, int v)
{
    line[p / 4] = static_cast<BYTE>((line[p / 4] & ~(3 << (2 * (p % 4)))) | (v << (2 * (p % 4))));
}

// The lines of the layout, built from their description.
std::vector<BYTE> NozzlesAt(int level, int nFirst, int nStep)
{
    // Nozzles are counted from 0 and shifted by 49 to their pixel. Starting at 3 in steps of 4
    // gives 3, 7 and so on up to 2555, which is 639 nozzles.
    std::vector<BYTE> line(664, 0);
    for (int n = nFirst; n < 2558; n += nStep)
        SetPixelOf(line, n + 49, level);
    return line;
}

// Holds the clock still so that the date and time labels are predictable. The destructor releases
// it even when a failed ASSERT leaves the test early.
struct PrimeClock {
    PrimeClock() { platform::SetTestNow(std::chrono::system_clock::from_time_t(CTime(2016, 3, 5, 9, 4, 7).GetTime())); }
    ~PrimeClock() { platform::SetTestNow(std::nullopt); }
};

// The expected content of every raster line outside head 4's labels.
std::vector<BYTE> ExpectedLine(int h, DWORD k, int ladderLevel)
{
    const DWORD s = 1350 + 960 * h;
    if (k >= s && k < s + 880) {
        const DWORD block = (k - s) / 80;
        const DWORD i = (k - s) % 80;
        if (i % 2)
            return std::vector<BYTE>(664, 0);
        // Block 0 fires all nozzles on every even line; the later blocks do so on their first line
        // only.
        if (block == 0 || i == 0)
            return NozzlesAt(ladderLevel, 0, 1);
        // Block b fires every tenth nozzle from b - 1 on, so blocks 1 to 10 together reach each
        // nozzle.
        return NozzlesAt(ladderLevel, static_cast<int>(block) - 1, 10);
    }
    for (int band = 0; band < 3; ++band) {
        const DWORD b = 9030 + 360 * h + 120 * band;
        if (k >= b && k < b + 80)
            return (k - b) % 4 ? std::vector<BYTE>(664, 0) : NozzlesAt(band + 1, 3, 4);
    }
    if (k >= 11910)
        return std::vector<BYTE>(664, 0xFF);
    return std::vector<BYTE>(664, 0);
}

TEST(PrimePattern, WholeJobForASetClockAndSerial)
{
    PrimeClock clock;
    TestPatternJob job;
    job.m_nCalibDropSize = 2;
    job.SetPrinterSerialNo("KV20160305-0042");
    CapturedRasters captured;
    // Attached before the build because the job's raster pointers are null again once it returns,
    // as checked below.
    captured.Attach(job);

    ASSERT_TRUE(job.BuildPattern(1));
    EXPECT_EQ(job.Output().m_nState, 0xCAB0);
    EXPECT_EQ(job.Output().m_nNextState, 0xCAB0);
    EXPECT_EQ(job.Repeat().m_nCalibPrintState, 0);
    for (int h = 0; h < 8; ++h)
        EXPECT_EQ(job.pCalData[h], nullptr);

    // The stream: 168 + 8 x (40 + 8,270,784) + 8 bytes.
    const std::string_view staged = job.Staged();
    EXPECT_EQ(staged.size(), 66166768u);
    // Written out in full rather than taken from ExpectedJobHeader, so a mistake in that helper
    // cannot hide one in the job.
    EXPECT_EQ(staged.substr(0, 168),
              " \x1b&S \x1b&MR\x1b#R00000258Y\x1b#R00000258W\x1b#R00002F1CH\x1b#R000009FEQ\x1b#R0000020AD\x1b#R00000001"
              "C\x1b#R00000000A\x1b#R00000000B\x1b#R00100000P\x1b#R00000000T\x1b#R00000001E\x1b#R00000001"
              "F\x1b#R00000000 \x1b&X");
    EXPECT_EQ(staged.substr(168, 32), "\x1b#DA007E33C0    \x1b#DA007E33C0    ");
    std::vector<StagedPass> passes;
    ASSERT_TRUE(ReadStagedJob(staged, {600, 600, 12060, 2558, 522, 1}, 1, 8270784, true, passes));

    // Drawn: ladders at the drop size, bands at their own levels, the solid band at 3.
    ASSERT_EQ(captured.cycles.size(), 1u);
    ASSERT_EQ(captured.Lines(), kLines);
    for (int h = 0; h < 8; ++h) {
        for (DWORD k = 0; k < kLines; ++k) {
            if (h == 4 && k < 1350)
                continue;
            ASSERT_EQ(std::memcmp(captured.Line(0, h, k), ExpectedLine(h, k, 2).data(), 664), 0)
                << "head " << h << " line " << k;
        }
    }
    EXPECT_EQ(SetNozzles(captured.Line(0, 0, 1350 + 80 * 9 + 2)).size(), 255u) << "block 9 has no nozzle 2,558";
    EXPECT_EQ(SetNozzles(captured.Line(0, 0, 1350 + 80 * 8 + 2)).size(), 256u);
    EXPECT_EQ(SetNozzles(captured.Line(0, 7, 9030 + 360 * 7)).size(), 639u);

    // Head 4's labels: four texts from line 0, side by side.
    const BYTE* label = captured.cycles[0][4].data();
    EXPECT_EQ(ReadText(label, 0, 12, 27, false), " M O D E L : P X - 7 3 6 2 ");
    // The serial has 15 characters but the label takes 14, so its last 2 is missing before the
    // closing dash.
    EXPECT_EQ(ReadText(label, 0, 56, 38, false), " - S N : K V 2 0 1 6 0 3 0 5 - 0 0 4 -");
    EXPECT_EQ(ReadText(label, 0, 100, 34, false), " [ D A T E : 0 5 - 0 3 - 2 0 1 6 ]");
    EXPECT_EQ(ReadText(label, 0, 144, 30, false), " [ T I M E : 0 9 : 0 4 : 0 7 ]");
    for (DWORD k = 0; k < 1350; ++k) {
        const BYTE* line = label + 664u * k;
        for (int b = 0; b < 664; ++b) {
            // Each text ends after its cells of 30 lines: 27 cells make 810 lines, 38 make 1,140,
            // 34 make 1,020 and 30 make 900. Everything outside these four strips must be blank.
            const bool bInText = (b >= 12 && b < 34 && k < 810) || (b >= 56 && b < 78 && k < 1140)
                                 || (b >= 100 && b < 122 && k < 1020) || (b >= 144 && b < 166 && k < 900);
            if (!bInText) {
                ASSERT_EQ(line[b], 0) << "line " << k << " byte " << b;
            }
        }
    }

    // Converted: mirrored, last line first, through the Y600 delays forward: 12,456 lines.
    for (int h : kCheckedHeads)
        EXPECT_TRUE(
            IsConverted(passes[0][h], captured.cycles[0][h].data(), captured.nSize, true, PatternArrangeMap::Y600, 0))
            << "head " << h;
    WriteRasterPng("prime_head4", captured.cycles[0][4].data(), captured.nSize);
    WriteRasterPng("prime_head0", captured.cycles[0][0].data(), captured.nSize);
}

TEST(PrimePattern, SerialLabelTakesFourteenBytes)
{
    struct Case {
        const char* serial;
        const char* text; // the label up to its end
    };
    // Every serial byte takes a cell followed by a blank one. The o, n and e of None come out
    // blank, so N is followed by seven blanks. The closing dash appears only when 14 bytes are
    // filled.
    const Case cases[] = {
        {"ABCDEFGHIJKLMN", " - S N : A B C D E F G H I J K L M N -"},
        {"ABCDEFGHIJKLMNOPQ", " - S N : A B C D E F G H I J K L M N -"},
        {"None", " - S N : N       "},
        {"", " - S N : "},
        {"\xEA\xB0\x80\xEB\x82\x98", " - S N :             "}, // two Hangul syllables: six blank cells
    };
    TestPatternJob job;
    // The longest label is 38 cells of 30 lines, 1,140 in all, so 1,200 lines hold it and leave
    // some to check after it.
    job.m_nPatternSize = 1200 * 664;
    ASSERT_EQ(job.AllocPatternBuffers(job.m_nPatternSize), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        // The cases share one raster, and a shorter label would otherwise be followed by the rest
        // of a longer one.
        job.ClearPatternBuffers();
        job.SetPrinterSerialNo(c.serial);
        job.DrawPrimeLabels(0);
        const int n = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(ReadText(job.pCalData[4], 0, 56, n, false), c.text);
        // From the first line after the expected cells on, the label's column must be blank, which
        // catches characters beyond the compared text.
        for (DWORD k = 30u * n; k < 1200; ++k) {
            for (int b = 56; b < 78; ++b)
                ASSERT_EQ(job.pCalData[4][664u * k + b], 0) << "line " << k << " byte " << b;
        }
        EXPECT_TRUE(LineIsEmpty(job.pCalData[0]));
    }
}

} // namespace
