#pragma once
// CWaitActionDlg: the wait dialog of a single machine action. Step 0 writes 1 to the action's
// start register; step 1 reads its done register every tick until the controller reports the
// end. A failed transaction or a sensor fault ends the dialog with Cancel. Each action is a
// row of WaitAction.

#include "screens/machine/wait_step_dlg.h"

struct WaitAction {
    WORD wStartRegister;
    WORD wDoneRegister;
    int& (*pfnDoneValue)(CGuiLinkHost& link); // byte 0 of the last done-register reply
    // Shown for the done value 2, a sensor fault, before the dialog ends with Cancel; without
    // one the value 2 is polled through.
    const char* const* pszSensorFault;
    // Cancel at once on a cover or collision fault or a lost link, before any transaction.
    bool bAbortCheck;
};

class CWaitActionDlg : public CWaitStepDlg {
public:
    CWaitActionDlg(UINT nIDTemplate, const WaitAction& action);

protected:
    void RunStep() override;

private:
    const WaitAction& m_action;
};
