/*
 * Polls the home check state once per step and ends with OK when it is complete or an error
 * display is open. Each pass first refreshes the status line from the alarm word, so the operator
 * sees a sensor alarm while the wait goes on.
 */
#include "screens/head/home_check_dlg.h"

#include "link/alarm_bits.h"
#include "link/link_messages.h"
#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

// A close box: the check is awaited without limit, and the operator may stop waiting.
const WaitDialogRegistrar kRegisterHomeCheck({
    .id = IDD_HOME_CHECK_DLG,
    .captionText = g_strHomeCheck_2,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitHomeCheck, IDC_HOME_CHECK_TEXT),
                 CTEXT("", IDC_WAIT_STATUS, 0, 46, kWaitDialogWidth, 16).Dynamic()},
});

constexpr ULONGLONG kHomeSensorAlarm = AlarmMask(AlarmBit::HomeSensor);
constexpr int kAxisHomed = 2;

bool HomeCheckComplete(const int (&anState)[3])
{
    // The first two values must be exactly 2, while the third may be anything but 0: 2, 2, 1 is
    // complete, 2, 1, 1 is not.
    return anState[0] == kAxisHomed && anState[1] == kAxisHomed && anState[2] != 0;
}

} // namespace

CHomeCheckDlg::CHomeCheckDlg(CWnd*) : CWaitStepDlg(IDD_HOME_CHECK_DLG)
{
}

void CHomeCheckDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

void CHomeCheckDlg::InitSteps()
{
    m_strStatus.Empty();
    UpdateData(FALSE);
}

void CHomeCheckDlg::RunStep()
{
    const CMachineStatus& machine = Machine();
    // Tested before the read, so an open error display ends the wait without another transaction.
    if (machine.m_bErrorDlgOpen) {
        OnOK();
        return;
    }
    // Set anew at each step, so the message disappears once the alarm bit clears.
    m_strStatus = (machine.m_ErrorWord & kHomeSensorAlarm) != 0 ? g_strHomeSensorError[g_nLanguage] : "";
    UpdateData(FALSE);
    // A failed read is tried again at the next tick.
    if (Protocol().ReadRegister(REG_HOME_CHECK_STATE, 4) == TRANSACTION_REPLIED
        && HomeCheckComplete(Link().GetCalibrationTabReplies().m_nHomeCheckState))
        OnOK();
}

void CHomeCheckDlg::OnDestroy()
{
    CWaitStepDlg::OnDestroy();
    // Posted from OnDestroy because a normal end and the close box both pass through it.
    Link().PostLinkMessage(WM_LINK_CONNECTED, 0, 0);
}
