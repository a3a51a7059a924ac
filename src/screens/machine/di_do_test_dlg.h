#pragma once
// CDiDoTestDlg: the digital inputs and outputs. Each step either reads the input word or
// writes the four output bytes, so each register is served every 200 ms; OK or Cancel
// writes all outputs off at the next step and ends with OK.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_DI_DO_TEST_DLG = 214;

class CDiDoTestDlg : public CWaitStepDlg {
public:
    explicit CDiDoTestDlg(CWnd* pParent = nullptr);

    int m_nPhase = 0; // 0: the next step reads the inputs, 1: it writes the outputs
    int m_bCloseRequest = 0;
    BYTE m_abyOutputs[4] = {};

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;
    void OnBnClickedClose();
};
