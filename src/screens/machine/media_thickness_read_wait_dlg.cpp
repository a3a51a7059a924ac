#include "screens/machine/media_thickness_read_wait_dlg.h"

#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterMediaThicknessReadWait(
    WaitDialogTemplate(IDD_MEDIA_THICKNESS_READ_WAIT_DLG, "Wait... (Read Media Thickness)", true, IDC_WAIT_STATUS,
                       "Wait... (Read Media Thickness)"));

} // namespace

CMediaThicknessReadWaitDlg::CMediaThicknessReadWaitDlg(CWnd*) : CWaitStepDlg(IDD_MEDIA_THICKNESS_READ_WAIT_DLG)
{
}

void CMediaThicknessReadWaitDlg::ApplyLanguage()
{
    SetWindowText(g_strWaitReadMediaThickness[g_nLanguage]);
    SetDlgItemText(IDC_WAIT_STATUS, g_strWaitReadMediaThickness[g_nLanguage]);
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
