#pragma once
// CCleanGapSetWaitDlg: the cleaning unit to its purge or gap position (REG_CLEAN_GAP_SET_START
// with the mode), then, on the operator's Home Check, home again (REG_CLEAN_HOME_RETURN_START).

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_CLEAN_GAP_SET_WAIT_DLG = 436;
constexpr UINT IDC_CLEAN_GAP_HOME_CHECK = 1281;

class CCleanGapSetWaitDlg : public CWaitStepDlg {
public:
    explicit CCleanGapSetWaitDlg(CWnd* pParent = nullptr);

    int m_bHomeCheckRequest = 0;
    // 0 purge position, 1 gap check; sent to the controller and names button 1281.
    int m_nGapSetMode = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedHomeCheck();
};
