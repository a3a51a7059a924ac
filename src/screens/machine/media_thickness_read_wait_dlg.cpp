#include "screens/machine/media_thickness_read_wait_dlg.h"

#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "text/texts.h"

namespace {

const WaitDialogRegistrar kRegisterMediaThicknessReadWait({
    .id = IDD_MEDIA_THICKNESS_READ_WAIT_DLG,
    .captionText = g_strWaitReadMediaThickness,
    .style = kConsoleFrame | WS_SYSMENU,
    .controls = {WaitText(g_strWaitReadMediaThickness)},
});

} // namespace

CMediaThicknessReadWaitDlg::CMediaThicknessReadWaitDlg(CWnd*) : CWaitStepDlg(IDD_MEDIA_THICKNESS_READ_WAIT_DLG)
{
}

void CMediaThicknessReadWaitDlg::RunStep()
{
    if (m_nStep != 0)
        return;
    m_nStep = 1;
    if (Protocol().ReadRegister(REG_MEDIA_THICKNESS, 4) == TRANSACTION_REPLIED)
        OnOK();
    else
        OnCancel();
}
