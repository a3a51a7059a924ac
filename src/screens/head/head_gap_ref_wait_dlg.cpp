#include "screens/head/head_gap_ref_wait_dlg.h"

#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGapRefWait({
    .id = IDD_HEAD_GAP_REF_WAIT_DLG,
    .captionText = g_strHeadGapReference,
    .controls = {WaitText(g_strWaitGapReferencePosition)},
});

} // namespace

CHeadGapRefWaitDlg::CHeadGapRefWaitDlg(CWnd*) : CHeadWaitStepDlg(IDD_HEAD_GAP_REF_WAIT_DLG)
{
}

void CHeadGapRefWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0:
        m_nStep = 1;
        WriteOrCancel(BuildHeadGapRefStart(m_nRefMode));
        break;
    case 1:
        if (AwaitDone(REG_HEAD_GAP_REF_DONE, Link().GetCalibrationTabReplies().m_nHeadGapRefDone) == DoneOutcome::Done)
            OnOK();
        break;
    default: break;
    }
}
