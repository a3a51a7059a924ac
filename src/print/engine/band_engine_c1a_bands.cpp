// Band engine A's band processors: gather the rows this band prints into slot 0, mask them
// in the two-layer modes, pack every head in parallel, flush the band pass, age the slots
// and step the phase. Pass mode 2 prints each band in two passes over the same rows.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/print_output.h"
#include "print/engine/rip_file.h"

#include "platform/parallel.h"

namespace {

using HeadTask = void (*)(CBandEngineC1A&, int);
using HeadOperation = CBandEngineC1A::HeadOperation;
using PassMaskOperation = CBandEngineC1A::PassMaskOperation;

// By print mode 0, 100, 200.
constexpr HeadTask kMode0PackTasks[3] = {C1AMode0PackHeadTask1, C1AMode0PackHeadTask3, C1AMode0PackHeadTask4};
constexpr HeadTask kMode1PackTasks[3] = {C1AMode1PackHeadTask1, C1AMode1PackHeadTask2, C1AMode1PackHeadTask3};
constexpr HeadTask kMode2FirstPassTasks[3] = {C1AMode2PackHeadTask4, C1AMode2PackHeadTask5, C1AMode2PackHeadTask6};
constexpr HeadTask kMode2SecondPassTasks[3] = {C1AMode2PackHeadTask1, C1AMode2PackHeadTask2, C1AMode2PackHeadTask3};

constexpr HeadOperation kPassGathers[3]
    = {&CBandEngineC1A::GatherPassRowsFull, &CBandEngineC1A::GatherPassRowsHalf, &CBandEngineC1A::GatherPassRowsValid};
constexpr HeadOperation kPassRotations[3] = {&CBandEngineC1A::RotatePassSlotsFull, &CBandEngineC1A::RotatePassSlotsHalf,
                                             &CBandEngineC1A::RotatePassSlotsValid};
constexpr HeadOperation kPlaneMasks[3]
    = {nullptr, &CBandEngineC1A::ApplyPlaneMaskHalf, &CBandEngineC1A::ApplyPlaneMaskValid};
constexpr PassMaskOperation kPassMasks[3]
    = {nullptr, &CBandEngineC1A::MaskLayerRows100Mode2, &CBandEngineC1A::MaskLayerRows200Mode2};
constexpr HeadOperation kInterleaveGathers[3]
    = {&CBandEngineC1A::GatherInterleaveRowsFull, &CBandEngineC1A::GatherInterleaveRowsHalf,
       &CBandEngineC1A::GatherInterleaveRowsValid};
constexpr HeadOperation kInterleaveRotations[3]
    = {&CBandEngineC1A::RotateInterleaveSlotsFull, &CBandEngineC1A::RotateInterleaveSlotsHalf,
       &CBandEngineC1A::RotateInterleaveSlotsValid};
constexpr HeadOperation kInterleaveMasks[3]
    = {nullptr, &CBandEngineC1A::ApplyInterleaveMaskHalf, &CBandEngineC1A::ApplyInterleaveMaskValid};

} // namespace

void CBandEngineC1A::SetBandStart(int nBandLines)
{
    // This band's flush follows in the same call and replaces the band engine B has not
    // taken: no one asks for the old one's arrangement in between.
    m_arrangementDue = {};
    SetBandStarts(m_pNotArrBuf, m_pNotArrPos, nBandLines, m_nResIndex, m_pJob->nPassMode);
}

// Each head's mask, when the step has one, and then its packer, in one task: both touch that
// head's rows only.
void CBandEngineC1A::RunHeadTasks(void (*task)(CBandEngineC1A&, int), HeadOperation mask)
{
    concurrency::parallel_for(0, kHeadCount, [this, task, mask](int h) {
        if (mask && h < HeadCount())
            (this->*mask)(h);
        task(*this, h);
    });
}

void CBandEngineC1A::RunHeadTasks(void (*task)(CBandEngineC1A&, int), PassMaskOperation mask, int nPass)
{
    concurrency::parallel_for(0, kHeadCount, [this, task, mask, nPass](int h) {
        if (mask && h < HeadCount())
            (this->*mask)(h, nPass);
        task(*this, h);
    });
}

