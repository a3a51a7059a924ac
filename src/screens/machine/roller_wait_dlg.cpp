/*
 * Supplies the template and the action for the roller's wait dialog, while CWaitActionDlg does the
 * stepping.
 */
#include "screens/machine/roller_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterRollerWait({
    .id = IDD_ROLLER_WAIT_DLG,
    .captionText = g_strWaitRoller,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitRoller)},
});

// The lambda returns a reference, so the base class works on the link's own done field and not on
// a copy of it.
const WaitAction kRoller{
    .wStartRegister = REG_ROLLER_START,
    .wDoneRegister = REG_ROLLER_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetControlTabReplies().m_nRollerDone; },
    .pszSensorFault = g_strErrorRollerSensor,
    .bAbortCheck = false,
};

} // namespace

CRollerWaitDlg::CRollerWaitDlg(CWnd*) : CWaitActionDlg(IDD_ROLLER_WAIT_DLG, kRoller)
{
}
