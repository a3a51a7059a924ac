/*
 * Drives the abort of a print as a small state machine: InitSteps picks the first step and each
 * RunStep call does the work of the current one. The steps run from -10 (pause) through -9 (await
 * the pause) and 0 (abort) to 10 (await the end). The opener fills in both options before DoModal
 * and hands the dialog's result back.
 */
#include "screens/jobs/print_cancel_wait_dlg.h"

#include "link/register_map.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "screens/host/screen_openers.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterPrintCancelWait({
    .id = IDD_PRINT_CANCEL_WAIT_DLG,
    .captionText = g_strWaitPrintCancel,
    .controls = {WaitText(g_strWaitPrintCancel)},
});

constexpr int kStepPause = -10;
constexpr int kStepAwaitPause = -9;
constexpr int kStepAbort = 0;
constexpr int kStepAwaitEnd = 10;
constexpr int kPrintEndedByte = 2;

const ScreenOpenerRegistrar kRegisterPrintCancelWaitOpener(kPrintCancelWaitOpener, [](int bPauseFirst, int nAbortMode) {
    CPrintCancelWaitDlg dlg;
    dlg.m_bPauseFirst = bPauseFirst;
    dlg.m_nAbortMode = nAbortMode;
    return dlg.DoModal();
});
} // namespace

CPrintCancelWaitDlg::CPrintCancelWaitDlg(CWnd*) : CWaitStepDlg(IDD_PRINT_CANCEL_WAIT_DLG)
{
}

void CPrintCancelWaitDlg::InitSteps()
{
    // Any value but 1 skips both pause steps and starts at the abort.
    m_nStep = m_bPauseFirst == 1 ? kStepPause : kStepAbort;
}

void CPrintCancelWaitDlg::StopResends()
{
    g_calibrationTabPattern.m_nCalibPrintState = 0;
    g_printOutput.m_bResendRequest = 0;
}

void CPrintCancelWaitDlg::RunStep()
{
    switch (m_nStep) {
    case kStepPause:
        if (WriteStart(REG_PRINT_PAUSE) != TRANSACTION_REPLIED) {
            OnCancel();
            return;
        }
        m_nStep = kStepAwaitPause;
        break;
    case kStepAwaitPause:
        // A failed read is not an error here: the step stays and the next call reads again.
        if (Protocol().ReadRegister(REG_PRINT_PAUSE_STATE, 4) == TRANSACTION_REPLIED
            && Link().GetMachineStatus().m_bPausedState == 1)
            m_nStep = kStepAbort;
        break;
    case kStepAbort:
        StopResends();
        g_printOutput.RequestDmaStop();
        if (Protocol().WriteBlock(RegisterBlock(REG_PRINT_ABORT, 4).Put8(0, 1).Put8(1, m_nAbortMode))
            != TRANSACTION_REPLIED) {
            OnCancel();
            return;
        }
        m_nStep = kStepAwaitEnd;
        break;
    case kStepAwaitEnd:
        // Cleared again on each poll, so a re-send requested since the last one does not survive
        // the wait.
        StopResends();
        if (Protocol().ReadRegister(REG_PRINT_STATE, 8) != TRANSACTION_REPLIED) {
            OnCancel();
            return;
        }
        // The status is looked at after a confirmed read, so it is not a leftover from before the
        // wait.
        if (Link().GetMachineStatus().m_PrintState[kPrintEndedByte] == 1)
            OnOK();
        break;
    default: break;
    }
}
