#include "screens/calibration/calib_print_launch.h"

#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_print_setup.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "text/language.h"

bool RunCalibPrint(const CalibPrintRequest& request)
{
    // Refused before the check's questions and before the opener changes anything.
    if (CheckPrintMayStart() != 0 || CheckMachineReadyToPrint() != 0)
        return false;
    Host().ShipTab().m_nCalibValue = request.nCalibValue;
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = request.strTitle;
    dlg.m_nPattern = request.nPattern;
    dlg.m_bReadyChecked = 1;
    if (request.prepare)
        request.prepare(dlg);
    dlg.DoModal();
    return true;
}

void RunCalibPrintButton(std::span<const CalibPrintButton> buttons, UINT nButton,
                         const std::function<void(CCalibPrintDlg&)>& prepare)
{
    for (const CalibPrintButton& b : buttons)
        if (b.nButton == nButton)
            RunCalibPrint({.strTitle = b.pszTitle[g_nLanguage], .nPattern = b.nPattern, .prepare = prepare});
}
