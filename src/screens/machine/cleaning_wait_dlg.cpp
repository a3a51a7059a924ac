#include "screens/machine/cleaning_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

// No buttons; the close box ends the wait with Cancel when the controller never reports the
// end, which would otherwise hold the console for good. Nothing is written then.
const WaitDialogRegistrar kRegisterCleaningWait({
    .id = IDD_CLEANING_WAIT_DLG,
    .captionText = g_strWaitCleaning,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitCleaning)},
});

const WaitAction kCleaning{
    .wStartRegister = REG_CLEANING_START,
    .wDoneRegister = REG_CLEANING_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetControlTabReplies().m_nCleaningDone; },
    .pszSensorFault = nullptr,
    .bAbortCheck = true,
};

} // namespace

CCleaningWaitDlg::CCleaningWaitDlg(CWnd*) : CWaitActionDlg(IDD_CLEANING_WAIT_DLG, kCleaning)
{
}
