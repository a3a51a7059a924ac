/*
 * Supplies the registers, texts and first start block for a carriage move, while CTwoPhaseMoveDlg
 * runs the two phases.
 */
#include "screens/machine/car_move_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

// A close box: the move is awaited without limit.
const WaitDialogRegistrar kRegisterCarMoveWait({
    .id = IDD_CAR_MOVE_WAIT_DLG,
    .captionText = g_strCarriageMove,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText("Wait... (Move End)")},
});

// There is no first start register here, because that write carries data and comes from
// WriteFirstStart. The lambdas return references, so the base class gets the link's own reply
// fields.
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
    // The target fills offsets 0 to 3 and the option offset 4, so an option of 258 goes out as 2.
    return Protocol().WriteBlock(
        RegisterBlock(REG_CARRIAGE_MOVE_START, 8).Put32(0, m_nTargetPos).Put8(4, m_nMoveOption));
}
