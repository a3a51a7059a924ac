#pragma once
// CPrintCancelWaitDlg: aborts the running print on the controller, optionally after pausing it
// first, and waits until the controller reports the print ended. Before the abort the host
// stops sending: no pattern repeat, no pending re-send, the DMA sender told to stop. OK when
// the controller reports the end; Cancel when a write or the end-of-print read failed.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_PRINT_CANCEL_WAIT_DLG = 232;

class CPrintCancelWaitDlg : public CWaitStepDlg {
public:
    explicit CPrintCancelWaitDlg(CWnd* pParent = nullptr);

    int m_nAbortMode = 0;  // byte 1 of the abort: 0 from the job and print tabs, 1 calibration
    int m_bPauseFirst = 0; // 1: pause and wait for the pause before the abort

protected:
    void InitSteps() override;
    void RunStep() override;

private:
    // No staged pattern or buffer is sent again.
    static void StopResends();
};
