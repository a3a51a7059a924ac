#include "screens/head/image_shift_set_wait_dlg.h"

#include "link/register_map.h"
#include "platform/message_box.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterImageShiftSetWait({
    .id = IDD_IMAGE_SHIFT_SET_WAIT_DLG,
    .captionText = g_strWaitImageShift,
    .controls = {WaitText(g_strWaitImageShift)},
});

} // namespace

CImageShiftSetWaitDlg::CImageShiftSetWaitDlg(CWnd*) : CWaitStepDlg(IDD_IMAGE_SHIFT_SET_WAIT_DLG)
{
}

void CImageShiftSetWaitDlg::RunStep()
{
    if (Protocol().WriteBlock(RegisterBlock(REG_IMAGE_SHIFT, 8).Put16(0, m_nLeftMargin).Put16(2, m_nFeed))
        == TRANSACTION_REPLIED) {
        OnOK();
        return;
    }
    AfxMessageBox("Write Fail", MB_OK);
    OnCancel();
}
