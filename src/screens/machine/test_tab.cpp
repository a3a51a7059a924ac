#include "screens/machine/test_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kTestTabTemplate{.id = IDD_TEST_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterTestTab(kTestTabTemplate);
} // namespace

CTestTab::CTestTab(CWnd* pParent) : CScreenPage(IDD_TEST_TAB, pParent)
{
}
