#pragma once
// CHomeCoverDlg: opens the home cover and waits until the cover input reports it open (bit
// 22 of the second input word clear), for at most 10 s after the command was accepted.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_HOME_COVER_DLG = 220;
constexpr UINT_PTR TIMER_HOME_COVER_TIMEOUT = 10000;
constexpr UINT TIMER_HOME_COVER_TIMEOUT_PERIOD = 10000;

class CHomeCoverDlg : public CWaitStepDlg {
public:
    explicit CHomeCoverDlg(CWnd* pParent = nullptr);

    CString m_strStatus;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
};
