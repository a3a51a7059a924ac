#include "calibration/calibration_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kCalibrationTabTemplate{.id = IDD_CALIBRATION_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterCalibrationTab(kCalibrationTabTemplate);
} // namespace

CCalibrationTab::CCalibrationTab(CWnd* pParent) : CScreenPage(IDD_CALIBRATION_TAB, pParent)
{
}
