// The nozzle delay map against the head's explicit position and delay tables.

#include "arrange_oracle.h"

#include "print/pack/arrange_scale.h"
#include "print/pack/nozzle_delay_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace arrange_oracle;

TEST(NozzleDelayMap, OrderTableIsTheHeadsPositionTable)
{
    for (int g = 0; g < 664; ++g)
        EXPECT_EQ(nozzleOrderTbl[g], nozzlePosTbl[g]) << "position " << g;
    // The 600-dpi delays are exactly double the 300-dpi ones, for example 290 against 145 at phase
    // 0.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(2 * rowDelayTbl[k], rowDelayTbl_Y600[k]) << "phase " << k;
}

TEST(NozzleDelayMap, EverySlotTakesThePixelAndDelayOfItsQuarter)
{
    const std::vector<Slot>& expected = MappedSlots();
    // The loop indexes both tables in step, so the sizes must agree first. Entry order counts as
    // well: ascending output slot.
    ASSERT_EQ(expected.size(), NozzleDelayMap.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(NozzleDelayMap[i].wOutSlot, expected[i].out);
        EXPECT_EQ(NozzleDelayMap[i].wSourceSlot, expected[i].source) << "slot " << expected[i].out;
        EXPECT_EQ(NozzleDelayMap[i].bDelay, expected[i].delay300) << "slot " << expected[i].out;
    }
}

// Pixels 49 to 2606 are 2,558 nozzles, each read by exactly one entry. The 2,656 slots less the 98
// unmapped ones give the same number.
TEST(NozzleDelayMap, ReadsEveryNozzleOnceAndLeavesTheListedSlotsOut)
{
    std::vector<int> uses(kHeadLinePixels, 0);
    std::set<int> mapped;
    for (const NozzleDelayEntry& e : NozzleDelayMap) {
        ++uses[e.wSourceSlot];
        mapped.insert(e.wOutSlot);
    }
    for (int p = 0; p < kHeadLinePixels; ++p)
        EXPECT_EQ(uses[p], (p >= 49 && p <= 2606) ? 1 : 0) << "pixel " << p;

    // Indexes into the position table whose position x is below 49. Their slots 4k and 4k + 3
    // would read x and 2655 - x, both outside the nozzles. Index 0 has x = -33, giving -33 and
    // 2688, while its slots 1 and 2 read 1360 and 1295 and stay mapped.
    const int unmappedPositions[]
        = {0,  1,  2,  3,  4,  6,  7,  12, 13, 16, 19, 20, 21, 23, 24, 25, 26, 27, 28, 32, 34, 35, 36, 37, 39,
           40, 41, 42, 43, 44, 46, 48, 49, 50, 53, 54, 55, 56, 57, 59, 62, 63, 64, 65, 66, 68, 69, 70, 71};
    std::set<int> unmapped;
    for (int k : unmappedPositions) {
        unmapped.insert(4 * k);
        unmapped.insert(4 * k + 3);
    }
    ASSERT_EQ(unmapped.size(), 98u);
    // Both counts are 0 or 1, so being unequal means the slot is in exactly one of the two sets.
    for (int o = 0; o < kHeadLinePixels; ++o)
        EXPECT_NE(mapped.count(o), unmapped.count(o)) << "slot " << o;
}

TEST(NozzleDelayMap, DelayHistogramHas32DelaysPairedAboutTheSpan)
{
    // Delay at 300 dpi against the number of slots using it. Sixteen phases, each with d and 198 -
    // d, give 32 distinct delays. Delay 0 belongs to phase 15, which has 49 positions: all 49
    // count in the quarter at 1328 + x, but only 42 in the quarter at x, where seven lie below 49.
    // That makes 91.
    const std::map<int, int> expected = {
        {0, 91},   {9, 90},   {30, 88},  {36, 85},  {39, 87},  {45, 84},  {53, 68},  {62, 70},
        {65, 82},  {71, 79},  {74, 81},  {80, 78},  {82, 72},  {88, 75},  {91, 73},  {97, 76},
        {101, 76}, {107, 73}, {110, 75}, {116, 72}, {118, 78}, {124, 81}, {127, 79}, {133, 82},
        {136, 70}, {145, 68}, {153, 84}, {159, 87}, {162, 85}, {168, 88}, {189, 90}, {198, 91},
    };
    std::map<int, int> histogram;
    for (const NozzleDelayEntry& e : NozzleDelayMap)
        ++histogram[e.bDelay];
    EXPECT_EQ(histogram, expected);
}

