// What the print output engine asks of the main dialog besides the USB notices.

#include "app/helmo_dlg.h"

#include "print/engine/print_globals.h"
#include "screens/input/message_dlg.h"

BOOL CHelmoDlg::IsPrintPaused()
{
    return g_bPrintFromPrintTab == 1 ? m_tabPrint.m_bPrintPaused : m_tabJob.m_bJobPaused;
}

int CHelmoDlg::RunMessageDlg(const CString& strMessage, const CString& strOkCaption, const CString& strCancelCaption,
                             BOOL bOkEnabled, BOOL bCancelEnabled)
{
    CMessageDlg dlg;
    dlg.m_strMessage = strMessage;
    dlg.m_strOkCaption = strOkCaption;
    dlg.m_strCancelCaption = strCancelCaption;
    dlg.m_bEnableOk = bOkEnabled;
    dlg.m_bEnableCancel = bCancelEnabled;
    return static_cast<int>(dlg.DoModal());
}
