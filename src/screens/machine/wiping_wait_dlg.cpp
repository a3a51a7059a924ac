/*
 * Head wiping as a table for CWaitActionDlg, built like the belt cleaning's but with a null
 * pszSensorFault, so no sensor fault text goes with this action; the class adds only its template
 * and this table.
 */
#include "screens/machine/wiping_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterWipingWait({
    .id = IDD_WIPING_WAIT_DLG,
    .captionText = g_strWaitWiping,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitWiping)},
});

const WaitAction kWiping{
    .wStartRegister = REG_WIPING_START,
    .wDoneRegister = REG_WIPING_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetControlTabReplies().m_nWipingDone; },
    .pszSensorFault = nullptr,
    .bAbortCheck = false,
};

} // namespace

CWipingWaitDlg::CWipingWaitDlg(CWnd*) : CWaitActionDlg(IDD_WIPING_WAIT_DLG, kWiping)
{
}
