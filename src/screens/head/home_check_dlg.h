#pragma once
// CHomeCheckDlg: shown while the controller runs a home check that its status asked for. It
// polls the home check state until the controller reports the check complete (2, 2 and a
// non-zero third value) or an error display is pending, and shows the home sensor alarm
// meanwhile. However it closes, it makes the main dialog send the settings block again
// (WM_LINK_CONNECTED with 0).

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_HOME_CHECK_DLG = 217;
constexpr UINT IDC_HOME_CHECK_TEXT = 1480;

class CHomeCheckDlg : public CWaitStepDlg {
public:
    explicit CHomeCheckDlg(CWnd* pParent = nullptr);

    CString m_strStatus;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
    void OnDestroy() override;
};
