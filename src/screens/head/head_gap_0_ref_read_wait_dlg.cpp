#include "screens/head/head_gap_0_ref_read_wait_dlg.h"

#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGap0RefReadWait({
    .id = IDD_HEAD_GAP_0_REF_READ_WAIT_DLG,
    .captionText = g_strWaitReadHeadGap0,
    .controls = {WaitText(g_strWaitReadHeadGap0)},
});

} // namespace

CHeadGap0RefReadWaitDlg::CHeadGap0RefReadWaitDlg(CWnd*) : CHeadWaitStepDlg(IDD_HEAD_GAP_0_REF_READ_WAIT_DLG)
{
}

void CHeadGap0RefReadWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0: {
        m_nStep = 1;
        HeadGapValues v;
        v.m_nGapRef = m_nGapRef;
        WriteOrCancel(BuildHeadGapZeroRefRead(v));
        break;
    }
    case 1:
        if (ReadOrCancel(REG_HEAD_GAP_ZERO_REF_RESULT, 4))
            OnOK();
        break;
    default: break;
    }
}
