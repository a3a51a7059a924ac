#include "app/helmo_dlg.h"

#include "app/log_file.h"

void CHelmoDlg::WriteLog(const CString& strLine)
{
    // The line is text, never a format.
    g_logFile.Write("%s", strLine.GetString());
}
