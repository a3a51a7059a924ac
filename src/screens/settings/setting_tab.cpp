#include "screens/settings/setting_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kSettingTabTemplate{.id = IDD_SETTING_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterSettingTab(kSettingTabTemplate);
} // namespace

CSettingTab::CSettingTab(CWnd* pParent) : CScreenPage(IDD_SETTING_TAB, pParent)
{
}
