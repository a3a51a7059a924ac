#pragma once
// CSettingTab: the user settings page of the main dialog. Its applied user settings, which
// the whole console reads and the settings blocks carry to the controller, are the
// SettingTabValues that other screens reach through the screen host.

#include "link/machine_status.h"
#include "screens/host/screen_page.h"
#include "screens/host/setting_tab_values.h"

constexpr UINT IDD_SETTING_TAB = 448;

class CSettingTab : public CScreenPage, public SettingTabValues, public SettingTabReplies {
public:
    explicit CSettingTab(CWnd* pParent = nullptr);
};
