/*
 * Sends the left margin and the feed to the controller as one register block, built by ImageShift
 * when the wait dialog's action starts.
 */
#include "screens/head/image_shift_set_wait_dlg.h"

#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterImageShiftSetWait({
    .id = IDD_IMAGE_SHIFT_SET_WAIT_DLG,
    .captionText = g_strWaitImageShift,
    .controls = {WaitText(g_strWaitImageShift)},
});

RegisterBlock ImageShift(const CImageShiftSetWaitDlg& dlg)
{
    // 12.5 mm is put as 125, with the feed behind it at offset 2.
    return RegisterBlock(REG_IMAGE_SHIFT, 8).Put16(0, dlg.m_nLeftMargin).Put16(2, dlg.m_nFeed);
}

const WaitAction kImageShiftSet{
    .pfnStartBlock = StartBlockOf<CImageShiftSetWaitDlg, ImageShift>,
    .pszWriteFail = "Write Fail",
};

} // namespace

CImageShiftSetWaitDlg::CImageShiftSetWaitDlg(CWnd*) : CWaitActionDlg(IDD_IMAGE_SHIFT_SET_WAIT_DLG, kImageShiftSet)
{
}
