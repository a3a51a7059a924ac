#pragma once
// CManagerSettingTab: the manager settings page of the main dialog.

#include "screens/host/screen_page.h"

constexpr UINT IDD_MANAGER_SETTING_TAB = 472;

class CManagerSettingTab : public CScreenPage {
public:
    explicit CManagerSettingTab(CWnd* pParent = nullptr);
};
