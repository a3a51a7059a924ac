#pragma once
// CCarriageRelDlg: releases the carriage (REG_CARRIAGE_RELEASE_START), waits for the release,
// shows the encoder position while the operator moves it by hand, and on Home Check sends it
// home (REG_CARRIAGE_HOME_CHECK) and closes.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_CARRIAGE_REL_DLG = 200;
constexpr UINT IDC_CARRIAGE_HOME_CHECK = 1281;

class CCarriageRelDlg : public CWaitStepDlg {
public:
    explicit CCarriageRelDlg(CWnd* pParent = nullptr);

    CString m_strStatus;
    int m_bHomeCheckRequest = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedHomeCheck();
};
