#pragma once
// CSystemLoadingWaitDlg ("System Loading"): runs when the print-data interface did not open at
// start-up; tries to open it every 300 ms, without limit, and ends with OK once it is open.

#include "platform/progress_ctrl.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_SYSTEM_LOADING_WAIT_DLG = 520;

class CSystemLoadingWaitDlg : public CWaitStepDlg {
public:
    explicit CSystemLoadingWaitDlg(CWnd* pParent = nullptr);

    int m_nTick = 0;        // ticks since the bar last moved
    int m_nProgressPos = 0; // 1 to 20 once moving
    CString m_strStatus;
    CProgressCtrl m_progress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
};
