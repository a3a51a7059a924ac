#pragma once
// CJetTestWaitDlg: starts the jet test of the chosen heads and shows its state until the
// controller reports the end; a failed transaction ends it with Cancel.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_JET_TEST_WAIT_DLG = 224;
constexpr UINT IDC_JET_TEST_STATUS = 1193;

class CJetTestWaitDlg : public CWaitStepDlg {
public:
    explicit CJetTestWaitDlg(CWnd* pParent = nullptr);

    CString m_strTitle;    // the heads' text, "Wait... (K)", set by the opener
    int m_nHeadSelect = 0; // 1 to 8 for one colour head, 100 for all of them
    CString m_strStatus;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;
};
