#pragma once
// CBeltTestDlg: runs the transport belt at a chosen direction and speed (REG_MANUAL_MOTION)
// from RUN until STOP, any number of times. OK and Cancel while it runs stop it first and end
// the dialog after the stop, whatever its outcome.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_BELT_TEST_DLG = 203;

class CBeltTestDlg : public CWaitStepDlg {
public:
    explicit CBeltTestDlg(CWnd* pParent = nullptr);

    int m_nRequest = 0;   // 0 none, 1 run, 2 stop, 3 OK while running, 4 Cancel while running
    int m_nDirection = 0; // 0 forward, otherwise reverse
    int m_nSpeed = 0;     // mm/s

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedRun();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedDirection();
    void OnBnClickedSpeed();

private:
    bool Running();
    // The stop write; the motion stays marked when the controller did not take it.
    void WriteStop();
    void EnableControls(BOOL bRun, BOOL bSettings, BOOL bClose);
    void ShowDirection();
};
