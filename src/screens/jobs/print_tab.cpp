#include "screens/jobs/print_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kPrintTabTemplate{.id = IDD_PRINT_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterPrintTab(kPrintTabTemplate);
} // namespace

CPrintTab::CPrintTab(CWnd* pParent) : CDialog(IDD_PRINT_TAB, pParent)
{
}
