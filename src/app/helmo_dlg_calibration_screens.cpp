// The readiness check of the calibration prints that pages of other libraries open.
#include "app/helmo_dlg.h"

#include "screens/calibration/calib_print_setup.h"
#include "screens/host/ready_checks.h"

int CHelmoDlg::CheckMachineReadyToPrint()
{
    // The pages below the calibration library open calibration prints too: one print at a time.
    if (::CheckPrintMayStart() != 0)
        return -1;
    return ::CheckMachineReadyToPrint();
}
