/*
 * Runs the pause and cancel wait dialogs modally: the caller's modes are set before DoModal, and
 * its result is handed back.
 */
#include "app/helmo_dlg.h"

#include "screens/jobs/print_cancel_wait_dlg.h"
#include "screens/jobs/print_pause_wait_dlg.h"

INT_PTR CHelmoDlg::RunPrintPauseWait(int nMode)
{
    CPrintPauseWaitDlg dlg;
    dlg.m_nMode = nMode;
    return dlg.DoModal();
}

INT_PTR CHelmoDlg::RunPrintCancelWait(int bPauseFirst, int nAbortMode)
{
    CPrintCancelWaitDlg dlg;
    dlg.m_bPauseFirst = bPauseFirst;
    dlg.m_nAbortMode = nAbortMode;
    return dlg.DoModal();
}
