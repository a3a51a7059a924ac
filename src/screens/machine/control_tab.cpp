#include "screens/machine/control_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kControlTabTemplate{.id = IDD_CONTROL_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterControlTab(kControlTabTemplate);
} // namespace

CControlTab::CControlTab(CWnd* pParent) : CDialog(IDD_CONTROL_TAB, pParent)
{
}
