#include "screens/settings/main_logo_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kMainLogoTabTemplate{.id = IDD_MAIN_LOGO_TAB, .cx = 556, .cy = 296, .pointSize = 8, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterMainLogoTab(kMainLogoTabTemplate);
} // namespace

CMainLogoTab::CMainLogoTab(CWnd* pParent) : CScreenPage(IDD_MAIN_LOGO_TAB, pParent)
{
}
