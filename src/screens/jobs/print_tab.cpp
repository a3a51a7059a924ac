#include "screens/jobs/print_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kPrintTabTemplate{.id = IDD_PRINT_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterPrintTab(kPrintTabTemplate);

constexpr int IDC_PRINT_TAB_INTERLEAVE = 1027;
} // namespace

CPrintTab::CPrintTab(CWnd* pParent) : CScreenPage(IDD_PRINT_TAB, pParent)
{
}

void CPrintTab::OnLanguageChanged()
{
    SetDlgItemText(IDC_PRINT_TAB_INTERLEAVE, CString(g_strInterleave[g_nLanguage]) + " Ⅰ");
}
