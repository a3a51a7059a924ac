#pragma once
// The print-time locks of the level-3 tabs: while a print-tab job runs, the control, test and
// calibration tabs disable the controls that would disturb it; selecting the print tab
// enables them all again.

class CHelmoDlg;

// Applies the lock or release of the level-3 tab at nIndex (6 to 9) after its page is shown.
void ApplyPrintTimeLocks(CHelmoDlg& dlg, int nIndex);
