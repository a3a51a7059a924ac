// The band line of the feed adjustment pattern and the raster of one pass, by pass type.

#include "feed_tables.h"
#include "pattern_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace pattern_test;

namespace {

// Checks the feed adjustment drawing at two levels against values worked out here from
// kFeedPassRows. Line() hands one prefilled 664-byte line to FillFeedAdjustLine, and the first
// three tests read back its pixels or bytes. FeedLine() composes a full raster line of marks and
// band on its own, and the last test compares it with what BuildFeedAdjustRaster leaves in
// pCalData for eight heads. The 0x77 prefill exposes bytes left unwritten, since zeros are
// expected outside the band.
std::vector<BYTE> Line(BYTE passType, BYTE side, BYTE value, BYTE before = 0x77)
{
    std::vector<BYTE> line(664, before);
    CCalibPatternJob::FillFeedAdjustLine(line.data(), passType, side, value);
    return line;
}

TEST(FeedAdjustLine, NozzlesOneToTheBandEnd)
{
    for (const FeedPassRow& row : kFeedPassRows) {
        for (BYTE side : {BYTE{0}, BYTE{1}, BYTE{2}}) {
            for (BYTE value : {BYTE{1}, BYTE{2}, BYTE{3}, BYTE{6}}) {
                SCOPED_TRACE("pass type " + std::to_string(row.nPassType) + " side " + std::to_string(side) + " value "
                             + std::to_string(value));
                // Side 2 counts as side 0; only the low two bits of the value are written.
                const int nEnd = row.nBandEnd[side == 1 ? 1 : 0];
                const std::vector<BYTE> line = Line(static_cast<BYTE>(row.nPassType), side, value);
                // Nozzle n sits at pixel n + 49, so the range covers pixels 0 to 2655, all 664
                // bytes at four pixels each, margins included.
                for (int n = -49; n < 2607; ++n) {
                    const int p = n + 49;
                    const int expected = n >= 1 && n <= nEnd ? (value & 3) : 0;
                    ASSERT_EQ((line[p / 4] >> (2 * (p % 4))) & 3, expected) << "pixel " << p;
                }
            }
        }
    }
}

TEST(FeedAdjustLine, EightPassesFillBytesThirteenToNinetyOne)
{
    // The band ends at nozzle 318. Nozzle 1 is pixel 50, the third of byte 12, so only that byte's
    // upper half is set; nozzle 318 is pixel 367, the last of byte 91.
    const std::vector<BYTE> line = Line(8, 0, 3);
    EXPECT_EQ(line[12], 0xF0);
    for (int b = 0; b < 664; ++b) {
        if (b != 12) {
            EXPECT_EQ(line[b], b >= 13 && b <= 91 ? 0xFF : 0x00) << "byte " << b;
        }
    }
}

TEST(FeedAdjustLine, OtherPassTypesAndEmptyValuesGiveZeros)
{
    for (BYTE passType : {BYTE{0}, BYTE{5}, BYTE{7}, BYTE{9}, BYTE{22}, BYTE{255}})
        EXPECT_EQ(Line(passType, 0, 3), std::vector<BYTE>(664, 0)) << int(passType);
    for (BYTE value : {BYTE{0}, BYTE{4}})
        EXPECT_EQ(Line(2, 1, value), std::vector<BYTE>(664, 0)) << int(value);
}

// Line k of head h in one pass, as the layout describes it (the title left out).
std::vector<BYTE> FeedLine(int h, DWORD k, int side, const FeedPassRow* row, int v)
{
    std::vector<BYTE> line(664, 0);
    if (!row)
        return line;
    auto set = [&](int n) { line[(n + 49) / 4] |= static_cast<BYTE>(v << (2 * ((n + 49) % 4))); };
    const DWORD b = 810 * h;
    const DWORD first = side ? b + 90 : b;
    if (k >= first && k <= first + 356 && (k - first) % 4 == 0) {
        set(side ? row->nFeedNozzle : 0);
        if (k == first || k == first + 356) {
            for (int t = 0; t < 6; ++t)
                set((side ? row->nFirstTick : 0) + t);
        }
    }
    // The band starts at b + 540, past side 1's last mark at b + 446, so no line holds both.
    if (k >= b + 540 && k < b + 630) {
        for (int n = 1; n <= row->nBandEnd[side]; ++n)
            set(n);
    }
    return line;
}

TEST(FeedAdjustRaster, MarksAndBandsOfEveryPassType)
{
    TestPatternJob job;
    job.m_nPatternSize = 6630 * 664;
    ASSERT_EQ(job.AllocPatternBuffers(job.m_nPatternSize), 0);
    // Types 5 and 7 have no row, so blank lines are expected; coming after type 8, they also show
    // that its marks are wiped.
    for (int passType : {1, 2, 3, 4, 6, 8, 5, 7}) {
        for (BYTE side : {BYTE{0}, BYTE{1}}) {
            SCOPED_TRACE("pass type " + std::to_string(passType) + " side " + std::to_string(side));
            // Whatever the pass before left is cleared first.
            std::memset(job.pCalData[3], 0x55, 664 * 100);
            job.BuildFeedAdjustRaster(3, side, static_cast<BYTE>(passType));
            const FeedPassRow* row = FeedPassRowOf(passType);
            for (int h = 0; h < 8; ++h) {
                for (DWORD k = 0; k < 6630; ++k)
                    ASSERT_EQ(std::memcmp(job.pCalData[h] + 664u * k, FeedLine(h, k, side, row, 3).data(), 664), 0)
                        << "head " << h << " line " << k;
            }
        }
    }
    EXPECT_EQ(job.pHeadData[0][0], 0);
}

} // namespace
