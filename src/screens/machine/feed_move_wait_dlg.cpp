#include "screens/machine/feed_move_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterFeedMoveWait({
    .id = IDD_FEED_MOVE_WAIT_DLG,
    .captionText = g_strFeedMove,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText("Wait... (Move End)")},
});

// The feed keeps going through a machine fault; the operator has the close box.
const TwoPhaseMove kFeedMove{
    .pszMoveStart = g_strWaitFeedMoveStart,
    .pszMoveEnd = g_strWaitFeedMoveEnd,
    .wDone = REG_FEED_MOVE_DONE,
    .wStart2 = REG_FEED_MOVE2_START,
    .wDone2 = REG_FEED_MOVE2_DONE,
    .pfnDone = [](CGuiLinkHost& link) -> int& { return link.GetCalibrationTabReplies().m_nFeedMoveDone; },
    .pfnDone2 = [](CGuiLinkHost& link) -> int& { return link.GetCalibrationTabReplies().m_nFeedMove2Done; },
    .bAbortCheck = false,
};

// The manual feed always moves with the first compensation set, whatever a print would use.
constexpr int kManualFeedCompensationSet = 0;

} // namespace

CFeedMoveWaitDlg::CFeedMoveWaitDlg(CWnd*) : CTwoPhaseMoveDlg(IDD_FEED_MOVE_WAIT_DLG, kFeedMove)
{
}

void CFeedMoveWaitDlg::BeforeFirstPhase()
{
    Protocol().WriteBlock(BuildLinearFeedCompen(AppliedLinearFeedCompen(Host()), kManualFeedCompensationSet, true));
}

TransactionResult CFeedMoveWaitDlg::WriteFirstStart()
{
    return Protocol().WriteBlock(RegisterBlock(REG_FEED_MOVE_START, 4).Put32(0, m_nFeedDistance));
}
