#pragma once
// CSystemSetupDlg: the operator's sensor, buzzer, ionizer, take-up, cleaning, washing and
// heater options, and the controller's versions. The opener fills the fourteen copies
// (AppliedSystemSetup) and takes them back after IDOK (RunSystemSetup does both). OK and
// Cancel are usable once the versions were read; OK sends the options block at the next step.

#include "platform/button.h"
#include "screens/machine/wait_step_dlg.h"
#include "screens/settings/system_setup_values.h"

constexpr UINT IDD_SYSTEM_SETUP_DLG = 162;
constexpr UINT_PTR TIMER_VERSION_READ = 20;

class CSystemSetupDlg : public CWaitStepDlg, public SystemSetupValues {
public:
    explicit CSystemSetupDlg(CWnd* pParent = nullptr);

    CButton m_chkCollisionSensor;
    CButton m_chkCoverOpenSensor;
    CString m_strFirmwareVersionShown;
    CString m_strHardwareVersionShown;
    CString m_strFpgaVersionShown;
    int m_bOkPressed = 0;

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;
    void RunStep() override;

    void UpdateControls();
    void ReadVersions();

    void OnBnClickedCollisionSensor();
    void OnBnClickedCoverOpenSensor();
    void OnBnClickedBuzzer();
    void OnBnClickedIonizer();
    void OnBnClickedMiswinderSensor();
    void OnBnClickedMediaEndSensor();
    void OnBnClickedWrinkleSensor();
    void OnBnClickedTakeUpMode();
    void OnBnClickedFrontDirection();
    void OnBnClickedRearDirection();
    void OnBnClickedCleaningMode();
    void OnBnClickedCleaningInterval();
    void OnBnClickedWashingStopTime();
    void OnBnClickedHeaterStopTime();
    void OnBnClickedFirmwareUpdate();
    void OnBnClickedOk();
    void OnBnClickedCancel();

private:
    // A check box's state into its setting: 1 when checked, else 0.
    void TakeCheck(UINT nID, int& nSetting);
    // A two-way button that decides by the text it shows: pszFrom switches to pszTo and 1.
    void ToggleByText(UINT nID, const char* const* pszFrom, const char* const* pszTo, int& nSetting);
};

// The control tab's System Set: the dialog on copies of the applied settings, taken back
// after IDOK; the settings are saved whatever the result. Returns the dialog's result.
INT_PTR RunSystemSetup();
