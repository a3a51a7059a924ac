#include "screens/head/head_gap_move_gap_wait_dlg.h"

#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGapMoveGapWait({
    .id = IDD_HEAD_GAP_MOVE_GAP_WAIT_DLG,
    .captionText = g_strMoveGap,
    .controls = {WaitText(g_strWaitMoveGap)},
});

} // namespace

CHeadGapMoveGapWaitDlg::CHeadGapMoveGapWaitDlg(CWnd*) : CHeadWaitStepDlg(IDD_HEAD_GAP_MOVE_GAP_WAIT_DLG)
{
}

void CHeadGapMoveGapWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0: {
        m_nStep = 1;
        HeadGapValues v;
        v.m_nGapDelta = m_nGapDelta;
        WriteOrCancel(BuildHeadMoveGapStart(v));
        break;
    }
    case 1:
        if (AwaitDone(REG_HEAD_MOVE_GAP_DONE, Link().GetCalibrationTabReplies().m_nHeadMoveGapDone)
            == DoneOutcome::Done)
            OnOK();
        break;
    default: break;
    }
}
