// The row-pointer shifts of both band engines, engine A's fifteen and engine B's thirty: one
// rule over the rows of their range, and the gather that follows them.

#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Two tables of cases drive both engines through one fixture. Each pointer slot gets a unique fake
// value, a shift is called through its member pointer, and the fixture then compares the table of
// heads, rows and slots with what the rotation rule predicts. The engines take the shift amount
// from different fields, m_nPassPhase and m_nBandCycle, so each has its own tests over the shared
// fixture. The nozzle count tables are global, and each case sets them before its shift runs
// because the expected range depends on them.
template <class Engine>
struct ShiftCaseOf {
    const char* name;
    void (Engine::*shift)(int);
    // Rows in a group, and also the choice of slot: a shift by n moves only slot n - 1 of a row.
    int n;
    int nFirst;
    // Inclusive, so the range holds nLast - nFirst + 1 rows, a multiple of n in every case: Half8
    // has 2543 - 1272 + 1 = 1272 rows, 159 groups of 8.
    int nLast;
    bool bReserved; // the counts of print mode 200
};
using ShiftCase = ShiftCaseOf<CBandEngineC1A>;

// The bounds are written out rather than read from the count tables, so a wrong count shows up as
// a mismatch. Rows that fill no group stay put: Full8 stops at 2551 because 2558 rows hold 319
// groups of 8, which is 2552 rows.
const ShiftCase kShifts[] = {
    {"Full2", &CBandEngineC1A::RotateRowPtrsFull2, 2, 0, 2557, false},
    {"Full3", &CBandEngineC1A::RotateRowPtrsFull3, 3, 0, 2555, false},
    {"Full4", &CBandEngineC1A::RotateRowPtrsFull4, 4, 0, 2555, false},
    {"Full6", &CBandEngineC1A::RotateRowPtrsFull6, 6, 0, 2555, false},
    {"Full8", &CBandEngineC1A::RotateRowPtrsFull8, 8, 0, 2551, false},
    {"Half2", &CBandEngineC1A::RotateRowPtrsHalf2, 2, 1278, 2555, false},
    {"Half3", &CBandEngineC1A::RotateRowPtrsHalf3, 3, 1278, 2555, false},
    {"Half4", &CBandEngineC1A::RotateRowPtrsHalf4, 4, 1276, 2551, false},
    {"Half6", &CBandEngineC1A::RotateRowPtrsHalf6, 6, 1278, 2555, false},
    {"Half8", &CBandEngineC1A::RotateRowPtrsHalf8, 8, 1272, 2543, false},
    {"Valid2", &CBandEngineC1A::RotateRowPtrsValid2, 2, 96, 2557, true},
    {"Valid3", &CBandEngineC1A::RotateRowPtrsValid3, 3, 96, 2555, true},
    {"Valid4", &CBandEngineC1A::RotateRowPtrsValid4, 4, 96, 2555, true},
    {"Valid6", &CBandEngineC1A::RotateRowPtrsValid6, 6, 96, 2555, true},
    {"Valid8", &CBandEngineC1A::RotateRowPtrsValid8, 8, 96, 2551, true},
};

// One head is shifted while the check spans them all, so a write to another head is seen.
constexpr int kHead = 3;

// The + 1 keeps the first tag, 16, from being null; the index before it gives each head, row and
// slot a value of its own.
RasterRow* Tag(int h, int r, int k)
{
    return reinterpret_cast<RasterRow*>(static_cast<std::uintptr_t>(((h * kNozzleRows + r) * 8 + k + 1) * 16));
}

// A line table of distinct tags; the pointers are never followed.
template <class Engine>
class LineTableTags : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetNozzleCountTables(true);
        SetNozzleCountTables(false);
        Fill();
    }
    void TearDown() override
    {
        // The tags are no buffers: the engine must not free them.
        for (auto& head : m_engine->m_pLineDataBuf)
            for (auto& row : head)
                std::fill(std::begin(row), std::end(row), nullptr);
        // The tables outlive the fixture, so the reserved counts of a last case are undone here.
        SetNozzleCountTables(false);
    }
    void Fill()
    {
        for (int h = 0; h < kHeadCount; ++h)
            for (int r = 0; r < kNozzleRows; ++r)
                for (int k = 0; k < 8; ++k)
                    m_engine->m_pLineDataBuf[h][r][k] = Tag(h, r, k);
    }
    // Counts the entries that differ from the tags; the rotated ones must be as the rule says.
    int Moved(const ShiftCaseOf<Engine>& c, int v)
    {
        // The result is -1 at the first mismatch, which no expected count equals, so the caller's
        // check fails too. A v of 0 asks for an untouched table.
        int nMoved = 0;
        for (int h = 0; h < kHeadCount; ++h)
            for (int r = 0; r < kNozzleRows; ++r)
                for (int k = 0; k < 8; ++k) {
                    RasterRow* want = Tag(h, r, k);
                    if (h == kHead && k == c.n - 1 && r >= c.nFirst && r <= c.nLast && v > 0 && v < c.n) {
                        // For Full3 and v = 1, row 4 lies in the group that starts at g = 3 and
                        // takes the tag of row 3 + (1 + 1) % 3 = 5, while row 5 wraps round to row
                        // 3.
                        const int g = c.nFirst + (r - c.nFirst) / c.n * c.n;
                        want = Tag(h, g + (r - g + v) % c.n, k);
                    }
                    if (m_engine->m_pLineDataBuf[h][r][k] != want) {
                        ADD_FAILURE() << c.name << " phase " << v << ": head " << h << " row " << r << " slot " << k;
                        return -1;
                    }
                    // The entry already equals want here, so comparing want with the plain tag
                    // counts the entries that really moved.
                    nMoved += want != Tag(h, r, k);
                }
        return nMoved;
    }
    std::unique_ptr<Engine> m_engine = std::make_unique<Engine>();
};

