#pragma once
// CSettingTab: the user settings page of the main dialog. Its applied user settings, which
// the whole console reads and the settings blocks carry to the controller, are the
// SettingTabValues that other screens reach through the screen host; its buttons change only
// the edit copy (SettingTabEdits) until Apply. Load and Save keep the applied settings in a
// settings file.

#include "link/machine_status.h"
#include "screens/host/screen_page.h"
#include "screens/host/setting_tab_values.h"
#include "screens/settings/setting_tab_edits.h"

constexpr UINT IDD_SETTING_TAB = 448;

class CSettingTab : public CScreenPage, public SettingTabValues, public SettingTabReplies, public SettingTabEdits {
public:
    explicit CSettingTab(CWnd* pParent = nullptr);

    // The applied values into the edit copy, and the captions from it; each showing of the
    // page runs both, so edits not applied are dropped.
    void LoadCurrentValues();
    void UpdateControls();

    void OnTabActivated() override;
    void OnLanguageChanged() override;

    CString m_strSeiSavePath;
    CString m_strSeiLoadPath;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void OnBnClickedBeltSpeed();
    void OnBnClickedBeltDirection();
    void OnBnClickedBeltTest();
    void OnBnClickedWinderMode();
    void OnBnClickedDryerWinderDirection();
    void OnBnClickedUnwinderDirection();
    void OnBnClickedReleaseTime();
    void OnBnClickedBeltCleaningAtPowerDown();
    void OnBnClickedCleaningInterval();
    void OnBnClickedCleaningAtPowerOn();
    void OnBnClickedCleaningAtPowerDown();
    void OnBnClickedWrinkleSensor();
    void OnBnClickedMediaEndSensor();
    void OnBnClickedAbnormalSensor();
    void OnBnClickedWingSensor();
    void OnBnClickedLoad();
    void OnBnClickedSave();
    void OnBnClickedRevert();
    void OnBnClickedApply();
    void OnBnClickedMaxDrop();
    void OnBnClickedUnitSystem();
    void OnBnClickedAutoFeeding();
    void OnBnClickedWinderDirection();
    void OnBnClickedHeadUpDown();

private:
    // 0 becomes 1, anything else 0; then the captions.
    void Toggle(int& nEdit);
};
