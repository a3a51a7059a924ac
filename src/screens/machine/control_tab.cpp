#include "screens/machine/control_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterControlTab({
    .id = IDD_CONTROL_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
    .captions = {
        {1554, g_strControl_2},
        {1555, g_strAlignPrint},
        {1558, g_strAlignParameter},
        {1395, g_strEtc},
        {1291, g_strHeadUpDown},
        {1379, g_strSet},
        {1137, g_strSystemSet},
        {1026, g_strCarriageRelease},
        {1071, g_strGapSet},
        {1010, g_strManualFeed},
        {1292, g_strPrime},
        {1293, g_strFeed},
        {1294, g_strHorizontal},
        {1297, g_strHorizontalInterleave},
        {1295, g_strBidirectional},
        {1296, g_strBidirectionalInterleave},
        {1068, g_strCalibTable},
        {1136, g_strFactorySet},
        {1004, g_strCleaning},
        {1006, g_strWiping},
        {1011, g_strCleanGapSet},
        {1017, g_strBeltHome},
        {1012, g_strHeadInformation},
        {1007, g_strBeltCleaning_2},
        {1008, g_strRoller},
        {1009, g_strSpiral},
        {1556, g_strExit},
        {1005, g_strExit},
        {1171, g_strCSpeed},
        {1396, g_strLeftMargin},
    },
});

constexpr int IDC_CONTROL_TAB_LANGUAGE = 1003;
} // namespace

CControlTab::CControlTab(CWnd* pParent) : CScreenPage(IDD_CONTROL_TAB, pParent)
{
}

void CControlTab::OnLanguageChanged()
{
    // The Language button reads the same in every language.
    SetDlgItemText(IDC_CONTROL_TAB_LANGUAGE, g_strSingleLanguage_2);
}
