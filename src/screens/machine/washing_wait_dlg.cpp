/*
 * Belt cleaning as a table for CWaitActionDlg: start register, done register, the link member that
 * takes the done value and the text for a sensor fault, beside the dialog's template; the class
 * adds no steps of its own.
 */
#include "screens/machine/washing_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterWashingWait({
    .id = IDD_WASHING_WAIT_DLG,
    .captionText = g_strWaitBeltCleaning,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitBeltCleaning)},
});

const WaitAction kWashing{
    .wStartRegister = REG_WASHING_START,
    .wDoneRegister = REG_WASHING_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetControlTabReplies().m_nWashingDone; },
    .pszSensorFault = g_strErrorWashingSensor,
    .bAbortCheck = false,
};

} // namespace

CWashingWaitDlg::CWashingWaitDlg(CWnd*) : CWaitActionDlg(IDD_WASHING_WAIT_DLG, kWashing)
{
}
