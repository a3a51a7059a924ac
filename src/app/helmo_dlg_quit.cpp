// The console's last steps after a quit signal: a print that runs ends as its cancel ends it,
// without the question and the box, so that the log, the job history and the job list keep
// its end; then the console ends as on Exit.

#include "app/helmo_dlg.h"

#include "screens/calibration/calib_print_setup.h"

void CHelmoDlg::EndPrintOnQuit()
{
    // One print at a time; the test print's pattern follows the print tab's job.
    if (m_tabJob.m_bJobActive == 1)
        m_tabJob.CancelOnQuit();
    else if (m_tabPrint.m_bPrintRunning == 1)
        m_tabPrint.CancelOnQuit();
    else
        StopPatternPrintOnQuit();
}
