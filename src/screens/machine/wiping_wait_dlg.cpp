#include "screens/machine/wiping_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterWipingWait(
    WaitDialogTemplate(IDD_WIPING_WAIT_DLG, "Wait... (Wiping)", true, IDC_WAIT_STATUS, "Wait... (Wiping)"));

const WaitAction kWiping{
    .pszText = g_strWaitWiping,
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
