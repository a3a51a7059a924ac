#pragma once
// CManagerSettingTab: the manager settings page of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_MANAGER_SETTING_TAB = 472;

class CManagerSettingTab : public CDialog {
public:
    explicit CManagerSettingTab(CWnd* pParent = nullptr);
};
