/*
 * Commands the home cover to open and waits until its closed input drops out. Step 0 reads the
 * inputs, sends the command and starts the time-out; the opening step then polls until the input
 * is clear or the time-out cancels the dialog.
 */
#include "screens/head/home_cover_dlg.h"

#include "link/parameter_blocks.h"
#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHomeCover({
    .id = IDD_HOME_COVER_DLG,
    .captionText = g_strHomeCover,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText("Wait...")},
});

constexpr int kStepOpening = 10;
constexpr int kStepTimedOut = -1;
// Bit 22 (0x400000) of the input word: set while the cover is closed, clear once it has opened.
constexpr ULONGLONG kCoverClosedInput = 1ULL << 22;

} // namespace

CHomeCoverDlg::CHomeCoverDlg(CWnd*) : CWaitStepDlg(IDD_HOME_COVER_DLG)
{
}

void CHomeCoverDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

void CHomeCoverDlg::InitSteps()
{
    m_strStatus = g_strWait[g_nLanguage];
    UpdateData(FALSE);
}

void CHomeCoverDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        // The open command is sent only after the digital inputs were read successfully.
        if (!ReadOrCancel(REG_DIGITAL_INPUTS, 4))
            break;
        m_strStatus = g_strWaitHomeCoverOpening[g_nLanguage];
        // The time allowed for the cover counts from the accepted command.
        if (WriteOrCancel(BuildHomeCoverOpen())) {
            SetTimer(TIMER_HOME_COVER_TIMEOUT, TIMER_HOME_COVER_TIMEOUT_PERIOD);
            m_nStep = kStepOpening;
        }
        UpdateData(FALSE);
        break;
    case kStepOpening:
        // The time-out may fire while the read waits; it has then ended the dialog.
        if (ReadOrCancel(REG_HOME_COVER_STATE, 8) && m_nStep == kStepOpening
            && (Machine().m_dwDiInputs2 & kCoverClosedInput) == 0) {
            KillTimer(TIMER_HOME_COVER_TIMEOUT);
            OnOK();
        }
        break;
    default: break;
    }
}

void CHomeCoverDlg::OnTimer(UINT_PTR nIDEvent)
{
    // The step timers belong to the base class and must be passed on, or RunStep would no longer
    // be driven.
    if (nIDEvent != TIMER_HOME_COVER_TIMEOUT) {
        CWaitStepDlg::OnTimer(nIDEvent);
        return;
    }
    // Timers repeat until killed, and the message box below runs a message loop in which they
    // could fire again.
    KillTimer(TIMER_HOME_COVER_TIMEOUT);
    KillTimer(TIMER_STEP);
    KillTimer(TIMER_STEP_RETRY);
    // Matches no case in RunStep, and tells a poll still waiting in its read that the dialog has
    // already ended.
    m_nStep = kStepTimedOut;
    // A cover that did not open is a failure, whatever follows the message.
    OnCancel();
    AfxMessageBox(g_strHomeCoverOperationTimeoutError[g_nLanguage], MB_OK);
}

void CHomeCoverDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    // Covers a dialog closed while the cover was still opening; killing a timer that has already
    // stopped does no harm.
    KillTimer(TIMER_HOME_COVER_TIMEOUT);
}
