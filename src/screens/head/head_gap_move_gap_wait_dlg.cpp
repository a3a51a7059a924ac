/*
 * Starts a head move by m_nGapDelta and waits on its done register. The opener sets the difference
 * before DoModal, since MoveGapStart builds the block from it; going from 2.0 to 2.5 mm is a
 * difference of 5.
 */
#include "screens/head/head_gap_move_gap_wait_dlg.h"

#include "link/parameter_blocks.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGapMoveGapWait({
    .id = IDD_HEAD_GAP_MOVE_GAP_WAIT_DLG,
    .captionText = g_strMoveGap,
    .controls = {WaitText(g_strWaitMoveGap)},
});

RegisterBlock MoveGapStart(const CHeadGapMoveGapWaitDlg& dlg)
{
    return BuildHeadMoveGapStart({.m_nGapDelta = dlg.m_nGapDelta});
}

const WaitAction kHeadGapMoveGap{
    .pfnStartBlock = StartBlockOf<CHeadGapMoveGapWaitDlg, MoveGapStart>,
    .wDoneRegister = REG_HEAD_MOVE_GAP_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetCalibrationTabReplies().m_nHeadMoveGapDone; },
};

} // namespace

CHeadGapMoveGapWaitDlg::CHeadGapMoveGapWaitDlg(CWnd*) : CWaitActionDlg(IDD_HEAD_GAP_MOVE_GAP_WAIT_DLG, kHeadGapMoveGap)
{
}
