// Band engine A's pass operations on one head: the fifteen row-pointer shifts, the gathers
// and slot rotations of the pass modes, the phase steps and the layer masks. Every name is
// an entry point to one rule; the row sets and pass counts pick the rows.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_slots.h"
#include "print/engine/plane_masks.h"

namespace {

using HeadShift = void (*)(CBandEngineC1A&, int);

// A lambda without captures converts to a plain function pointer, so the member shifts fit a
// constexpr table and are called with the engine as an argument.
#define HELMO_SHIFT(name) [](CBandEngineC1A& e, int h) { e.name(h); }

// The shift a gather calls, by row set and the column of the pass count (2, 3, 4, 6, 8).
constexpr HeadShift kRowPtrShifts[3][6] = {
    {nullptr, HELMO_SHIFT(RotateRowPtrsFull2), HELMO_SHIFT(RotateRowPtrsFull3), HELMO_SHIFT(RotateRowPtrsFull4),
     HELMO_SHIFT(RotateRowPtrsFull6), HELMO_SHIFT(RotateRowPtrsFull8)},
    {nullptr, HELMO_SHIFT(RotateRowPtrsHalf2), HELMO_SHIFT(RotateRowPtrsHalf3), HELMO_SHIFT(RotateRowPtrsHalf4),
     HELMO_SHIFT(RotateRowPtrsHalf6), HELMO_SHIFT(RotateRowPtrsHalf8)},
    {nullptr, HELMO_SHIFT(RotateRowPtrsValid2), HELMO_SHIFT(RotateRowPtrsValid3), HELMO_SHIFT(RotateRowPtrsValid4),
     HELMO_SHIFT(RotateRowPtrsValid6), HELMO_SHIFT(RotateRowPtrsValid8)},
};

#undef HELMO_SHIFT

// Every mask entry point below ends here. The rows are first prepared from the head's kept
// pointers in m_pLineDataStr, as the step asks, and only then masked.
void MaskRows(CBandEngineC1A& e, int nHead, MaskRowRange range, const PlaneMaskTable& mask, MaskStep step)
{
    // One layer mask switched on is enough to go on; with both 0 the rows are neither prepared nor
    // masked, so no step saves or restores anything.
    if (e.Job().bLayerMaskA == 0 && e.Job().bLayerMaskB == 0)
        return;
    PrepareMaskRows(e.m_pLineDataBuf, e.m_pLineDataStr[nHead], nHead, range, e.m_nRowBytes, step);
    ApplyPlaneMaskRows(e.m_pLineDataBuf, nHead, range, e.m_nRowBytes, mask);
}

// Pass 0 saves the rows before masking and any later pass restores them, so pass 0 has to come
// first for the same head and band; otherwise the restore has no save of this band to draw on.
MaskStep PassMaskStep(int nPass)
{
    return nPass == 0 ? MaskStep::SaveAndApply : MaskStep::RestoreAndApply;
}

const PlaneMaskTable& PassMaskTable(int nPass)
{
    return nPass == 0 ? g_arrPlaneMaskEven : g_arrPlaneMaskOdd;
}

} // namespace

void CBandEngineC1A::RotateRowPtrs(int nHead, HeadRowSet set, int nPasses)
{
    // The end handed over is the first row plus the count: 96 rows from row 96 would give 96 and
    // 192. The rotation depends on m_nPassPhase, which is read here but not advanced.
    const PassRows rows = PassRowsOf(set, nPasses);
    RotateRowPointers(m_pLineDataBuf, nHead, nPasses, rows.nFirst, rows.nFirst + rows.nCount, m_nPassPhase,
                      m_pSpareRow);
}

// clang-format off
void CBandEngineC1A::RotateRowPtrsFull2(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Full, 2); }
void CBandEngineC1A::RotateRowPtrsFull3(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Full, 3); }
void CBandEngineC1A::RotateRowPtrsFull4(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Full, 4); }
void CBandEngineC1A::RotateRowPtrsFull6(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Full, 6); }
void CBandEngineC1A::RotateRowPtrsFull8(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Full, 8); }
void CBandEngineC1A::RotateRowPtrsHalf2(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Half, 2); }
void CBandEngineC1A::RotateRowPtrsHalf3(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Half, 3); }
void CBandEngineC1A::RotateRowPtrsHalf4(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Half, 4); }
void CBandEngineC1A::RotateRowPtrsHalf6(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Half, 6); }
void CBandEngineC1A::RotateRowPtrsHalf8(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Half, 8); }
void CBandEngineC1A::RotateRowPtrsValid2(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Valid, 2); }
void CBandEngineC1A::RotateRowPtrsValid3(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Valid, 3); }
void CBandEngineC1A::RotateRowPtrsValid4(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Valid, 4); }
void CBandEngineC1A::RotateRowPtrsValid6(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Valid, 6); }
void CBandEngineC1A::RotateRowPtrsValid8(int nHead) { RotateRowPtrs(nHead, HeadRowSet::Valid, 8); }
// clang-format on

