#include "calibration/adjustment_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kAdjustmentTabTemplate{.id = IDD_ADJUSTMENT_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterAdjustmentTab(kAdjustmentTabTemplate);
} // namespace

CAdjustmentTab::CAdjustmentTab(CWnd* pParent) : CScreenPage(IDD_ADJUSTMENT_TAB, pParent)
{
}
