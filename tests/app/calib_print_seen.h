#pragma once
// What a calibration print dialog that the main dialog opened was given: its title (the
// window's caption), pattern and pass count. The dialog closes without printing; the print
// itself is the calibration tests' concern.

#include "screens/calibration/calib_print_dlg.h"

struct CalibPrintSeen {
    CString strTitle;
    int nPattern = -1;
    int nPassMode = -1;

    // True when d is a calibration print dialog, which is then recorded and closed.
    bool Take(CDialog& d)
    {
        auto* pPrint = dynamic_cast<CCalibPrintDlg*>(&d);
        if (!pPrint)
            return false;
        d.GetWindowText(strTitle);
        nPattern = pPrint->m_nPattern;
        nPassMode = pPrint->m_nPassMode;
        d.EndDialog(IDCANCEL);
        return true;
    }
};
