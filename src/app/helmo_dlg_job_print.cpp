// The main dialog's part in a running print: the Pause and Abort buttons, the machine's pause
// switch, the Pause button's face and the pause lamp, and the calls of the job state machine
// and the band engines into the tab that started the job.

#include "app/helmo_dlg.h"

#include "app/ink_usage_thread.h"
#include "app/status_panel_tables.h"
#include "link/link_messages.h"
#include "platform/message_loop.h"
#include "text/texts.h"

void CHelmoDlg::OnBnClickedPause()
{
    m_tabJob.PauseResumePrint(m_tabJob.m_bJobPaused == 0 ? 1 : 0);
}

void CHelmoDlg::OnBnClickedAbort()
{
    // A running job is held while the operator is asked.
    if (m_tabJob.m_bJobPaused == 0) {
        m_tabJob.m_bPausedForAbort = 1;
        m_tabJob.PauseResumePrint(1);
    }
    m_tabJob.AbortPrint();
}

LRESULT CHelmoDlg::OnJobStateChanged(WPARAM, LPARAM)
{
    if (m_tabJob.m_bJobActive == 1)
        m_tabJob.PauseResumePrint(m_nJobStateReq == 2 ? 1 : 0);
    m_nJobStateReq = 0;
    return 0;
}

void CHelmoDlg::StartInkUsageThread()
{
    ::StartInkUsageThread(m_tabShip.m_nMaxDrop);
}

void CHelmoDlg::ShowPauseButton(BOOL bResume)
{
    SetDlgItemText(IDC_PAUSE_BUTTON, (bResume ? g_strResume : g_strPause)[g_nLanguage]);
    ShowButtonFace(IDC_PAUSE_BUTTON, bResume ? FACE_RESUME : FACE_PAUSE);
}

void CHelmoDlg::ShowPauseLamp(BOOL bLit)
{
    ShowStatusImage(IDC_PAUSE_LAMP, bLit ? kLampGreen : kLampGrey);
}

void CHelmoDlg::OnJobTabPrintEnd()
{
    m_tabJob.OnPrintEnd();
}

void CHelmoDlg::OnPrintTabPrintEnd()
{
    m_tabPrint.OnPrintEnd();
}

void CHelmoDlg::OnPrintCancelled()
{
    m_tabJob.OnPrintCancelled();
}

void CHelmoDlg::OnPrintStopped()
{
    if (g_bPrintFromPrintTab == 0)
        m_tabJob.OnPrintStopped();
    else
        m_tabPrint.OnPrintStopped();
}

void CHelmoDlg::UpdatePrintTabControls()
{
    if (m_tabPrint.GetSafeHwnd())
        m_tabPrint.UpdateData(FALSE);
}

void CHelmoDlg::UpdateJobProgressText()
{
    SetCurrentJobProgress(g_pCurJobRow->m_nProgress);
    UpdateProgressText();
}

void CHelmoDlg::PumpOneMessage()
{
    // The messages waiting now, without waiting for another.
    platform::WaitUntil([] { return false; }, 0);
}
