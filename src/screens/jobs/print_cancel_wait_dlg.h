#pragma once
// CPrintCancelWaitDlg: aborts the running print. With m_bPauseFirst it first pauses it and
// waits until the controller reports paused; then it stops the host side from sending more
// print data, writes REG_PRINT_ABORT (byte 1 the abort mode) and polls REG_PRINT_STATE until
// the print has ended. IDOK when ended; IDCANCEL when a write or the end poll failed.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_PRINT_CANCEL_WAIT_DLG = 232;

class CPrintCancelWaitDlg : public CWaitStepDlg {
public:
    explicit CPrintCancelWaitDlg(CWnd* pParent = nullptr);

    int m_nAbortMode = 0;   // 0 from the job and print tabs, 1 from the calibration screens
    int m_bPauseFirst = 0;

protected:
    void InitSteps() override;
    void RunStep() override;
};
