#include "calibration/calibration_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterCalibrationTab({
    .id = IDD_CALIBRATION_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
    .captions = {
        {1392, g_strParameter},
        {1171, g_strCSpeed},
        {1172, g_strFSpeed},
        {1396, g_strLeftMargin},
        {1397, g_strTopMargin},
        {1398, g_strRightMargin},
        {1173, g_strCalibDrop},
        {1378, g_strCleaning},
        {1291, g_strHeadUpDown},
        {1379, g_strSet},
        {1068, g_strCalibTable},
        {1136, g_strFactorySet},
        {1404, g_strHeadGap},
        {1071, g_strGapSet},
        {1026, g_strCarriageRelease},
    },
});
} // namespace

CCalibrationTab::CCalibrationTab(CWnd* pParent) : CScreenPage(IDD_CALIBRATION_TAB, pParent)
{
}

void CCalibrationTab::ShowSubPage(CWnd* pPage)
{
    if (m_pCurPage && m_pCurPage->GetSafeHwnd())
        m_pCurPage->ShowWindow(SW_HIDE);
    if (pPage->GetSafeHwnd())
        pPage->ShowWindow(SW_SHOW);
    m_pCurPage = pPage;
}