using RowPointerShift = LineTableTags<CBandEngineC1A>;

TEST_F(RowPointerShift, EveryShiftRotatesTheGroupsOfItsRangeByThePhase)
{
    for (const ShiftCase& c : kShifts) {
        SetNozzleCountTables(c.bReserved);
        for (int v = 1; v < c.n; ++v) {
            // Each phase starts from fresh tags, since Moved predicts a single rotation and not
            // the sum of several.
            Fill();
            m_engine->m_nPassPhase = v;
            (m_engine.get()->*c.shift)(kHead);
            // Every row of the range moves but where a rotation maps a group onto itself.
            EXPECT_EQ(Moved(c, v), c.nLast - c.nFirst + 1) << c.name << " phase " << v;
        }
    }
}

TEST_F(RowPointerShift, PhaseZeroOrOutsideTheGroupLeavesTheTable)
{
    for (const ShiftCase& c : kShifts) {
        SetNozzleCountTables(c.bReserved);
        // The value n + 1 tells a range check from a reduction modulo n: for n = 2, phase 3 taken
        // modulo 2 would rotate by 1. The table is not refilled between cases, since none of them
        // may change it.
        for (const int v : {0, c.n, c.n + 1, -1}) {
            m_engine->m_nPassPhase = v;
            (m_engine.get()->*c.shift)(kHead);
            EXPECT_EQ(Moved(c, 0), 0) << c.name << " phase " << v;
        }
    }
}

TEST_F(RowPointerShift, PhaseThenItsComplementRestores)
{
    for (const ShiftCase& c : kShifts) {
        SetNozzleCountTables(c.bReserved);
        // Phases v and n - v add up to a full turn: in a group of 8, 3 and then 5 bring each
        // pointer back to its row. The next round can therefore start without a refill.
        for (int v = 1; v < c.n; ++v) {
            m_engine->m_nPassPhase = v;
            (m_engine.get()->*c.shift)(kHead);
            m_engine->m_nPassPhase = c.n - v;
            (m_engine.get()->*c.shift)(kHead);
            EXPECT_EQ(Moved(c, 0), 0) << c.name << " phase " << v;
        }
    }
}

TEST_F(RowPointerShift, ValidRangeOfZeroRowsTouchesNothing)
{
    // Must be as long as g_nozzleValid, as the copy back writes all 42 entries into it.
    int saved[42];
    std::copy(std::begin(g_nozzleValid), std::end(g_nozzleValid), saved);
    std::fill(std::begin(g_nozzleValid), std::end(g_nozzleValid), 0);
    // Phase 1 would rotate groups of 2 and of 8 alike, so only the empty range can keep the table
    // as it is.
    m_engine->m_nPassPhase = 1;
    m_engine->RotateRowPtrsValid2(kHead);
    m_engine->RotateRowPtrsValid8(kHead);
    std::copy(std::begin(saved), std::end(saved), g_nozzleValid);
    // Case 10 is Valid2, but with v = 0 it lends only its name to a failure message.
    EXPECT_EQ(Moved(kShifts[10], 0), 0);
}

TEST_F(RowPointerShift, GatherPutsTheSlotOfEveryPthRowIntoEachBlock)
{
    for (const int p : {2, 3, 4}) {
        Fill();
        const PassRows rows = PassRowsOf(HeadRowSet::Full, p);
        // With 3 passes, row 2 of block 1 must end up with slot 1 of row nFirst + 6. Only slot 0,
        // the destination, is compared.
        GatherPassRows(m_engine->m_pLineDataBuf, kHead, p, rows);
        for (int t = 0; t < p; ++t)
            for (int m = 0; m < rows.nPerPass; ++m)
                ASSERT_EQ(m_engine->m_pLineDataBuf[kHead][rows.nFirst + t * rows.nPerPass + m][0],
                          Tag(kHead, rows.nFirst + p * m, t))
                    << p << " passes, block " << t << " row " << m;
    }
}

