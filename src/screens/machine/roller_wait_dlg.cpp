#include "screens/machine/roller_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterRollerWait(
    WaitDialogTemplate(IDD_ROLLER_WAIT_DLG, "Wait... (Roller)", true, IDC_WAIT_STATUS, "Wait... (Roller)"));

const WaitAction kRoller{
    .pszText = g_strWaitRoller,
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
