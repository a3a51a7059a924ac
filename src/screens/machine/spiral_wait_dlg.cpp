#include "screens/machine/spiral_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterSpiralWait(
    WaitDialogTemplate(IDD_SPIRAL_WAIT_DLG, "Wait... (Spiral)", true, IDC_WAIT_STATUS, "Wait... (Spiral)"));

const WaitAction kSpiral{
    .pszText = g_strWaitSpiral,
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
