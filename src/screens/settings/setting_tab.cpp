#include "screens/settings/setting_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterSettingTab({
    .id = IDD_SETTING_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
    .captions = {
        {1619, g_strBeltTest},
        {1620, g_strBeltSpeed},
        {1622, g_strDirection},
        {1286, g_strBeltTest},
        {1624, g_strWinderDirection},
        {1655, g_strMode},
        {1625, g_strDryerWinder},
        {1626, g_strUnwinder},
        {1634, g_strBeltCleaning_2},
        {1823, g_strHeadUpDown_2},
        {1291, g_strHeadUpDown_2},
        {1825, g_strWeightsMeasures},
        {1635, g_strReleaseTimeMin},
        {1025, g_strBeltCleaningPowerDown},
        {1637, g_strHeadCleaning},
        {1591, g_strCleaningInterval},
        {1638, g_strCleaningPower},
        {1639, g_strCleaningPowerDown},
        {1642, g_strSensorOff},
        {1643, g_strWrinkleSensor},
        {1389, g_strMediaEnd},
        {1644, g_strMiswinderSensor},
        {1432, g_strCollisionSensor},
        {1649, g_strLoadFile},
        {1651, g_strLoad},
        {1652, g_strSave},
        {1653, g_strRevert},
        {1654, g_strApply},
        {1629, g_strMaxDrop},
        {1477, g_strMaxDrop},
        {1631, g_strWinder},
        {1478, g_strWinderMode},
        {1479, g_strWinderDirection},
    },
});
} // namespace

CSettingTab::CSettingTab(CWnd* pParent) : CScreenPage(IDD_SETTING_TAB, pParent)
{
}
