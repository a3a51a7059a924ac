#pragma once
// CPrintPauseWaitDlg: pauses the running print (m_nMode 1: REG_PRINT_PAUSE, then
// REG_PRINT_PAUSE_STATE until the controller reports paused) or resumes it (any other mode:
// REG_PRINT_RESUME). IDOK when done; IDCANCEL when the write failed.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_PRINT_PAUSE_WAIT_DLG = 233;

class CPrintPauseWaitDlg : public CWaitStepDlg {
public:
    explicit CPrintPauseWaitDlg(CWnd* pParent = nullptr);

    int m_nMode = 1;

protected:
    void InitSteps() override;
    void RunStep() override;

private:
    void ShowMode();
};
