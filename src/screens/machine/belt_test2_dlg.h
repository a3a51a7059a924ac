#pragma once
// CBeltTest2Dlg: runs the transport belt at the opener's speed and direction from the first
// tick until STOP (REG_MANUAL_MOTION). IDOK after a stop the controller took, else IDCANCEL.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_BELT_TEST2_DLG = 461;

class CBeltTest2Dlg : public CWaitStepDlg {
public:
    explicit CBeltTest2Dlg(CWnd* pParent = nullptr);

    int m_bStopRequest = 0;
    int m_nDirection = 0; // 0 forward, otherwise reverse
    int m_nSpeed = 0;     // mm/s

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;
    void OnBnClickedStop();
};
