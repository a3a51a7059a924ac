#pragma once
// CTakeupWaitDlg: switches one output on (a winder or unwinder motor, a tower lamp, the
// buzzer), waits for the operator's button and switches it off again. IDOK when the last
// switch-off write was taken, IDCANCEL when it failed.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_TAKEUP_WAIT_DLG = 503;

enum TakeupMode : int {
    TAKEUP_WINDER_CW = 1,
    TAKEUP_WINDER_CCW = 2,
    TAKEUP_UNWINDER_CW = 3,
    TAKEUP_UNWINDER_CCW = 4,
    TAKEUP_LAMP_RED = 11,
    TAKEUP_LAMP_ORANGE = 12,
    TAKEUP_LAMP_BLUE = 13,
    TAKEUP_LAMP_GREEN = 14,
    TAKEUP_BUZZER = 21,
};

struct TakeupOutput;

class CTakeupWaitDlg : public CWaitStepDlg {
public:
    explicit CTakeupWaitDlg(CWnd* pParent = nullptr);

    int m_nMode = 0;
    int m_bStopRequest = 0;
    CString m_strCommand;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
    void OnBnClickedStop();

private:
    void SwitchOff(const TakeupOutput& output);
};
