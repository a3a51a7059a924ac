/*
 * Supplies the template and the action for the spiral's wait dialog, while CWaitActionDlg does the
 * stepping.
 */
#include "screens/machine/spiral_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterSpiralWait({
    .id = IDD_SPIRAL_WAIT_DLG,
    .captionText = g_strWaitSpiral,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitSpiral)},
});

// The start and done registers and the done field must belong to the same movement, as the base
// class learns of the spiral only through this record.
const WaitAction kSpiral{
    .wStartRegister = REG_SPIRAL_START,
    .wDoneRegister = REG_SPIRAL_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetControlTabReplies().m_nSpiralDone; },
    .pszSensorFault = g_strErrorSpiralSensor,
    .bAbortCheck = false,
};

} // namespace

CSpiralWaitDlg::CSpiralWaitDlg(CWnd*) : CWaitActionDlg(IDD_SPIRAL_WAIT_DLG, kSpiral)
{
}
