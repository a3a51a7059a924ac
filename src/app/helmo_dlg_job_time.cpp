// The job's start and end times. The job history record and the running totals of a job's end
// are added with the job accounting.

#include "app/helmo_dlg.h"

void CHelmoDlg::SetJobStartTime()
{
    m_ctPrintStartTime = CTime::GetCurrentTime();
}

void CHelmoDlg::SetJobEndTime()
{
    m_ctPrintEndTime = CTime::GetCurrentTime();
    m_tsPrintTime = m_ctPrintEndTime - m_ctPrintStartTime;
}
