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

// After a sensor fault there is no measurement: the opener must not take the old one for a
// new one.
const WaitAction kBeltLengthCalc{
    .wStartRegister = REG_BELT_LENGTH_START,
    .wDoneRegister = REG_BELT_LENGTH_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetCalibrationTabReplies().m_nBeltLengthDone; },
    .pszSensorFault = g_strErrorBeltHomeSensor,
    .wResultRegister = REG_BELT_LENGTH_RESULT,
};

} // namespace

CBeltLengthCalcWaitDlg::CBeltLengthCalcWaitDlg(CWnd*) : CWaitActionDlg(IDD_BELT_LENGTH_CALC_WAIT_DLG, kBeltLengthCalc)
{
}
