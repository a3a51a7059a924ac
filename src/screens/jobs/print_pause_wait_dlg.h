#pragma once
// CPrintPauseWaitDlg: pauses the running print on the controller (mode 1) and waits until the
// controller reports it paused, or resumes it (any other mode). OK when done; Cancel when the
// write failed. It owns no print state: the opener follows the result.

#include "platform/cstring.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_PRINT_PAUSE_WAIT_DLG = 233;

class CPrintPauseWaitDlg : public CWaitStepDlg {
public:
    explicit CPrintPauseWaitDlg(CWnd* pParent = nullptr);

    int m_nMode = 1; // 1 pause, anything else resume
    CString m_strStatus;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;

private:
    // The caption and status text of the mode, shown.
    void ShowModeTexts();
};
