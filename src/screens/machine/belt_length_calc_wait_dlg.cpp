#include "screens/machine/belt_length_calc_wait_dlg.h"

#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterBeltLengthCalcWait({
    .id = IDD_BELT_LENGTH_CALC_WAIT_DLG,
    .captionText = g_strWaitBeltLength,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitBeltLength)},
});

} // namespace

CBeltLengthCalcWaitDlg::CBeltLengthCalcWaitDlg(CWnd*) : CWaitStepDlg(IDD_BELT_LENGTH_CALC_WAIT_DLG)
{
}

void CBeltLengthCalcWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        m_nStep = 1;
        if (WriteStart(REG_BELT_LENGTH_START) != TRANSACTION_REPLIED)
            OnCancel();
        break;
    case 1:
        // After a sensor fault there is no measurement: the opener must not take the old one
        // for a new one.
        if (AwaitDone(REG_BELT_LENGTH_DONE, Link().GetCalibrationTabReplies().m_nBeltLengthDone,
                      g_strErrorBeltHomeSensor)
            == DoneOutcome::Done)
            m_nStep = 2;
        break;
    case 2:
        if (Protocol().ReadRegister(REG_BELT_LENGTH_RESULT, 4) == TRANSACTION_REPLIED)
            OnOK();
        else
            OnCancel();
        break;
    default: break;
    }
}
