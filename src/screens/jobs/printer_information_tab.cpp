#include "screens/jobs/printer_information_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kPrinterInformationTabTemplate{.id = IDD_PRINTER_INFORMATION_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterPrinterInformationTab(kPrinterInformationTabTemplate);
} // namespace

CPrinterInformationTab::CPrinterInformationTab(CWnd* pParent) : CScreenPage(IDD_PRINTER_INFORMATION_TAB, pParent)
{
}
