#pragma once
// CHeadVoltAdjustDlg: edits, per colour head, the head voltage adjustment and the four head
// unit voltages U1 to U4, each on its own value button through the key pad. It edits its
// arrays only; the opener copies them in before and back after OK, and elements it does not
// show go back as they came. Its texts are the template's in every language, and Enter and
// Escape end it as OK and Cancel.

#include "link/parameter_blocks.h"
#include "platform/dialog.h"

constexpr UINT IDD_HEAD_VOLT_ADJUST_DLG = 516;

// What a head unit voltage may be, 0.1 V.
constexpr int kHeadUnitVoltMin = 0;
constexpr int kHeadUnitVoltMax = 40;

class CHeadVoltAdjustDlg : public CDialog {
public:
    explicit CHeadVoltAdjustDlg(CWnd* pParent = nullptr);

    int m_nHeadVoltAdjust[kHeadArrayEntries] = {};  // 0.1 V, signed, per colour
    int m_nHeadUnitVolt[kHeadUnitVoltEntries] = {}; // 0.1 V, 4 x colour + unit - 1

    void UpdateControls();

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

private:
    void OnBnClickedValue(UINT nID);
};

// The opener's hand-over: the dialog edits copies of both arrays, which go back only after
// OK. True when they were taken.
bool EditHeadVoltages(int (&anHeadVoltAdjust)[kHeadArrayEntries], int (&anHeadUnitVolt)[kHeadUnitVoltEntries]);
