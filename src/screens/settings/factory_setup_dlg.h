#pragma once
// CFactorySetupDlg: the machine builder's system references and head care values, on the
// dialog's own copies. OK sends eight settings blocks built from them at the next step tick
// and ends with OK only when the controller took all eight; the opener then applies the copies.
// The head gap 0 reference and the total print time clear act at once.

#include "link/parameter_blocks.h"
#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_FACTORY_SETUP_DLG = 150;
// The installation setting of the total print time clear code (its default: the empty code).
constexpr const char* kTotalPrintTimeClearCode = "AccessCodeTotalPrintTimeClear";

class CFactorySetupDlg : public CWaitStepDlg {
public:
    explicit CFactorySetupDlg(CWnd* pParent = nullptr);

    int m_bOkPressed = 0;
    int m_nPrintOrigin = 0;          // 0.1 mm
    int m_nNullPoint = 0;            // 0.1 mm, shown and typed only
    int m_nHeadTemperatureLimit = 0; // 0.1 degree
    int m_nHeadGapReference = 0;     // 0.1 mm
    int m_nHeadGap0Reference = 0;    // 0.1 mm
    int m_nMediaBackReference = 0;   // 0.1 mm
    int m_nColorWeepingInterval = 0; // minutes
    int m_nColorWeepingVolume = 0;   // drops
    int m_nColorVibrationFreq = 0;   // 0.1 kHz
    int m_nHeaterControlEnable[kHeadArrayEntries] = {};
    int m_nHeaterControlTemperature[kHeadArrayEntries] = {}; // 0.1 degree
    int m_nFeedOffRequest = 0;
    int m_nBeltLength = 0; // micrometres
    CString m_strTotalPrintTime;

    void UpdateControls();

protected:
    const MessageMap* GetMessageMap() const override;
    void InitSteps() override;
    void RunStep() override;

    void OnBnClickedKeyPad(UINT nID);
    void OnBnClickedHeadGap0Ref();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedTotalPrintTimeClear();
    void OnBnClickedFeed();
    void OnBnClickedHeaterControl();
    void OnBnClickedBeltLength();

private:
    void ShowTotalPrintTime();
    // The eight blocks in order; false (after its message and Cancel) at the first refused one.
    bool WriteBlocks();
};

// The calibration page's Factory Set: the dialog on copies of the applied settings, which
// take its values after OK; the settings are saved whatever the result. The dialog's result.
INT_PTR RunFactorySetup();
