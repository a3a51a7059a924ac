#include "screens/machine/log2_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kLog2TabTemplate{.id = IDD_LOG2_TAB, .cx = 556, .cy = 296, .pointSize = 8, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterLog2Tab(kLog2TabTemplate);
} // namespace

CLog2Tab::CLog2Tab(CWnd* pParent) : CScreenPage(IDD_LOG2_TAB, pParent)
{
}
