/*
 * Pauses or resumes a print through the step machine of CWaitStepDlg. Step 0 writes the start
 * register of the mode; a pause then goes to step 10 and polls the controller, while a resume goes
 * to step 20 and ends with OK on the next call. The opener sets the mode before DoModal and
 * returns the dialog's result.
 */
#include "screens/jobs/print_pause_wait_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/host/screen_openers.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterPrintPauseWait({
    .id = IDD_PRINT_PAUSE_WAIT_DLG,
    .captionText = kDynamicCaption,
    .controls = {WaitText("Pause")},
});

constexpr int kStepAwaitPause = 10;
constexpr int kStepResumed = 20;

bool IsPause(int nMode)
{
    return nMode == 1;
}

const ScreenOpenerRegistrar kRegisterPrintPauseWaitOpener(kPrintPauseWaitOpener, [](int nMode) {
    CPrintPauseWaitDlg dlg;
    dlg.m_nMode = nMode;
    return dlg.DoModal();
});
} // namespace

CPrintPauseWaitDlg::CPrintPauseWaitDlg(CWnd*) : CWaitStepDlg(IDD_PRINT_PAUSE_WAIT_DLG)
{
}

void CPrintPauseWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    // Binds the status line to m_strStatus, so a new text appears with UpdateData(FALSE).
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

void CPrintPauseWaitDlg::ShowModeTexts()
{
    // The window caption is set directly, as it is not part of the data exchange.
    SetWindowText(IsPause(m_nMode) ? g_strPrintPause[g_nLanguage] : g_strPrintResume[g_nLanguage]);
    m_strStatus = IsPause(m_nMode) ? g_strPause[g_nLanguage] : g_strResume[g_nLanguage];
    UpdateData(FALSE);
}

void CPrintPauseWaitDlg::InitSteps()
{
    ShowModeTexts();
}

void CPrintPauseWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0: {
        ShowModeTexts();
        const bool bPause = IsPause(m_nMode);
        if (WriteStart(bPause ? REG_PRINT_PAUSE : REG_PRINT_RESUME) != TRANSACTION_REPLIED) {
            OnCancel();
            return;
        }
        // A resume is taken as done once its write is confirmed; no state is read back.
        m_nStep = bPause ? kStepAwaitPause : kStepResumed;
        UpdateData(FALSE);
        break;
    }
    case kStepAwaitPause:
        // A failed read says nothing: the next tick reads again.
        if (Protocol().ReadRegister(REG_PRINT_PAUSE_STATE, 4) == TRANSACTION_REPLIED
            && Link().GetMachineStatus().m_bPausedState == 1)
            OnOK();
        break;
    case kStepResumed: OnOK(); break;
    default: break;
    }
}
