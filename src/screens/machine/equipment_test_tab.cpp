#include "screens/machine/equipment_test_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kEquipmentTestTabTemplate{.id = IDD_EQUIPMENT_TEST_TAB, .cx = 556, .cy = 296, .pointSize = 8, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterEquipmentTestTab(kEquipmentTestTabTemplate);
} // namespace

CEquipmentTestTab::CEquipmentTestTab(CWnd* pParent) : CScreenPage(IDD_EQUIPMENT_TEST_TAB, pParent)
{
}
