/*
 * Registers the window shown while the belt is cleaned at power down, and gives the shared wait
 * action class the registers to write and poll; the dialog adds no steps of its own.
 */
#include "screens/machine/belt_clean_at_power_down_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterBeltCleanAtPowerDownWait({
    .id = IDD_BELT_CLEAN_AT_POWER_DOWN_WAIT_DLG,
    .captionText = g_strWaitBeltCleaningPowerDown,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitBeltCleaningPowerDown)},
});

// The value 2 means nothing for this action and is polled through; no fault check either.
const WaitAction kBeltCleanAtPowerDown{
    .wStartRegister = REG_BELT_CLEAN_POWER_DOWN_START,
    .wDoneRegister = REG_BELT_CLEAN_POWER_DOWN_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetSettingTabReplies().m_nBeltCleanPowerDownDone; },
    .pszSensorFault = nullptr,
    .bAbortCheck = false,
};

} // namespace

// The parent window is not passed on: the base receives only the template id and the action.
CBeltCleanAtPowerDownWaitDlg::CBeltCleanAtPowerDownWaitDlg(CWnd*)
    : CWaitActionDlg(IDD_BELT_CLEAN_AT_POWER_DOWN_WAIT_DLG, kBeltCleanAtPowerDown)
{
}
