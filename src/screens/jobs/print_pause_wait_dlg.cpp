#include "screens/jobs/print_pause_wait_dlg.h"

#include "link/register_map.h"
#include "text/texts.h"

namespace {

constexpr int kPause = 1;

const DialogTemplateRegistrar kRegisterPrintPauseWait({
    .id = IDD_PRINT_PAUSE_WAIT_DLG,
    .captionText = kDynamicCaption,
    .cx = kWaitDialogWidth,
    .cy = kWaitDialogHeight,
    .swallowEnterEscape = true,
    .controls = {WaitText("Pause")},
});

} // namespace

CPrintPauseWaitDlg::CPrintPauseWaitDlg(CWnd*) : CWaitStepDlg(IDD_PRINT_PAUSE_WAIT_DLG)
{
}

void CPrintPauseWaitDlg::ShowMode()
{
    const bool bPause = m_nMode == kPause;
    SetWindowText((bPause ? g_strPrintPause : g_strPrintResume)[g_nLanguage]);
    SetDlgItemText(IDC_WAIT_STATUS, (bPause ? g_strPause : g_strResume)[g_nLanguage]);
}

void CPrintPauseWaitDlg::InitSteps()
{
    ShowMode();
}

void CPrintPauseWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        ShowMode();
        if (WriteStart(m_nMode == kPause ? REG_PRINT_PAUSE : REG_PRINT_RESUME) != TRANSACTION_REPLIED) {
            OnCancel();
            return;
        }
        m_nStep = m_nMode == kPause ? 10 : 20;
        break;
    case 10:
        // A failed read says nothing yet: read again.
        if (Protocol().ReadRegister(REG_PRINT_PAUSE_STATE, 4) == TRANSACTION_REPLIED && Machine().m_bPausedState == 1)
            OnOK();
        break;
    case 20:
        // The controller does not confirm a resume.
        OnOK();
        break;
    default: break;
    }
}
