/*
 * Holds the nozzle count tables, and the pass tables filled from them, against written-out
 * numbers. SetNozzleCountTables switches the global counts between the normal and the reserved
 * state, and FillPassTables works from the state it finds, so the switch has to come first. The
 * tests that reserve nozzles switch back at their end, because the first test expects the normal
 * state without setting it.
 */
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<int> Entries(const int* p, int n)
{
    return std::vector<int>(p, p + n);
}

TEST(NozzleCountTables, NormalStateAtStartAndAfterReset)
{
    // The last six entries are 2,558 divided by 2, 3, 4, 6, 8 and 16, rounded down: 2,558 / 3
    // gives 852. The half table divides 1,278 in the same way.
    const std::vector<int> kFull = {2558, 2558, 2556, 2556, 2556, 2552, 2544, 2558, 2558, 2556, 2556,
                                    2556, 2552, 2544, 2558, 1279, 852,  639,  426,  319,  159};
    const std::vector<int> kHalf = {1278, 1278, 1278, 1276, 1278, 1272, 1264, 1278, 1278, 1278, 1276,
                                    1278, 1272, 1264, 1278, 639,  426,  319,  213,  159,  79};
    EXPECT_EQ(Entries(g_nozzleFull, 21), kFull);
    EXPECT_EQ(Entries(g_nozzleHalf, 21), kHalf);

    SetNozzleCountTables(true);
    SetNozzleCountTables(false);
    EXPECT_EQ(Entries(g_nozzleFull, 21), kFull);
    EXPECT_EQ(Entries(g_nozzleHalf, 21), kHalf);
    // Going back to the normal state restores the full and half counts but leaves this table as
    // the reserved state filled it.
    EXPECT_EQ(g_nozzleValid[0], 2462); // kept once reserved
}

TEST(NozzleCountTables, ReservedState)
{
    SetNozzleCountTables(true);
    // 96 nozzles fewer than normal: 2,558 - 96 = 2,462, and 2,462 / 3 gives 820.
    const std::vector<int> kReserved = {2462, 2462, 2460, 2460, 2460, 2456, 2448, 2462, 2462, 2460, 2460,
                                        2460, 2456, 2448, 2462, 1231, 820,  615,  410,  307,  153};
    EXPECT_EQ(Entries(g_nozzleFull, 21), kReserved);
    EXPECT_EQ(Entries(g_nozzleHalf, 21), kReserved); // the whole reserved count, not halved
    // The fourth group of seven divides the 96 reserved rows by 1, 2, 3, 4, 6, 8 and 16, ending in
    // 6.
    const std::vector<int> kValid
        = {2462, 2462, 2460, 2460, 2460, 2456, 2448, 96, 96, 96, 96, 96, 96, 96, 2462, 1231, 820, 615, 410, 307, 153,
           96,   48,   32,   24,   16,   12,   6,    96, 96, 96, 96, 96, 96, 96, 0,    0,    0,   0,   0,   0,   0};
    EXPECT_EQ(Entries(g_nozzleValid, 42), kValid);
    SetNozzleCountTables(false);
}

// The pass tables by dpi along (300, 600, 900, 1200, 1800, 2400), for 600 and for 900 dpi across.
struct Expected {
    std::array<int, 6> passes, slot, bandRows, flushBands;
};

Expected Expect(int nPassMode, int nPrintMode)
{
    const bool b2Z = nPassMode == 1;
    Expected e;
    // Interleave 1 doubles the passes, and the slot is the number of passes less one.
    e.passes = b2Z ? std::array{2, 2, 2, 4, 6, 8} : std::array{1, 1, 1, 2, 3, 4};
    e.slot = b2Z ? std::array{1, 1, 1, 3, 5, 7} : std::array{0, 0, 0, 1, 2, 3};
    // The rows are cut to a multiple of the passes: with four passes 2,558 becomes 2,556 = 4 x
    // 639, with eight 2,552 = 8 x 319.
    if (nPrintMode == 0)
        e.bandRows
            = b2Z ? std::array{2558, 2558, 2558, 2556, 2556, 2552} : std::array{2558, 2558, 2558, 2558, 2556, 2556};
    else if (nPrintMode == 100)
        e.bandRows
            = b2Z ? std::array{1278, 1278, 1278, 1276, 1278, 1272} : std::array{1278, 1278, 1278, 1278, 1278, 1276};
    else
        e.bandRows
            = b2Z ? std::array{2462, 2462, 2462, 2460, 2460, 2456} : std::array{2462, 2462, 2462, 2462, 2460, 2460};
    // The flush bands double for either interleave and double again in the two-layer print modes:
    // at 2400 dpi 4, 8 and 16.
    const bool bHalf = nPrintMode != 0;
    if (b2Z || nPassMode == 2)
        e.flushBands = bHalf ? std::array{4, 4, 4, 8, 12, 16} : std::array{2, 2, 2, 4, 6, 8};
    else
        e.flushBands = bHalf ? std::array{2, 2, 2, 4, 6, 8} : std::array{1, 1, 1, 2, 3, 4};
    return e;
}

class PassTableGrid : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PassTableGrid, EveryResolution)
{
    const auto [nPassMode, nPrintMode] = GetParam();
    SetNozzleCountTables(nPrintMode == 200);
    PassTables t;
    FillPassTables(t, nPassMode, nPrintMode);
    const Expected e = Expect(nPassMode, nPrintMode);
    for (int r = 0; r < 12; ++r) {
        // Codes 6 to 11 expect the same values as 0 to 5, since dpi across makes no difference
        // here.
        const int c = r % 6;
        SCOPED_TRACE(r);
        EXPECT_EQ(t.m_arrMaxPass[r], e.passes[c]);
        EXPECT_EQ(t.m_arrPos[r], e.slot[c]);
        EXPECT_EQ(t.m_arrInc[r], e.passes[c]);
        EXPECT_EQ(t.m_arrNozzleNo[r], e.bandRows[c]);
        EXPECT_EQ(t.m_arrRemainNo[r], e.flushBands[c]);
        // The 0 holds because t is new; outside print mode 200 filling leaves the start rows as
        // they are.
        EXPECT_EQ(t.m_arrStartNzNo[r], nPrintMode == 200 ? 96 : 0);
        // Every pass covers the same number of rows.
        EXPECT_EQ(t.m_arrNozzleNo[r] % t.m_arrMaxPass[r], 0);
    }
    SetNozzleCountTables(false);
}

INSTANTIATE_TEST_SUITE_P(Modes, PassTableGrid,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 100, 200)),
                         [](const auto& info) {
                             return "Pass" + std::to_string(std::get<0>(info.param)) + "Print"
                                    + std::to_string(std::get<1>(info.param));
                         });

TEST(PassTables, StartRowsOfAnEarlierJobStay)
{
    PassTables t;
    SetNozzleCountTables(true);
    FillPassTables(t, 1, 200);
    SetNozzleCountTables(false);
    // The same object is filled a second time, for a job without reserved nozzles, and still has
    // 96 in its start rows.
    FillPassTables(t, 0, 0);
    EXPECT_EQ(Entries(t.m_arrStartNzNo, 12), std::vector<int>(12, 96));
}

} // namespace
