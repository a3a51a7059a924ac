#include "screens/machine/belt_home_wait_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "platform/message_box.h"
#include "screens/machine/wait_dialog_template.h"
#include "text/texts.h"

namespace {

const DialogTemplateRegistrar kRegisterBeltHomeWait(
    WaitDialogTemplate(IDD_BELT_HOME_WAIT_DLG, "Wait... (Belt Home)", true, IDC_WAIT_STATUS, "Wait... (Belt Home)",
                       {PUSHBUTTON("STOP", IDC_BELT_HOME_STOP, 50, 46, 60, 18)}));

constexpr int kDone = 1;
constexpr int kSensorFault = 2;

} // namespace

CBeltHomeWaitDlg::CBeltHomeWaitDlg(CWnd*) : CWaitStepDlg(IDD_BELT_HOME_WAIT_DLG)
{
}

const MessageMap* CBeltHomeWaitDlg::GetMessageMap() const
{
    static const MessageMap map(CWaitStepDlg::GetMessageMap(), {
        ON_BN_CLICKED<&CBeltHomeWaitDlg::OnBnClickedStop>(IDC_BELT_HOME_STOP),
    });
    return &map;
}

void CBeltHomeWaitDlg::ApplyLanguage()
{
    // STOP keeps its template text in every language.
    SetWindowText(g_strWaitBeltHome[g_nLanguage]);
    SetDlgItemText(IDC_WAIT_STATUS, g_strWaitBeltHome[g_nLanguage]);
}

void CBeltHomeWaitDlg::InitSteps()
{
    GetDlgItem(IDC_BELT_HOME_STOP)->EnableWindow(FALSE);
    m_bStopRequest = 0;
}

void CBeltHomeWaitDlg::OnBnClickedStop()
{
    m_bStopRequest = 1;
}

void CBeltHomeWaitDlg::RunStep()
{
    if (m_nStep == 0) {
        m_nStep = 1;
        if (WriteStart(REG_BELT_HOME_START) != 1) {
            OnCancel();
            return;
        }
        GetDlgItem(IDC_BELT_HOME_STOP)->EnableWindow(TRUE);
        return;
    }
    if (m_nStep != 1)
        return;
    if (m_bStopRequest == 1) {
        m_bStopRequest = 0;
        if (WriteStart(REG_BELT_HOME_STOP) != 1) {
            OnCancel();
            return;
        }
        GetDlgItem(IDC_BELT_HOME_STOP)->EnableWindow(FALSE);
        return;
    }
    if (Protocol().ReadRegister(REG_BELT_HOME_DONE, 4) != 1) {
        OnCancel();
        return;
    }
    const int nDone = Link().GetControlTabReplies().m_nBeltHomeDone;
    if (nDone == kDone) {
        OnOK();
    } else if (nDone == kSensorFault) {
        AfxMessageBox(g_strErrorBeltHomeSensor[g_nLanguage], MB_OK);
        OnCancel();
    }
}