using LinePointerShift = LineTableTags<CBandEngineC1B>;
using ShiftCaseB = ShiftCaseOf<CBandEngineC1B>;

// Fills the first three fields of a case: (4, Third2) gives the name "Third24", the member
// ShiftLinePtrs4Third2 and n = 4.
#define HELMO_SHIFT_B(n, range) #range #n, &CBandEngineC1B::ShiftLinePtrs##n##range, n

// Engine B's thirty: the whole head, its halves, the reserved rows and two thirds of a head.
// clang-format off
const ShiftCaseB kShiftsB[] = {
    {HELMO_SHIFT_B(2, Full), 0, 2557, false},       {HELMO_SHIFT_B(3, Full), 0, 2555, false},
    {HELMO_SHIFT_B(4, Full), 0, 2555, false},       {HELMO_SHIFT_B(6, Full), 0, 2555, false},
    {HELMO_SHIFT_B(8, Full), 0, 2551, false},       {HELMO_SHIFT_B(2, Half1), 0, 1277, false},
    {HELMO_SHIFT_B(3, Half1), 0, 1277, false},      {HELMO_SHIFT_B(4, Half1), 0, 1275, false},
    {HELMO_SHIFT_B(6, Half1), 0, 1277, false},      {HELMO_SHIFT_B(8, Half1), 0, 1271, false},
    {HELMO_SHIFT_B(2, Half2), 1278, 2555, false},   {HELMO_SHIFT_B(3, Half2), 1278, 2555, false},
    {HELMO_SHIFT_B(4, Half2), 1276, 2551, false},   {HELMO_SHIFT_B(6, Half2), 1278, 2555, false},
    {HELMO_SHIFT_B(8, Half2), 1272, 2543, false},   {HELMO_SHIFT_B(2, Reserved), 0, 95, true},
    {HELMO_SHIFT_B(3, Reserved), 0, 95, true},      {HELMO_SHIFT_B(4, Reserved), 0, 95, true},
    {HELMO_SHIFT_B(6, Reserved), 0, 95, true},      {HELMO_SHIFT_B(8, Reserved), 0, 95, true},
    {HELMO_SHIFT_B(2, Third2), 852, 1703, false},   {HELMO_SHIFT_B(3, Third2), 852, 1703, false},
    {HELMO_SHIFT_B(4, Third2), 852, 1703, false},   {HELMO_SHIFT_B(6, Third2), 852, 1703, false},
    {HELMO_SHIFT_B(8, Third2), 848, 1695, false},   {HELMO_SHIFT_B(2, Third3), 1704, 2555, false},
    {HELMO_SHIFT_B(3, Third3), 1704, 2555, false},  {HELMO_SHIFT_B(4, Third3), 1704, 2555, false},
    {HELMO_SHIFT_B(6, Third3), 1704, 2555, false},  {HELMO_SHIFT_B(8, Third3), 1696, 2543, false},
    // With 96 rows reserved the half counts are a whole head's: the second half ends with the head.
    {HELMO_SHIFT_B(2, Half2), 2462, 2557, true},    {HELMO_SHIFT_B(8, Half2), 2456, 2551, true},
};
// clang-format on

#undef HELMO_SHIFT_B

TEST_F(LinePointerShift, EveryShiftRotatesItsRangeByTheCycleAndNothingElse)
{
    for (const ShiftCaseB& c : kShiftsB) {
        SetNozzleCountTables(c.bReserved);
        // Starts at -1 and ends at n, so the cycles just outside 1 to n - 1 are tried too and must
        // leave the table alone.
        for (int v = -1; v <= c.n; ++v) {
            Fill();
            m_engine->m_nBandCycle = v;
            (m_engine.get()->*c.shift)(kHead);
            const bool bRotates = v > 0 && v < c.n;
            EXPECT_EQ(Moved(c, bRotates ? v : 0), bRotates ? c.nLast - c.nFirst + 1 : 0) << c.name << " cycle " << v;
            if (!bRotates)
                continue;
            // The cycle and its complement restore the table.
            m_engine->m_nBandCycle = c.n - v;
            (m_engine.get()->*c.shift)(kHead);
            EXPECT_EQ(Moved(c, 0), 0) << c.name << " cycle " << v << " and back";
        }
    }
}

TEST_F(LinePointerShift, ReservedRangeOfNoRowsTouchesNothing)
{
    int saved[42];
    std::copy(std::begin(g_nozzleValid), std::end(g_nozzleValid), saved);
    std::fill(std::begin(g_nozzleValid), std::end(g_nozzleValid), 0);
    m_engine->m_nBandCycle = 1;
    m_engine->ShiftLinePtrs2Reserved(kHead);
    m_engine->ShiftLinePtrs8Reserved(kHead);
    std::copy(std::begin(saved), std::end(saved), g_nozzleValid);
    // Case 15 is the shift by 2 of the reserved rows; v = 0 makes its range irrelevant.
    EXPECT_EQ(Moved(kShiftsB[15], 0), 0);
}

} // namespace
