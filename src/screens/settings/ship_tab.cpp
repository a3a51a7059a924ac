#include "screens/settings/ship_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kShipTabTemplate{.id = IDD_SHIP_TAB, .cx = 556, .cy = 296, .pointSize = 8, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterShipTab(kShipTabTemplate);
} // namespace

CShipTab::CShipTab(CWnd* pParent) : CScreenPage(IDD_SHIP_TAB, pParent)
{
}
