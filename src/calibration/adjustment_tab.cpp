#include "calibration/adjustment_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterAdjustmentTab({
    .id = IDD_ADJUSTMENT_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
    .captions = {
        {1777, g_strMainScanAdjustment},
        {1778, g_strMainScan},
        {1011, g_strApplyPrint},
        {1780, g_strBidirectionalAdjustment},
        {1779, g_strMainScan},
        {1021, g_strApplyPrint},
        {1781, g_strFeedAdjustment},
        {1472, g_strFeedValue},
        {1712, g_strSubScan},
        {1293, g_strApplyPrint},
        {1782, g_strTiltAdjustment},
        {1026, g_strPrint_2},
        {1398, g_strRightMargin},
        {1783, g_strCurrentHeadGap},
        {1415, g_strLoadSave},
        {1649, g_strLoadFile},
        {1679, g_strDefault3mm},
        {1678, g_strLoad},
        {1030, g_strSave},
        {1031, g_strRevert},
        {1032, g_strApply},
    },
});
} // namespace

CAdjustmentTab::CAdjustmentTab(CWnd* pParent) : CScreenPage(IDD_ADJUSTMENT_TAB, pParent)
{
}
