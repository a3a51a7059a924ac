/*
 * Sends the block that ends the head gap work and waits on its done register. RunHeadGapEnd fills
 * the mode and the three gap values before DoModal, because GapEnd builds the block from these
 * members and InitSteps picks the status text by the mode.
 */
#include "screens/head/head_gap_end_wait_dlg.h"

#include "link/register_map.h"
#include "platform/data_exchange.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGapEndWait({
    .id = IDD_HEAD_GAP_END_WAIT_DLG,
    .captionText = g_strHeadGapEnd,
    .controls = {WaitText("Wait... (Head Gap OK)")},
});

constexpr int kOkMode = 1;

// The block takes the mode as a flag, true for OK alone. The thickness in HeadGapValues is not
// passed on.
RegisterBlock GapEnd(const CHeadGapEndWaitDlg& dlg)
{
    return BuildHeadGapEnd({.m_nGapSet = dlg.m_nGapSet, .m_nGapRef = dlg.m_nGapRef, .m_nGap0Ref = dlg.m_nGap0Ref},
                           dlg.m_nMode == kOkMode);
}

const WaitAction kHeadGapEnd{
    .pfnStartBlock = StartBlockOf<CHeadGapEndWaitDlg, GapEnd>,
    .wDoneRegister = REG_HEAD_GAP_END_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetCalibrationTabReplies().m_nHeadGapEndDone; },
    .bRetryFailedRead = true,
};

} // namespace

CHeadGapEndWaitDlg::CHeadGapEndWaitDlg(CWnd*) : CWaitActionDlg(IDD_HEAD_GAP_END_WAIT_DLG, kHeadGapEnd)
{
}

void CHeadGapEndWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    CWaitActionDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_STATUS, m_strStatus);
}

// UpdateData(FALSE) carries the text through DoDataExchange to the status control, replacing the
// one from the template.
void CHeadGapEndWaitDlg::InitSteps()
{
    m_strStatus = (m_nMode == kOkMode ? g_strWaitHeadGapOk : g_strWaitHeadGapCancel)[g_nLanguage];
    UpdateData(FALSE);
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
