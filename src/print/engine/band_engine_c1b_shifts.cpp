// Band engine B's line-pointer shifts: engine A's one rotation rule, by the band cycle, over
// five group sizes and six row ranges, each range read from the nozzle-count tables.

#include "print/engine/band_engine_c1b.h"

#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_slots.h"

#include <algorithm>

// Rotates one head's row pointers among its pass slots for a stretch of nozzle rows. The numbered
// wrappers fix the group size and the stretch, and the shared routine turns these into a first and
// an end row before handing over to RotateRowPointers. GatherFirstHalf picks the Half1 wrapper
// that fits m_nMaxPass and calls it just before it gathers the rows. The band cycle is only read
// here and steps once the band is flushed, so every head of a band turns by the same phase.
void CBandEngineC1B::ShiftLinePtrs(int nHead, ShiftRange range, int nPasses)
{
    // The pass count selects the table column: 2, 3, 4, 6 and 8 passes give 1 to 5. A count
    // without a column leaves the pointers as they are.
    const int k = PassColumn(nPasses);
    if (k < 0)
        return;
    const int nHalf = g_nozzleHalf[k];
    const int nThird = g_nozzleThird[k];
    // Full, Half1 and Reserved keep this start at row 0; the other ranges set their own.
    int nFirst = 0;
    int nEnd = 0;
    // The end row is exclusive, so neighbouring ranges meet without sharing a row: with a half of
    // 640, Half1 covers rows 0 to 639 and Half2 starts at 640.
    switch (range) {
    // clang-format off
    case ShiftRange::Full: nEnd = g_nozzleFull[7 + k]; break;
    case ShiftRange::Half1: nEnd = nHalf; break;
    // With 96 rows reserved the half counts are whole-head ones: never past the head's rows.
    case ShiftRange::Half2: nFirst = nHalf; nEnd = std::min(2 * nHalf, kNozzleRows); break;
    // The same entry bounds GatherReservedRowsMode0; for 4 passes the column is 3 and the entry
    // 10.
    case ShiftRange::Reserved: nEnd = g_nozzleValid[7 + k]; break;
    case ShiftRange::Third2: nFirst = nThird; nEnd = 2 * nThird; break;
    case ShiftRange::Third3: nFirst = 2 * nThird; nEnd = 3 * nThird; break;
        // clang-format on
    }
    // The swap buffer is one for all heads, so heads are shifted one after another, as the gather
    // loop in RunBand does, and not in the parallel pack tasks.
    RotateRowPointers(m_pLineDataBuf, nHead, nPasses, nFirst, nEnd, m_nBandCycle, m_pSwapTmp);
}

// clang-format off
void CBandEngineC1B::ShiftLinePtrs2Full(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Full, 2); }
void CBandEngineC1B::ShiftLinePtrs3Full(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Full, 3); }
void CBandEngineC1B::ShiftLinePtrs4Full(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Full, 4); }
void CBandEngineC1B::ShiftLinePtrs6Full(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Full, 6); }
void CBandEngineC1B::ShiftLinePtrs8Full(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Full, 8); }
// The group size must equal m_nMaxPass, because the band cycle steps by that count.
void CBandEngineC1B::ShiftLinePtrs2Half1(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half1, 2); }
void CBandEngineC1B::ShiftLinePtrs3Half1(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half1, 3); }
void CBandEngineC1B::ShiftLinePtrs4Half1(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half1, 4); }
void CBandEngineC1B::ShiftLinePtrs6Half1(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half1, 6); }
void CBandEngineC1B::ShiftLinePtrs8Half1(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half1, 8); }
void CBandEngineC1B::ShiftLinePtrs2Half2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half2, 2); }
void CBandEngineC1B::ShiftLinePtrs3Half2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half2, 3); }
void CBandEngineC1B::ShiftLinePtrs4Half2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half2, 4); }
void CBandEngineC1B::ShiftLinePtrs6Half2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half2, 6); }
void CBandEngineC1B::ShiftLinePtrs8Half2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Half2, 8); }
void CBandEngineC1B::ShiftLinePtrs2Reserved(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Reserved, 2); }
void CBandEngineC1B::ShiftLinePtrs3Reserved(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Reserved, 3); }
void CBandEngineC1B::ShiftLinePtrs4Reserved(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Reserved, 4); }
void CBandEngineC1B::ShiftLinePtrs6Reserved(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Reserved, 6); }
void CBandEngineC1B::ShiftLinePtrs8Reserved(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Reserved, 8); }
void CBandEngineC1B::ShiftLinePtrs2Third2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third2, 2); }
void CBandEngineC1B::ShiftLinePtrs3Third2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third2, 3); }
void CBandEngineC1B::ShiftLinePtrs4Third2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third2, 4); }
void CBandEngineC1B::ShiftLinePtrs6Third2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third2, 6); }
void CBandEngineC1B::ShiftLinePtrs8Third2(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third2, 8); }
// With a third of 400, this range is rows 800 to 1199.
void CBandEngineC1B::ShiftLinePtrs2Third3(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third3, 2); }
void CBandEngineC1B::ShiftLinePtrs3Third3(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third3, 3); }
void CBandEngineC1B::ShiftLinePtrs4Third3(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third3, 4); }
void CBandEngineC1B::ShiftLinePtrs6Third3(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third3, 6); }
void CBandEngineC1B::ShiftLinePtrs8Third3(int nHead) { ShiftLinePtrs(nHead, ShiftRange::Third3, 8); }
// clang-format on
