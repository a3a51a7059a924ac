#include "screens/head/head_gap_end_wait_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGapEndWait({
    .id = IDD_HEAD_GAP_END_WAIT_DLG,
    .captionText = g_strHeadGapEnd,
    .controls = {WaitText("Wait... (Head Gap OK)")},
});

constexpr int kOkMode = 1;
constexpr int kStepDone = 10;

} // namespace

CHeadGapEndWaitDlg::CHeadGapEndWaitDlg(CWnd*) : CHeadWaitStepDlg(IDD_HEAD_GAP_END_WAIT_DLG)
{
}

void CHeadGapEndWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CHeadWaitStepDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

void CHeadGapEndWaitDlg::InitSteps()
{
    m_strStatus = (m_nMode == kOkMode ? g_strWaitHeadGapOk : g_strWaitHeadGapCancel)[g_nLanguage];
    UpdateData(FALSE);
}

void CHeadGapEndWaitDlg::RunStep()
{
    switch (m_nStep) {
    case 0: {
        HeadGapValues v;
        v.m_nGapSet = m_nGapSet;
        v.m_nGapRef = m_nGapRef;
        v.m_nGap0Ref = m_nGap0Ref;
        WriteOrCancel(BuildHeadGapEnd(v, m_nMode == kOkMode));
        m_nStep = kStepDone;
        break;
    }
    case kStepDone:
        if (PollDone(REG_HEAD_GAP_END_DONE, Link().GetCalibrationTabReplies().m_nHeadGapEndDone) == DoneOutcome::Done)
            OnOK();
        break;
    default: break;
    }
}

INT_PTR RunHeadGapEnd(bool bOk, const HeadGapValues& v)
{
    CHeadGapEndWaitDlg dlg;
    dlg.m_nMode = bOk ? kOkMode : 0;
    dlg.m_nGapSet = v.m_nGapSet;
    dlg.m_nGapRef = v.m_nGapRef;
    dlg.m_nGap0Ref = v.m_nGap0Ref;
    return dlg.DoModal();
}
