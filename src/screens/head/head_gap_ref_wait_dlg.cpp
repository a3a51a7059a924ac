/*
 * Starts the gap reference search and waits on its done register. RefStart puts m_nRefMode into
 * the start block, so an opener that needs a mode other than 0 must set it before DoModal.
 */
#include "screens/head/head_gap_ref_wait_dlg.h"

#include "link/parameter_blocks.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGapRefWait({
    .id = IDD_HEAD_GAP_REF_WAIT_DLG,
    .captionText = g_strHeadGapReference,
    .controls = {WaitText(g_strWaitGapReferencePosition)},
});

RegisterBlock RefStart(const CHeadGapRefWaitDlg& dlg)
{
    return BuildHeadGapRefStart(dlg.m_nRefMode);
}

const WaitAction kHeadGapRef{
    .pfnStartBlock = StartBlockOf<CHeadGapRefWaitDlg, RefStart>,
    .wDoneRegister = REG_HEAD_GAP_REF_DONE,
    .pfnDoneValue = [](CGuiLinkHost& link) -> int& { return link.GetCalibrationTabReplies().m_nHeadGapRefDone; },
};

} // namespace

CHeadGapRefWaitDlg::CHeadGapRefWaitDlg(CWnd*) : CWaitActionDlg(IDD_HEAD_GAP_REF_WAIT_DLG, kHeadGapRef)
{
}
