#include "screens/machine/feed_remain_dist_wait_dlg.h"

#include "link/gui_protocol.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterFeedRemainDistWait({
    .id = IDD_FEED_REMAIN_DIST_WAIT_DLG,
    .captionText = g_strWaitMediaRemainDistance,
    .controls = {WaitText(g_strWaitMediaRemainDistance)},
});

} // namespace

CFeedRemainDistWaitDlg::CFeedRemainDistWaitDlg(CWnd*) : CWaitStepDlg(IDD_FEED_REMAIN_DIST_WAIT_DLG, kOneShotTiming)
{
}

void CFeedRemainDistWaitDlg::RunStep()
{
    if (Protocol().WriteBlock(BuildMediaRemainDistance(Host().MainSettings().m_nMediaRemainDistance))
        == TRANSACTION_REPLIED)
        OnOK();
    else
        OnCancel();
}
