/*
 * Runs the belt from the first step until the operator presses STOP, whose handler leaves a flag
 * for the next step to act on. The control tab's manual motion flag follows the controller's
 * replies: set after an accepted run, cleared after an accepted stop.
 */
#include "screens/machine/belt_test2_dlg.h"

#include "screens/machine/belt_motion.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"

namespace {

constexpr UINT IDC_BELT_TEST2_STOP = 1655;

const WaitDialogRegistrar kRegisterBeltTest2({
    .id = IDD_BELT_TEST2_DLG,
    .captionText = g_strBeltTest,
    .controls = {PUSHBUTTON(g_strStop, IDC_BELT_TEST2_STOP, 40, 25, 80, 30)},
});

} // namespace

CBeltTest2Dlg::CBeltTest2Dlg(CWnd*) : CWaitStepDlg(IDD_BELT_TEST2_DLG)
{
}

const MessageMap* CBeltTest2Dlg::GetMessageMap() const
{
    static const MessageMap map = CWaitStepDlg::GetMessageMap()->With({
        ON_BN_CLICKED<&CBeltTest2Dlg::OnBnClickedStop>(IDC_BELT_TEST2_STOP),
    });
    return &map;
}

void CBeltTest2Dlg::InitSteps()
{
    // Step 0 does not look at this flag, so a STOP pressed before the first step is kept and
    // served on the second.
    m_bStopRequest = 0;
}

void CBeltTest2Dlg::OnBnClickedStop()
{
    m_bStopRequest = 1;
}

void CBeltTest2Dlg::RunStep()
{
    ControlTabValues& control = Host().ControlTab();
    if (m_nStep == 0) {
        // A refused start is not reported: the operator still ends the test with STOP.
        if (Protocol().WriteBlock(BeltRunBlock(m_nDirection, m_nSpeed)) == TRANSACTION_REPLIED)
            control.m_bManualMotionOn = 1;
        m_nStep = 1;
    } else if (m_bStopRequest == 1) {
        if (Protocol().WriteBlock(BeltStopBlock()) == TRANSACTION_REPLIED) {
            control.m_bManualMotionOn = 0;
            OnOK();
        } else {
            // The manual motion flag is left as it was, because the belt may still be moving.
            ReportFailedStop("Belt Test");
            OnCancel();
        }
    }
}
