#include "screens/machine/washing_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterWashingWait(
    WaitDialogTemplate(IDD_WASHING_WAIT_DLG, "Wait... (Washing)", true, IDC_WAIT_STATUS, "Wait... (Washing)"));

const WaitAction kWashing{
    .pszText = g_strWaitBeltCleaning,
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
