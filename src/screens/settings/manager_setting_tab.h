#pragma once
// CManagerSettingTab: the manager settings page of the main dialog. It shows the applied factory
// settings (through the factory page's edit copy, refreshed first), the controller's versions
// and the total printed length, read-only; its firmware, language and management file buttons
// act exactly as the factory page's.

#include "screens/host/screen_page.h"

constexpr UINT IDD_MANAGER_SETTING_TAB = 472;

class CManagerSettingTab : public CScreenPage {
public:
    explicit CManagerSettingTab(CWnd* pParent = nullptr);

    void UpdateControls();

    void OnTabActivated() override;
    void OnLanguageChanged() override;

protected:
    const MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

    void OnBnClickedFirmwareUpdate();
    void OnBnClickedLanguage();
    void OnBnClickedLoad();
    void OnBnClickedSave();
};
