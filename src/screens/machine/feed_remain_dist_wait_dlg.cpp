#include "screens/machine/feed_remain_dist_wait_dlg.h"

#include "link/gui_protocol.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterFeedRemainDistWait(
    WaitDialogTemplate(IDD_FEED_REMAIN_DIST_WAIT_DLG, "Wait... (Media Remain Distance)", false, IDC_WAIT_STATUS,
                       "Wait... (Media Remain Distance)"));

constexpr WaitStepTiming kOneShotTiming{.nStepTimer = 500, .nStepPeriod = 500};

} // namespace

CFeedRemainDistWaitDlg::CFeedRemainDistWaitDlg(CWnd*) : CWaitStepDlg(IDD_FEED_REMAIN_DIST_WAIT_DLG, kOneShotTiming)
{
}

void CFeedRemainDistWaitDlg::ApplyLanguage()
{
    SetWindowText(g_strWaitMediaRemainDistance[g_nLanguage]);
    SetDlgItemText(IDC_WAIT_STATUS, g_strWaitMediaRemainDistance[g_nLanguage]);
}

void CFeedRemainDistWaitDlg::RunStep()
{
    const RegisterBlock b = BuildMediaRemainDistance(Host().MainSettings().m_nMediaRemainDistance);
    if (Protocol().WriteRegister(b.wAddress, b.abyData, b.nLength) == 1)
        OnOK();
    else
        OnCancel();
}
