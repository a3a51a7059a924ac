#include "screens/machine/feed_move_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterFeedMoveWait(
    WaitDialogTemplate(IDD_FEED_MOVE_WAIT_DLG, "Feed Move", true, IDC_WAIT_STATUS, "Wait... (Move End)"));

// The feed keeps going through a machine fault; the operator has the close box.
const TwoPhaseMove kFeedMove{
    .pszCaption = g_strFeedMove,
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
    const RegisterBlock b =
        BuildLinearFeedCompen(AppliedLinearFeedCompen(Host()), kManualFeedCompensationSet, true);
    Protocol().WriteRegister(b.wAddress, b.abyData, b.nLength);
}

int CFeedMoveWaitDlg::WriteFirstStart()
{
    BYTE abyData[4] = {};
    const auto dwDistance = static_cast<DWORD>(m_nFeedDistance);
    for (int k = 0; k < 4; ++k)
        abyData[k] = static_cast<BYTE>(dwDistance >> (8 * k));
    return Protocol().WriteRegister(REG_FEED_MOVE_START, abyData, sizeof abyData);
}
