#pragma once
// CCalibrationTab: the calibration page of the main dialog. It holds the calibration print
// parameters, the motion ramps and the head voltage settings (CalibrationTabValues, reached
// through the screen host), and the controller's replies that belong to the page.

#include "link/machine_status.h"
#include "screens/host/calibration_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_CALIBRATION_TAB = 132;

class CCalibrationTab : public CScreenPage, public CalibrationTabValues, public CalibrationTabReplies {
public:
    explicit CCalibrationTab(CWnd* pParent = nullptr);
};
