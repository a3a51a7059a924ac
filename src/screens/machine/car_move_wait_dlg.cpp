#include "screens/machine/car_move_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

// A close box: the move is awaited without limit.
const DialogTemplateRegistrar kRegisterCarMoveWait({
    .id = IDD_CAR_MOVE_WAIT_DLG,
    .captionText = g_strCarriageMove,
    .cx = kWaitDialogWidth,
    .cy = kWaitDialogHeight,
    .style = kConsoleFrame | WS_SYSMENU,
    .swallowEnterEscape = true,
    .controls = {WaitText("Wait... (Move End)")},
});

const TwoPhaseMove kCarriageMove{
    .pszMoveStart = g_strWaitCarriageMoveStart,
    .pszMoveEnd = g_strWaitCarriageMoveEnd,
    .wDone = REG_CARRIAGE_MOVE_DONE,
    .wStart2 = REG_CARRIAGE_MOVE2_START,
    .wDone2 = REG_CARRIAGE_MOVE2_DONE,
    .pfnDone = [](CGuiLinkHost& link) -> int& { return link.GetCalibrationTabReplies().m_nCarriageMoveDone; },
    .pfnDone2 = [](CGuiLinkHost& link) -> int& { return link.GetCalibrationTabReplies().m_nCarriageMove2Done; },
    .bAbortCheck = true,
};

} // namespace

CCarMoveWaitDlg::CCarMoveWaitDlg(CWnd*) : CTwoPhaseMoveDlg(IDD_CAR_MOVE_WAIT_DLG, kCarriageMove)
{
}

TransactionResult CCarMoveWaitDlg::WriteFirstStart()
{
    BYTE abyData[8] = {};
    const auto dwTarget = static_cast<DWORD>(m_nTargetPos);
    for (int k = 0; k < 4; ++k)
        abyData[k] = static_cast<BYTE>(dwTarget >> (8 * k));
    abyData[4] = static_cast<BYTE>(m_nMoveOption);
    return Protocol().WriteRegister(REG_CARRIAGE_MOVE_START, abyData, sizeof abyData);
}
