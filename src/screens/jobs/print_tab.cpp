#include "screens/jobs/print_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterPrintTab({
    .id = IDD_PRINT_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
    .captions = {
        {1181, g_strStart},
        {1183, g_strCancel},
        {1391, g_strPrintMode},
        {1392, g_strParameter},
        {1396, g_strLeftMargin},
        {1397, g_strTopMargin},
        {1398, g_strRightMargin},
        {1394, g_strOperation},
        {1393, g_strBackCopy},
        {1185, g_strMargin},
        {1559, g_strSideCopy},
        {1395, g_strEtc},
        {1188, g_strImageView},
        {1191, g_strRtlErrorCheck},
    },
});

constexpr int IDC_PRINT_TAB_INTERLEAVE = 1027;
} // namespace

CPrintTab::CPrintTab(CWnd* pParent) : CScreenPage(IDD_PRINT_TAB, pParent)
{
}

void CPrintTab::OnLanguageChanged()
{
    SetDlgItemText(IDC_PRINT_TAB_INTERLEAVE, CString(g_strInterleave[g_nLanguage]) + " Ⅰ");
}
