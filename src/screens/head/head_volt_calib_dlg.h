#pragma once
// CHeadVoltCalibDlg: holds the head drive voltages at fixed values for measuring at the
// board's test points, shows which voltage belongs to which points, and releases them when
// the operator presses OK. It has no Cancel: it ends only once the release was accepted.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_HEAD_VOLT_CALIB_DLG = 243;
constexpr UINT IDC_HEAD_VOLT_CALIB_TEXT = 1009;

class CHeadVoltCalibDlg : public CWaitStepDlg {
public:
    explicit CHeadVoltCalibDlg(CWnd* pParent = nullptr);

    CString m_strText;
    int m_bOkPressed = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;

private:
    void OnBnClickedOk();
    void EnableOk();
};
