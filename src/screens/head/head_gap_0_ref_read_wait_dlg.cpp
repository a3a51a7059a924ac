/*
 * Ties a wait dialog to the controller request for a zero reference: ZeroRefRead builds the start
 * block from m_nGapRef, so the opener sets that member before DoModal, and the action names a
 * result register instead of a done register.
 */
#include "screens/head/head_gap_0_ref_read_wait_dlg.h"

#include "link/parameter_blocks.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterHeadGap0RefReadWait({
    .id = IDD_HEAD_GAP_0_REF_READ_WAIT_DLG,
    .captionText = g_strWaitReadHeadGap0,
    .controls = {WaitText(g_strWaitReadHeadGap0)},
});

RegisterBlock ZeroRefRead(const CHeadGap0RefReadWaitDlg& dlg)
{
    return BuildHeadGapZeroRefRead({.m_nGapRef = dlg.m_nGapRef});
}

const WaitAction kHeadGap0RefRead{
    .pfnStartBlock = StartBlockOf<CHeadGap0RefReadWaitDlg, ZeroRefRead>,
    .wResultRegister = REG_HEAD_GAP_ZERO_REF_RESULT,
};

} // namespace

CHeadGap0RefReadWaitDlg::CHeadGap0RefReadWaitDlg(CWnd*)
    : CWaitActionDlg(IDD_HEAD_GAP_0_REF_READ_WAIT_DLG, kHeadGap0RefRead)
{
}