void CBandEngineC1A::PackHead(HeadPackerMember packer, int nHead)
{
    (g_nozzleDataPacker.*packer)(reinterpret_cast<DWORD*>(m_pNotArrPos[nHead]), nHead, m_nRowBytes, m_pLineDataBuf);
}

int CBandEngineC1A::ProcessBandMode0()
{
    const int nRow = m_pJob->PrintModeRow();
    SetBandStart(m_nBandLines);
    for (int h = 0; h < kHeadCount; ++h)
        (this->*kPassGathers[nRow])(h);
    RunHeadTasks(kMode0PackTasks[nRow], kPlaneMasks[nRow]);
    if (m_nDoubleStrike == 3)
        m_bRepeatPassPending = 1;
    FlushBand();
    for (int h = 0; h < kHeadCount; ++h)
        (this->*kPassRotations[nRow])(h);
    AdvancePassPhase();
    return 0;
}

int CBandEngineC1A::ProcessBandMode2()
{
    const int nRow = m_pJob->PrintModeRow();
    SetBandStart(m_nHalfBandLines);
    for (int h = 0; h < kHeadCount; ++h)
        (this->*kPassGathers[nRow])(h);
    RunHeadTasks(kMode2FirstPassTasks[nRow], kPassMasks[nRow], 0);
    FlushBand();
    if (m_nDoubleStrike == 3)
        m_bRepeatPassPending = 1;
    m_bSecondPassPending = 1;
    return 0;
}

// The same gathered rows, their other pixels; then the band moves on.
void CBandEngineC1A::RunSecondPassMode2()
{
    const int nRow = m_pJob->PrintModeRow();
    m_bSecondPassPending = 0;
    SetBandStart(m_nHalfBandLines);
    RunHeadTasks(kMode2SecondPassTasks[nRow], kPassMasks[nRow], 1);
    FlushBand();
    if (m_nDoubleStrike == 3)
        m_bRepeatPassPending = 1;
    for (int h = 0; h < kHeadCount; ++h)
        (this->*kPassRotations[nRow])(h);
    AdvancePassPhase();
}

int CBandEngineC1A::ProcessBandMode1()
{
    const int nRow = m_pJob->PrintModeRow();
    SetBandStart(m_nHalfBandLines);
    for (int h = 0; h < kHeadCount; ++h)
        (this->*kInterleaveGathers[nRow])(h);
    RunHeadTasks(kMode1PackTasks[nRow], kInterleaveMasks[nRow]);
    FlushBand();
    if (m_nDoubleStrike == 3)
        m_bRepeatPassPending = 1;
    for (int h = 0; h < kHeadCount; ++h)
        (this->*kInterleaveRotations[nRow])(h);
    AdvanceInterleavePhase();
    return 0;
}

// The pack tasks: one packer call for their head each.
// clang-format off
void C1AMode0PackHeadTask1(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackAllColumnsRows0To2557, h); }
void C1AMode0PackHeadTask3(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackAllColumnsRows1262To2557, h); }
void C1AMode0PackHeadTask4(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackAllColumnsRows96To2557, h); }
void C1AMode1PackHeadTask1(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows0To2557, h); }
void C1AMode1PackHeadTask2(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows1262To2557, h); }
void C1AMode1PackHeadTask3(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows96To2557, h); }
void C1AMode2PackHeadTask1(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows0To2557, h); }
void C1AMode2PackHeadTask2(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows1262To2557, h); }
void C1AMode2PackHeadTask3(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackOddColumnsRows96To2557, h); }
void C1AMode2PackHeadTask4(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackEvenColumnsRows0To2557, h); }
void C1AMode2PackHeadTask5(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackEvenColumnsRows1262To2557, h); }
void C1AMode2PackHeadTask6(CBandEngineC1A& e, int h) { e.PackHead(&CNozzleDataPacker::PackEvenColumnsRows0To2557, h); }
// clang-format on