TEST(NozzleDelayMap, MirrorSlotTakesTheMirrorPixelAndComplementDelay)
{
    std::map<int, NozzleDelayEntry> bySlot;
    for (const NozzleDelayEntry& e : NozzleDelayMap)
        bySlot[e.wOutSlot] = e;
    for (const auto& [slot, e] : bySlot) {
        // Flipping the low two bits swaps slots 0 and 3 of a group, and 1 and 2. Slot 304 reads
        // pixel 49 with delay 74, slot 307 reads pixel 2606 with delay 124: the pixels add up to
        // 2655 and the delays to 198.
        const auto mirror = bySlot.find(slot ^ 3);
        ASSERT_NE(mirror, bySlot.end()) << "slot " << slot;
        EXPECT_EQ(mirror->second.wSourceSlot, 2655 - e.wSourceSlot);
        EXPECT_EQ(mirror->second.bDelay, 198 - e.bDelay);
    }
}

TEST(NozzleDelayMap, WorkedEntries)
{
    struct Case {
        int slot;
        int source;
        int delay600;
    };
    // Delays are in 600-dpi lines, hence the doubling below. Slots 20 to 23 show one whole group:
    // x = 80 has phase 0 and delay 290, so the pixels are 80, 1247, 1408 and 2575 and the delays
    // alternate between 290 and 106.
    const Case cases[] = {
        {1, 1360, 396},    {2, 1295, 0},      {304, 49, 148},    {307, 2606, 248}, {344, 63, 0},    {2652, 703, 0},
        {2655, 1952, 396}, {20, 80, 290},     {21, 1247, 106},   {22, 1408, 290},  {23, 2575, 106}, {1200, 297, 130},
        {1201, 1030, 266}, {1202, 1625, 130}, {1203, 2358, 266}, {2653, 624, 396}, {2654, 2031, 0},
    };
    for (const Case& c : cases) {
        const auto e = std::find_if(NozzleDelayMap.begin(), NozzleDelayMap.end(),
                                    [&](const NozzleDelayEntry& x) { return x.wOutSlot == c.slot; });
        ASSERT_NE(e, NozzleDelayMap.end()) << "slot " << c.slot;
        EXPECT_EQ(e->wSourceSlot, c.source) << "slot " << c.slot;
        EXPECT_EQ(2 * e->bDelay, c.delay600) << "slot " << c.slot;
    }
}

TEST(NozzleDelayMap, PositionsOfEachPhaseRunInStepsOf16)
{
    struct Run {
        int first;
        int last;
        int count;
    };
    // Indexed by phase, with negative positions wrapped upwards: -29 belongs to phase 3. The count
    // follows from the ends, as in (691 + 29) / 16 + 1 = 46, and the counts add up to the 664
    // groups.
    const Run runs[16] = {{64, 592, 34}, {1, 657, 42},   {34, 626, 38}, {-29, 691, 46}, {52, 612, 36}, {-11, 677, 44},
                          {22, 646, 40}, {-41, 711, 48}, {56, 600, 35}, {-7, 665, 43},  {26, 634, 39}, {-37, 699, 47},
                          {44, 620, 37}, {-19, 685, 45}, {14, 654, 41}, {-49, 719, 49}};
    for (int k = 0; k < 16; ++k) {
        std::vector<int> positions;
        for (int u : nozzleOrderTbl)
            if (OffsetPhase(u) == k)
                positions.push_back(u);
        std::sort(positions.begin(), positions.end());
        ASSERT_EQ(static_cast<int>(positions.size()), runs[k].count) << "phase " << k;
        for (int i = 0; i < runs[k].count; ++i)
            EXPECT_EQ(positions[i], runs[k].first + 16 * i) << "phase " << k;
        EXPECT_EQ(positions.back(), runs[k].last);
    }
}

TEST(NozzleDelayMap, ScaledDelaysRoundDownAndKeepTheirSpan)
{
    struct Case {
        const DelayScale* scale;
        Scale oracle;
        int span;
    };
    const Case cases[] = {{&kDelayScaleY300, kY300, 198},
                          {&kDelayScaleY450, kY450, 297},
                          {&kDelayScaleY600, kY600, 396},
                          {&kDelayScaleY900, kY900, 594}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.scale->nSpan, c.span);
        EXPECT_EQ(c.oracle.Span(), c.span);
        // Each entry reaches its scaled delay through its class, so this checks the class number
        // together with the scaled table.
        for (const NozzleDelayEntry& e : NozzleDelayMap)
            ASSERT_EQ(c.scale->classDelay[e.bClass], c.oracle.Delay(e.bDelay)) << "span " << c.span;
    }
    // 1.5 x 145 = 217.5 and 1.5 x 53 = 79.5 (class 31: phase 15 of sections 1 and 3).
    EXPECT_EQ(kDelayScaleY450.classDelay[0], 217);
    // The two delays add up to 198, but their scaled values add up to 296, not 297. A complement
    // must therefore be scaled by itself, not subtracted from the scaled span.
    EXPECT_EQ(kDelayScaleY450.classDelay[31], 79);
}
