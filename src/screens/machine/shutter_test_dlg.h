#pragma once
// CShutterTestDlg: opens and closes the left and right shutters. Every press is written at
// the next step, with the buttons disabled until then; the shutters are written closed at the
// first step and again before the dialog ends (with OK, after OK or Cancel alike).

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_SHUTTER_TEST_DLG = 202;

class CShutterTestDlg : public CWaitStepDlg {
public:
    explicit CShutterTestDlg(CWnd* pParent = nullptr);

    CString m_strLeftStatus;
    CString m_strRightStatus;
    BYTE m_byShutterMask = 0; // bit 0 left open, bit 1 right open
    int m_nRequest = 0;       // 1 toggle left, 2 toggle right, 3 close the test; else none

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedLeft();
    void OnBnClickedRight();
    void OnBnClickedClose();

private:
    void Request(int nRequest);
    void EnableButtons(BOOL bEnable);
    void WriteMask();
};
