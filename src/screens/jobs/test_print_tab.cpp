#include "screens/jobs/test_print_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kTestPrintTabTemplate{.id = IDD_TEST_PRINT_TAB, .cx = 556, .cy = 296, .pointSize = 8, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterTestPrintTab(kTestPrintTabTemplate);
} // namespace

CTestPrintTab::CTestPrintTab(CWnd* pParent) : CScreenPage(IDD_TEST_PRINT_TAB, pParent)
{
}
