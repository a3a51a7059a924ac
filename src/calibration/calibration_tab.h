#pragma once
// CCalibrationTab: the calibration page of the main dialog. It holds the calibration print
// parameters, the motion ramps and the head voltage settings (CalibrationTabValues, reached
// through the screen host), the controller's replies that belong to the page, and its three
// sub-pages: the user page and the two factory pages.

#include "calibration/calib_fac2_tab.h"
#include "calibration/calib_factory_tab.h"
#include "calibration/calib_user_tab.h"
#include "link/machine_status.h"
#include "screens/host/calibration_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_CALIBRATION_TAB = 132;

class CCalibrationTab : public CScreenPage, public CalibrationTabValues, public CalibrationTabReplies {
public:
    explicit CCalibrationTab(CWnd* pParent = nullptr);

    CCalibUserTab m_pageUser;
    CCalibFactoryTab m_pageFactory;
    CCalibFac2Tab m_pageFactory2;
    CWnd* m_pCurPage = nullptr;  // the sub-page shown now; null while none

    // Hides the current sub-page and shows pPage in its place; the sub-tab selection stays.
    void ShowSubPage(CWnd* pPage);
};
