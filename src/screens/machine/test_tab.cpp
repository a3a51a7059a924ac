#include "screens/machine/test_tab.h"

#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterTestTab({
    .id = IDD_TEST_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
    .captions = {
        {1382, g_strTest_2},
        {1285, g_strJetTest},
        {1006, g_strBeltTest},
        {1005, g_strShutterTest},
        {1007, g_strHeadTemperature},
        {1008, g_strTakeUpCwFront},
        {1009, g_strTakeUpCcwFront},
        {1010, g_strTakeUpCwRear},
        {1011, g_strTakeUpCcwRear},
    },
});
} // namespace

CTestTab::CTestTab(CWnd* pParent) : CScreenPage(IDD_TEST_TAB, pParent)
{
}
