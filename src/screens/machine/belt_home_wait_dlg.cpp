/*
 * Starts the belt's home run on the first step and polls for its end on later ones. The STOP
 * handler only raises a flag, which RunStep turns into a register write on its next call.
 */
#include "screens/machine/belt_home_wait_dlg.h"

#include "link/register_map.h"
#include "text/texts.h"

namespace {

// STOP reads the same in every language.
const WaitDialogRegistrar kRegisterBeltHomeWait({
    .id = IDD_BELT_HOME_WAIT_DLG,
    .captionText = g_strWaitBeltHome,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitBeltHome), PUSHBUTTON("STOP", IDC_BELT_HOME_STOP, 50, 46, 60, 18).Kept()},
});

} // namespace

CBeltHomeWaitDlg::CBeltHomeWaitDlg(CWnd*) : CWaitStepDlg(IDD_BELT_HOME_WAIT_DLG)
{
}

const MessageMap* CBeltHomeWaitDlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CBeltHomeWaitDlg::OnBnClickedStop>(IDC_BELT_HOME_STOP),
    });
    return &map;
}

void CBeltHomeWaitDlg::InitSteps()
{
    // STOP stays grey until the controller has replied to the start, so no stop can be asked for
    // before that.
    GetDlgItem(IDC_BELT_HOME_STOP)->EnableWindow(FALSE);
    m_bStopRequest = 0;
}

void CBeltHomeWaitDlg::OnBnClickedStop()
{
    m_bStopRequest = 1;
}

void CBeltHomeWaitDlg::RunStep()
{
    if (m_nStep == 0) {
        // Advanced before the write, so the start is sent once whatever the write returns.
        m_nStep = 1;
        if (WriteStart(REG_BELT_HOME_START) != TRANSACTION_REPLIED) {
            OnCancel();
            return;
        }
        GetDlgItem(IDC_BELT_HOME_STOP)->EnableWindow(TRUE);
        return;
    }
    if (m_nStep != 1)
        return;
    if (m_bStopRequest == 1) {
        m_bStopRequest = 0;
        if (WriteStart(REG_BELT_HOME_STOP) != TRANSACTION_REPLIED) {
            OnCancel();
            return;
        }
        // m_nStep stays 1, so the following steps go back to polling.
        GetDlgItem(IDC_BELT_HOME_STOP)->EnableWindow(FALSE);
        return;
    }
    if (AwaitDone(REG_BELT_HOME_DONE, Link().GetControlTabReplies().m_nBeltHomeDone, g_strErrorBeltHomeSensor)
        == DoneOutcome::Done)
        OnOK();
}
