// Band engine B's band processors and pass operations: the rows this band prints are gathered
// into slot 0 (the first half, or the reserved rows from the band's last rows), masked with
// the complements of engine A's masks, packed per head in parallel and flushed; then the
// slots age and the cycle steps. Pass mode 2 writes every band as an even-dot and an odd-dot
// band of the same rows.

#include "print/engine/band_engine_c1b.h"

#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_slots.h"
#include "print/engine/rip_file.h"

namespace {

using HeadShift = void (CBandEngineC1B::*)(int);

// The first-half shifts by the column of the pass count (2, 3, 4, 6, 8).
constexpr HeadShift kHalf1Shifts[6] = {nullptr,
                                       &CBandEngineC1B::ShiftLinePtrs2Half1,
                                       &CBandEngineC1B::ShiftLinePtrs3Half1,
                                       &CBandEngineC1B::ShiftLinePtrs4Half1,
                                       &CBandEngineC1B::ShiftLinePtrs6Half1,
                                       &CBandEngineC1B::ShiftLinePtrs8Half1};

// The edge tables of a band: even rows take the first of the pair, odd rows the second.
constexpr int kEdgeTablesMode0 = 0;
constexpr int kEdgeTablesEvenDots = 2;
constexpr int kEdgeTablesOddDots = 4;

using E = CBandEngineC1B;

// 1 for the reserved rows of print mode 200, 0 for the first half.
int ReservedRows(const PrintJobSettings& job)
{
    return job.nPrintMode == 200 ? 1 : 0;
}

DWORD HalfOf(DWORD n)
{
    return n / 2 + (n & 1);
}

} // namespace

// The steps of one band of head blocks, by pass mode and, within it, for the first half
// (print mode 100) or the reserved rows (200).
struct CBandEngineC1B::BandSteps {
    void (CBandEngineC1B::*gather)(int); // null: the rows stay as gathered for the even dots
    void (CBandEngineC1B::*mask)(int);
    void (*pack)(CBandEngineC1B&, int);
    void (CBandEngineC1B::*rotate)(int); // null: the slots keep their rows
    void (CBandEngineC1B::*advance)();
    bool bOddDotsFollow; // pass mode 2: the same rows' odd dots are the next band
};

// The cycle of the band phase runs with the passes of every resolution, 300 dpi along in
// interleave 1 included: the reserved rows then print the seam rows of the band's phase, the
// ones whose other dots engine A's masked rows print, so no seam dot is printed twice or never.
void CBandEngineC1B::StepBandPhase()
{
    ++m_nBandCount;
    m_nBandPhase = m_nBandCount - 1;
    if (m_nBandCount >= m_nMaxPass)
        m_nBandCount = 0;
}

void CBandEngineC1B::RunBand(const BandSteps& s, int nBandLines)
{
    if (s.gather)
        StepBandPhase();
    SetBandStart(nBandLines);
    m_nHalfRowBytes = HalfOf(m_nRowBytes);
    if (s.gather)
        for (int h = 0; h < kHeadCount; ++h)
            (this->*s.gather)(h);
    RunHeadTasks(s.pack, s.mask);
    if (m_nDoubleStrike == 3)
        m_bExtraBand = 1;
    FlushBand();
    if (s.bOddDotsFollow) {
        m_bExtraBand2 = 1;
        return;
    }
    if (s.rotate)
        for (int h = 0; h < kHeadCount; ++h)
            (this->*s.rotate)(h);
    (this->*s.advance)();
}

int CBandEngineC1B::ProcessBandMode0()
{
    static constexpr BandSteps kSteps[2] = {
        {&E::GatherRowsHalf1Mode0, &E::ApplyLayerMaskHalfMode0, C1BMode0PackHeadTask1, &E::RotateSlotsHalfMode0,
         &E::AdvanceBandCycleMode0, false},
        {&E::GatherReservedRowsOfPhase, &E::ApplyLayerMaskReservedMode0, C1BMode0PackHeadTask2, nullptr,
         &E::AdvanceBandCycleMode0, false},
    };
    RunBand(kSteps[ReservedRows(*m_pJob)], m_nBandWidth);
    return 0;
}

