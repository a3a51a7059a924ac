/*
 * Sends the settings blocks one after another while a wait text is shown, then closes with a
 * result that sums up all the replies. The settings must already be applied in the host, since the
 * blocks are built from there and not from a page's edit values.
 */
#include "screens/settings/setting_apply_wait_dlg.h"

#include "platform/message_box.h"
#include "screens/host/screen_host.h"
#include "screens/settings/setting_apply_blocks.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterSettingApplyWait({
    .id = IDD_SETTING_APPLY_WAIT_DLG,
    .captionText = g_strWaitSettingApply,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitSettingApply)},
});

} // namespace

CSettingApplyWaitDlg::CSettingApplyWaitDlg(CWnd*) : CWaitStepDlg(IDD_SETTING_APPLY_WAIT_DLG)
{
}

void CSettingApplyWaitDlg::RunStep()
{
    // Every block is written even after a refused one, so the controller gets all it can.
    bool bAllTaken = true;
    for (const RegisterBlock& b : SettingApplyBlocks(Host())) {
        // Anything but a reply counts as a refusal and brings up its own message box, so two
        // refused blocks show two messages before the dialog ends with OnCancel.
        if (Protocol().WriteBlock(b) != TRANSACTION_REPLIED) {
            AfxMessageBox(g_strPleaseRetrySetting[g_nLanguage], MB_OK);
            bAllTaken = false;
        }
    }
    if (bAllTaken)
        OnOK();
    else
        OnCancel();
}
