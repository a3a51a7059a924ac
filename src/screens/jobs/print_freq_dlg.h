#pragma once
// CPrintFreqDlg: edits a copy of the eight print frequencies (Hz) that its opener hands in;
// the 600 dpi values of both drop sizes on the key pad, the 900 dpi ones passed through. The
// opener takes all eight back only after OK.

#include "platform/dialog.h"
#include "screens/host/ship_tab_values.h"

constexpr UINT IDD_PRINT_FREQ_DLG = 519;

class CPrintFreqDlg : public CDialog {
public:
    explicit CPrintFreqDlg(CWnd* pParent = nullptr);

    // In the order of the main dialog's settings: 600 Normal, 600 Interleave, 900 Normal,
    // 900 Interleave, then the same four of 18 pl.
    int m_nPrintFreq[kPrintFrequencies] = {};

    void ShowValues();

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void OnBnClicked600Normal12pl();
    void OnBnClicked600IL12pl();
    void OnBnClicked600Normal18pl();
    void OnBnClicked600IL18pl();

private:
    void EditValue(UINT nButton);
};
