#pragma once
// CHeaterControlDlg: switches the heater of each colour head on or off and sets its
// temperature (10.0 to 40.0 degrees on the key pad). It edits its arrays only; the opener
// copies them in before and back after OK, and the elements it does not show go back as
// they came.

#include "link/parameter_blocks.h"
#include "platform/dialog.h"

constexpr UINT IDD_HEATER_CONTROL_DLG = 358;
constexpr UINT IDC_HEATER_CONTROL_LABEL = 1469;
constexpr UINT IDC_HEATER_TEMPERATURE_LABEL = 1470;
constexpr UINT IDC_HEATER_LABEL_O = 1814;
constexpr UINT IDC_HEATER_LABEL_B = 1815;

class CHeaterControlDlg : public CDialog {
public:
    explicit CHeaterControlDlg(CWnd* pParent = nullptr);

    int m_bHeaterControlEnable[kHeadArrayEntries] = {};      // non-zero: heater on
    int m_nHeaterControlTemperature[kHeadArrayEntries] = {}; // 0.1 degree

    void UpdateControls();

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

private:
    void OnBnClickedHeater(UINT nID);
};

// The openers' hand-over: the dialog edits copies of both arrays, which go back only after
// OK. True when they were taken.
bool EditHeaters(int (&abHeaterControlEnable)[kHeadArrayEntries], int (&anHeaterControlTemperature)[kHeadArrayEntries]);
