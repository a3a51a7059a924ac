#include "screens/machine/wait_action_dlg.h"

CWaitActionDlg::CWaitActionDlg(UINT nIDTemplate, const WaitAction& action) : CWaitStepDlg(nIDTemplate), m_action(action)
{
}

void CWaitActionDlg::RunStep()
{
    if (m_action.bAbortCheck && MachineFaultOrLinkDown()) {
        OnCancel();
        return;
    }
    switch (m_nStep) {
    case 0:
        if (WriteStart(m_action.wStartRegister) != TRANSACTION_REPLIED)
            OnCancel();
        m_nStep = 1;
        break;
    case 1:
        if (AwaitDone(m_action.wDoneRegister, m_action.pfnDoneValue(Link()), m_action.pszSensorFault)
            == DoneOutcome::Done)
            OnOK();
        break;
    default: break;
    }
}
