/*
 * Supplies the base class with what it needs for a single write: a builder for the register block
 * and one-shot timing. The block is built through a function pointer rather than in the
 * constructor, so a changed setting is still picked up.
 */
#include "screens/machine/feed_remain_dist_wait_dlg.h"

#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterFeedRemainDistWait({
    .id = IDD_FEED_REMAIN_DIST_WAIT_DLG,
    .captionText = g_strWaitMediaRemainDistance,
    .controls = {WaitText(g_strWaitMediaRemainDistance)},
});

// The distance as the settings hold it when the step runs.
RegisterBlock RemainDistance(const CWaitActionDlg&)
{
    return BuildMediaRemainDistance(Host().MainSettings().m_nMediaRemainDistance);
}

const WaitAction kFeedRemainDist{
    .pfnStartBlock = RemainDistance,
    .timing = kOneShotTiming,
};

} // namespace

CFeedRemainDistWaitDlg::CFeedRemainDistWaitDlg(CWnd*) : CWaitActionDlg(IDD_FEED_REMAIN_DIST_WAIT_DLG, kFeedRemainDist)
{
}