int CBandEngineC1B::ProcessBandMode1()
{
    static constexpr BandSteps kSteps[2] = {
        {&E::GatherRowsHalf1Mode1, &E::ApplyLayerMaskHalfMode1, C1BMode1PackHeadTask1, &E::RotateSlotsHalfMode1,
         &E::AdvanceBandCycleMode1, false},
        {&E::GatherReservedRowsOfPhase, &E::ApplyLayerMaskReservedMode1, C1BMode1PackHeadTask2, nullptr,
         &E::AdvanceBandCycleMode1, false},
    };
    RunBand(kSteps[ReservedRows(*m_pJob)], m_nHalfBandWidth);
    return 0;
}

// The even dots of the band; the odd dots follow on the next call.
int CBandEngineC1B::ProcessBandMode2()
{
    static constexpr BandSteps kSteps[2] = {
        {&E::GatherRowsHalf1Mode0, &E::MaskEvenDotsHalf, C1BMode2PackHeadTask3, nullptr, nullptr, true},
        {&E::GatherReservedRowsOfPhase, &E::MaskEvenDotsReserved, C1BMode2PackHeadTask4, nullptr, nullptr, true},
    };
    RunBand(kSteps[ReservedRows(*m_pJob)], m_nHalfBandWidth);
    return 0;
}

// The same gathered rows, their odd dots; then the band moves on.
void CBandEngineC1B::RunOddDotBandMode2()
{
    static constexpr BandSteps kSteps[2] = {
        {nullptr, &E::MaskOddDotsHalf, C1BMode2PackHeadTask1, &E::RotateSlotsHalfMode0, &E::AdvanceBandCycleMode0,
         false},
        {nullptr, &E::MaskOddDotsReserved, C1BMode2PackHeadTask2, nullptr, &E::AdvanceBandCycleMode0, false},
    };
    m_bExtraBand2 = 0;
    RunBand(kSteps[ReservedRows(*m_pJob)], m_nHalfBandWidth);
}

// ---- the pass operations: one rule each, whatever the pass mode ----

void CBandEngineC1B::GatherFirstHalf(int nHead)
{
    const int c = PassColumn(m_nMaxPass);
    if (c < 1 || c > 5)
        return;
    (this->*kHalf1Shifts[c])(nHead);
    GatherPassRows(m_pLineDataBuf, nHead, m_nMaxPass, PassRowsOf(HeadRowSet::FirstHalf, m_nMaxPass));
}

// clang-format off
void CBandEngineC1B::GatherRowsHalf1Mode0(int nHead) { GatherFirstHalf(nHead); }
void CBandEngineC1B::GatherRowsHalf1Mode1(int nHead) { GatherFirstHalf(nHead); }
// clang-format on

void CBandEngineC1B::GatherReservedRowsMode0(int nHead, int nPhase)
{
    const int k = PassColumn(m_nMaxPass);
    if (k >= 0)
        GatherReservedRows(m_pLineDataBuf, nHead, m_nMaxPass, g_nozzleValid[7 + k], g_nozzleValid[k], nPhase);
}

// clang-format off
void CBandEngineC1B::GatherReservedRowsMode1(int nHead, int nPhase) { GatherReservedRowsMode0(nHead, nPhase); }
void CBandEngineC1B::GatherReservedRowsOfPhase(int nHead) { GatherReservedRowsMode0(nHead, m_nBandPhase); }
// clang-format on

void CBandEngineC1B::RotateSlotsHalfMode0(int nHead)
{
    RotatePassSlots(m_pLineDataBuf, nHead, m_nMaxPass, PassRowsOf(HeadRowSet::FirstHalf, m_nMaxPass));
}

void CBandEngineC1B::RotateSlotsHalfMode1(int nHead)
{
    RotateSlotsHalfMode0(nHead);
}

// clang-format off
void CBandEngineC1B::AdvanceBandCycleMode0() { m_nBandCycle = NextPassPhase(m_nBandCycle, m_nMaxPass); }
void CBandEngineC1B::AdvanceBandCycleMode1() { m_nBandCycle = NextPassPhase(m_nBandCycle, m_nMaxPass); }
// clang-format on

