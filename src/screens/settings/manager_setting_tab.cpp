#include "screens/settings/manager_setting_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kManagerSettingTabTemplate{.id = IDD_MANAGER_SETTING_TAB, .cx = 556, .cy = 296, .pointSize = 8, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterManagerSettingTab(kManagerSettingTabTemplate);
} // namespace

CManagerSettingTab::CManagerSettingTab(CWnd* pParent) : CScreenPage(IDD_MANAGER_SETTING_TAB, pParent)
{
}
