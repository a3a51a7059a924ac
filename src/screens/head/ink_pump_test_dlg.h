#pragma once
// CInkPumpTestDlg: the eight ink pumps switched on and off by hand. The wanted state is a bit
// mask written to the pump register on every step tick while the dialog is open; OK and the
// close box switch every pump off before the dialog closes; a final write that fails is reported.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_INK_PUMP_TEST_DLG = 504;
constexpr UINT IDC_PUMP_ON_Y = 1792; // ON of pump k: 1792 + 2k, its OFF: 1793 + 2k

class CInkPumpTestDlg : public CWaitStepDlg {
public:
    explicit CInkPumpTestDlg(CWnd* pParent = nullptr);

    int m_bExit = 0;
    int m_nPumpBits = 0; // bit k: the pump of colour k runs

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;
    void OnOK() override;
    void OnCancel() override;
    void OnBnClickedPump(UINT nID);

private:
    void EnableButtons(BOOL bEnable);
    int m_nExitResult = IDOK;
};
