#include "screens/machine/wait_action_dlg.h"

#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "platform/message_box.h"
#include "text/texts.h"

namespace {
constexpr int kDone = 1;
constexpr int kSensorFault = 2;
} // namespace

CWaitActionDlg::CWaitActionDlg(UINT nIDTemplate, const WaitAction& action)
    : CWaitStepDlg(nIDTemplate), m_action(action)
{
}

void CWaitActionDlg::ApplyLanguage()
{
    SetWindowText(m_action.pszText[g_nLanguage]);
    SetDlgItemText(IDC_WAIT_STATUS, m_action.pszText[g_nLanguage]);
}

void CWaitActionDlg::RunStep()
{
    if (m_action.bAbortCheck && MachineFaultOrLinkDown()) {
        OnCancel();
        return;
    }
    switch (m_nStep) {
    case 0:
        if (WriteStart(m_action.wStartRegister) != 1)
            OnCancel();
        m_nStep = 1;
        break;
    case 1: {
        if (Protocol().ReadRegister(m_action.wDoneRegister, 4) != 1) {
            OnCancel();
            break;
        }
        // Looked at only right after a read that overwrote it, so an earlier run's value never counts.
        const int nDone = m_action.pfnDoneValue(Link());
        if (nDone == kDone) {
            OnOK();
        } else if (nDone == kSensorFault && m_action.pszSensorFault) {
            // The action ended on a sensor fault: shown, and never reported as done.
            AfxMessageBox(m_action.pszSensorFault[g_nLanguage], MB_OK);
            OnCancel();
        }
        break;
    }
    default:
        break;
    }
}
