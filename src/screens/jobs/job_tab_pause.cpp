// Pause, resume and abort of the running job-list job, and the job list after any cancel.

#include "screens/jobs/job_tab.h"

#include "print/engine/print_output.h"
#include "screens/host/quit_print_stop.h"
#include "screens/host/screen_host.h"
#include "screens/jobs/print_cancel_wait_dlg.h"
#include "screens/jobs/print_param_wait_dlg.h"
#include "screens/jobs/print_pause_wait_dlg.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

namespace {

constexpr int kPauseMode = 1;
constexpr int kResumeMode = 2;

bool RunPauseDialog(int nMode)
{
    CPrintPauseWaitDlg dlg;
    dlg.m_nMode = nMode;
    return dlg.DoModal() == IDOK;
}

} // namespace

void CJobTab::PauseResumePrint(int nPause)
{
    if (nPause == 1) {
        Host().WriteLog("Printing - Pause.\n");
        if (RunPauseDialog(kPauseMode))
            ShowJobPaused(true);
        return;
    }
    CPrintParamWaitDlg dlgParam;
    dlgParam.m_bInitDataPath = 0;
    if (dlgParam.DoModal() != IDOK)
        return;
    Host().WriteLog("Printing - Resume.\n");
    if (RunPauseDialog(kResumeMode))
        ShowJobPaused(false);
}

void CJobTab::ShowJobPaused(bool bPaused)
{
    m_bJobPaused = bPaused ? 1 : 0;
    Host().ShowPauseButton(bPaused ? TRUE : FALSE);
    SetPrintUiState(bPaused ? 3 : 2);
    Host().ShowPauseLamp(bPaused ? TRUE : FALSE);
    g_pCurJob->nStatus = bPaused ? JOB_PAUSE : JOB_PRINTING;
    ShowStatusText(g_nCurJobRow);
}

int CJobTab::AbortPrint()
{
    // The pause made for the question ends with the answer, whatever it is.
    const int bPausedForAbort = m_bPausedForAbort;
    m_bPausedForAbort = 0;
    if (!AskYesNo(g_strPrintingCancel[g_nLanguage])) {
        // Only the pause made for the question is undone; a job paused before stays paused.
        if (bPausedForAbort == 1 && m_bJobPaused == 1)
            PauseResumePrint(0);
        return 0;
    }
    Host().WriteLog("Printing - Abort.\n");
    CPrintCancelWaitDlg dlgCancel;
    dlgCancel.m_bPauseFirst = 0;
    dlgCancel.m_nAbortMode = 0;
    if (dlgCancel.DoModal() != IDOK) {
        ShowJobAfterFailedCancel();
        return 0;
    }
    EndCancelledJob(CPrintOutput::CancelNotice::kShown);
    return 1;
}

void CJobTab::EndCancelledJob(CPrintOutput::CancelNotice notice)
{
    m_bJobPaused = 0;
    Host().ShowPauseLamp(FALSE);
    StopPrintUi();
    g_printOutput.CancelJob(notice);
    CloseJobReaders();
}

void CJobTab::CancelOnQuit()
{
    // As the Abort button does: the pause holds the print data back while the controller is
    // told to stop.
    if (m_bJobPaused == 0)
        PauseResumePrint(1);
    Host().WriteLog("Printing - Abort.\n");
    StopPrintForQuit(0, 0);
    // Also when the controller's stop looked like the job's end: as after a confirmed abort.
    EndCancelledJob(CPrintOutput::CancelNotice::kNone);
    // The rows keep how the run ended for the next start.
    SaveJobSet();
}

void CJobTab::ShowJobAfterFailedCancel()
{
    // As the print tab does: a job that goes on keeps the pause it has, to be resumed or
    // aborted again (nothing is sent while it holds); a job that ended while the cancel waited
    // leaves no pause.
    if (m_bJobActive == 1) {
        ShowJobPaused(m_bJobPaused == 1);
        return;
    }
    EndJobButtons();
    Host().ShowPauseLamp(FALSE);
}

void CJobTab::OnPrintCancelled()
{
    MarkWaitingJobsAborted();
    UnlockJobList();
}

void CJobTab::MarkWaitingJobsAborted()
{
    // The job that was printing ends aborted too, also when its pause had not gone through.
    for (int i = 0; i < m_nJobCount; ++i) {
        int& nStatus = g_arrJobTable[i].nStatus;
        if (nStatus == JOB_PRINT_WAIT || nStatus == JOB_PAUSE || nStatus == JOB_PRINTING)
            nStatus = JOB_ABORT;
    }
    ShowStatusTexts();
}
