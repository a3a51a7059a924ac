#pragma once
// CHeadTempVoltDispDlg: the live temperatures of the eight heads, read about ten times a
// second. OK and Cancel both end it with OK at the next tick, never while a read waits; the
// first failed read ends it with Cancel.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_HEAD_TEMP_VOLT_DISP_DLG = 201;
constexpr UINT IDC_HEAD_TEMP_GROUP = 1478;
constexpr UINT IDC_HEAD_TEMP_LABEL_O = 1810;
constexpr UINT IDC_HEAD_TEMP_LABEL_B = 1817;

class CHeadTempVoltDispDlg : public CWaitStepDlg {
public:
    explicit CHeadTempVoltDispDlg(CWnd* pParent = nullptr);

    int m_bClose = 0;
    int m_nTemp[8] = {}; // tenths of a degree, in the order of m_nHeadTemp: Y, O, K, Gy, R, M, B, C

    void ShowValues();

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;

private:
    void OnBnClickedOk();
    void OnBnClickedCancel();
};