// The rows from row 0: the first half's usable rows for the passes, or the reserved rows;
// the edge masks when m_bLayerMaskC is set, else the plane mask when a layer mask is.
void CBandEngineC1B::MaskRows(int nHead, bool bReserved, const PlaneMaskTable& plane, int nEdgeTable, MaskStep step)
{
    const PrintJobSettings& job = *m_pJob;
    const int c = job.nPassMode == 1 ? InterleaveMaskColumn(m_nResIndex) : MaskColumn(m_nResIndex);
    const MaskRowRange range{0, bReserved ? g_nozzleValid[7 + c] : g_nozzleHalf[c]};
    if (job.bLayerMaskC) {
        PrepareMaskRows(m_pLineDataBuf, m_pLineDataStr[nHead], nHead, range, m_nRowBytes, step);
        ApplyEdgeMaskRows(m_pLineDataBuf, nHead, range, m_nRowBytes, g_arrEdgeMask[nEdgeTable].data(),
                          g_arrEdgeMask[nEdgeTable + 1].data());
    } else if (job.bLayerMaskA || job.bLayerMaskB) {
        PrepareMaskRows(m_pLineDataBuf, m_pLineDataStr[nHead], nHead, range, m_nRowBytes, step);
        ApplyPlaneMaskRows(m_pLineDataBuf, nHead, range, m_nRowBytes, plane);
    }
}

void CBandEngineC1B::ApplyLayerMaskHalfMode0(int nHead)
{
    MaskRows(nHead, false, g_arrPlaneMaskAllInv, kEdgeTablesMode0, MaskStep::Apply);
}

void CBandEngineC1B::ApplyLayerMaskReservedMode0(int nHead)
{
    MaskRows(nHead, true, g_arrPlaneMaskAllInv, kEdgeTablesMode0, MaskStep::Apply);
}

void CBandEngineC1B::ApplyLayerMaskHalfMode1(int nHead)
{
    MaskRows(nHead, false, g_arrPlaneMaskOddInv, kEdgeTablesOddDots, MaskStep::Apply);
}

void CBandEngineC1B::ApplyLayerMaskReservedMode1(int nHead)
{
    MaskRows(nHead, true, g_arrPlaneMaskOddInv, kEdgeTablesOddDots, MaskStep::Apply);
}

// Each band of the pair masks the rows as read: the first keeps them, the second starts from them.
void CBandEngineC1B::ApplyLayerMaskHalfMode2(int nHead, bool bSecond)
{
    MaskRows(nHead, false, bSecond ? g_arrPlaneMaskOddInv : g_arrPlaneMaskEvenInv,
             bSecond ? kEdgeTablesOddDots : kEdgeTablesEvenDots,
             bSecond ? MaskStep::RestoreAndApply : MaskStep::SaveAndApply);
}

void CBandEngineC1B::ApplyLayerMaskReservedMode2(int nHead, bool bSecond)
{
    MaskRows(nHead, true, bSecond ? g_arrPlaneMaskOddInv : g_arrPlaneMaskEvenInv,
             bSecond ? kEdgeTablesOddDots : kEdgeTablesEvenDots,
             bSecond ? MaskStep::RestoreAndApply : MaskStep::SaveAndApply);
}

// clang-format off
void CBandEngineC1B::MaskEvenDotsHalf(int nHead) { ApplyLayerMaskHalfMode2(nHead, false); }
void CBandEngineC1B::MaskEvenDotsReserved(int nHead) { ApplyLayerMaskReservedMode2(nHead, false); }
void CBandEngineC1B::MaskOddDotsHalf(int nHead) { ApplyLayerMaskHalfMode2(nHead, true); }
void CBandEngineC1B::MaskOddDotsReserved(int nHead) { ApplyLayerMaskReservedMode2(nHead, true); }
// clang-format on

// The pack tasks: one packer call for their head each.
// clang-format off
void C1BMode0PackHeadTask1(CBandEngineC1B& e, int h) { e.PackHead(&CNozzleDataPacker::PackAllColumnsRows0To1279, h); }
void C1BMode0PackHeadTask2(CBandEngineC1B& e, int h) { e.PackHead(&CNozzleDataPacker::PackAllColumnsRows0To95, h); }
void C1BMode1PackHeadTask1(CBandEngineC1B& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows0To1279, h); }
void C1BMode1PackHeadTask2(CBandEngineC1B& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows0To95, h); }
void C1BMode2PackHeadTask1(CBandEngineC1B& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows0To1279, h); }
void C1BMode2PackHeadTask2(CBandEngineC1B& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows0To95, h); }
void C1BMode2PackHeadTask3(CBandEngineC1B& e, int h) { e.PackHead(&CNozzleDataPacker::PackEvenColumnsRows0To1279, h); }
void C1BMode2PackHeadTask4(CBandEngineC1B& e, int h) { e.PackHead(&CNozzleDataPacker::PackEvenColumnsRows0To95, h); }
// clang-format on