// The passes of the job's class: the pass tables give the gathers, rotations and phase steps
// of every pass mode their count, the new rows' slot being the last of them.
void CBandEngineC1A::GatherRows(int nHead, HeadRowSet set)
{
    // Columns 1 to 5 stand for 2, 3, 4, 6 and 8 passes. Column 0 holds nullptr and must not be
    // called, so any other count leaves before both the shift and the gather.
    const int c = PassColumn(m_nPassCount);
    if (c < 1 || c > 5)
        return;
    // With the Full set and 4 passes this picks RotateRowPtrsFull4, in the first row at column 3.
    // The values of HeadRowSet must therefore keep the table's order of Full, Half, Valid. The
    // shift comes before the gather, which works on the same line table.
    kRowPtrShifts[static_cast<int>(set)][c](*this, nHead);
    GatherPassRows(m_pLineDataBuf, nHead, m_nPassCount, PassRowsOf(set, m_nPassCount));
}

void CBandEngineC1A::RotateSlots(int nHead, HeadRowSet set)
{
    // The rows and the count are those of GatherRows, so a change to either has to be made in
    // both. No column test is made here.
    RotatePassSlots(m_pLineDataBuf, nHead, m_nPassCount, PassRowsOf(set, m_nPassCount));
}

// clang-format off
void CBandEngineC1A::GatherPassRowsFull(int nHead) { GatherRows(nHead, HeadRowSet::Full); }
void CBandEngineC1A::GatherPassRowsHalf(int nHead) { GatherRows(nHead, HeadRowSet::Half); }
void CBandEngineC1A::GatherPassRowsValid(int nHead) { GatherRows(nHead, HeadRowSet::Valid); }
// The interleave gathers run the same code as the pass gathers above; only the row set and
// m_nPassCount make a difference.
void CBandEngineC1A::GatherInterleaveRowsFull(int nHead) { GatherRows(nHead, HeadRowSet::Full); }
void CBandEngineC1A::GatherInterleaveRowsHalf(int nHead) { GatherRows(nHead, HeadRowSet::Half); }
void CBandEngineC1A::GatherInterleaveRowsValid(int nHead) { GatherRows(nHead, HeadRowSet::Valid); }

void CBandEngineC1A::RotatePassSlotsFull(int nHead) { RotateSlots(nHead, HeadRowSet::Full); }
void CBandEngineC1A::RotatePassSlotsHalf(int nHead) { RotateSlots(nHead, HeadRowSet::Half); }
void CBandEngineC1A::RotatePassSlotsValid(int nHead) { RotateSlots(nHead, HeadRowSet::Valid); }
void CBandEngineC1A::RotateInterleaveSlotsFull(int nHead) { RotateSlots(nHead, HeadRowSet::Full); }
void CBandEngineC1A::RotateInterleaveSlotsHalf(int nHead) { RotateSlots(nHead, HeadRowSet::Half); }
void CBandEngineC1A::RotateInterleaveSlotsValid(int nHead) { RotateSlots(nHead, HeadRowSet::Valid); }

// All heads share m_nPassPhase, and RotateRowPtrs reads it for each, so it may move on only after
// every head has made its shift; advancing in between would give the remaining heads another
// rotation.
void CBandEngineC1A::AdvancePassPhase() { m_nPassPhase = NextPassPhase(m_nPassPhase, m_nPassCount); }
void CBandEngineC1A::AdvanceInterleavePhase() { m_nPassPhase = NextPassPhase(m_nPassPhase, m_nPassCount); }
// clang-format on

void CBandEngineC1A::ApplyPlaneMaskHalf(int nHead)
{
    // This masks in one go with the plain Apply step, so it does not depend on an earlier call for
    // the head, as the second pass of the two-pass methods below does.
    MaskRows(*this, nHead, PlaneMaskRowsHalf(MaskColumn(m_nResIndex)), g_arrPlaneMaskAll, MaskStep::Apply);
}

void CBandEngineC1A::ApplyPlaneMaskValid(int nHead)
{
    MaskRows(*this, nHead, PlaneMaskRowsValid(MaskColumn(m_nResIndex)), g_arrPlaneMaskAll, MaskStep::Apply);
}

void CBandEngineC1A::MaskLayerRows100Mode2(int nHead, int nPass)
{
    MaskRows(*this, nHead, PlaneMaskRowsHalf(MaskColumn(m_nResIndex)), PassMaskTable(nPass), PassMaskStep(nPass));
}

void CBandEngineC1A::MaskLayerRows200Mode2(int nHead, int nPass)
{
    MaskRows(*this, nHead, PlaneMaskRowsValid(MaskColumn(m_nResIndex)), PassMaskTable(nPass), PassMaskStep(nPass));
}

void CBandEngineC1A::ApplyInterleaveMaskHalf(int nHead)
{
    // The interleave masks find their rows through InterleaveMaskColumn, not MaskColumn, and use
    // the odd table whatever the pass.
    MaskRows(*this, nHead, PlaneMaskRowsHalf(InterleaveMaskColumn(m_nResIndex)), g_arrPlaneMaskOdd, MaskStep::Apply);
}

void CBandEngineC1A::ApplyInterleaveMaskValid(int nHead)
{
    MaskRows(*this, nHead, PlaneMaskRowsValid(InterleaveMaskColumn(m_nResIndex)), g_arrPlaneMaskOdd, MaskStep::Apply);
}
