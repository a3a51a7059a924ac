#pragma once
// CBeltHomeWaitDlg: the belt's home run (REG_BELT_HOME_START, then REG_BELT_HOME_DONE until
// done); STOP asks the controller to stop it, and the run still ends through its done value.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_BELT_HOME_WAIT_DLG = 439;
constexpr UINT IDC_BELT_HOME_STOP = 1655;

class CBeltHomeWaitDlg : public CWaitStepDlg {
public:
    explicit CBeltHomeWaitDlg(CWnd* pParent = nullptr);

    int m_bStopRequest = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedStop();
};
