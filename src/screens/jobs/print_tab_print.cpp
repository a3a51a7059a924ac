// The print of the file on the print tab's RTL page: the start with its checks, the print
// parameters and the engine start; pause and resume through the controller; the cancel after
// a question; the end of the job.

#include "screens/jobs/print_tab.h"

#include "link/async_pci_socket.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "screens/host/quit_print_stop.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_openers.h"
#include "screens/host/screen_link.h"
#include "screens/jobs/job_texts.h"
#include "screens/jobs/print_param_wait_dlg.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <utility>

namespace {

constexpr int kPauseMode = 1;
constexpr int kResumeMode = 2;

bool RunParameterDialog(int bInitDataPath)
{
    CPrintParamWaitDlg dlg;
    dlg.m_bInitDataPath = bInitDataPath;
    return dlg.DoModal() == IDOK;
}

// The start's checks in their order: the link and the print interface, then the machine and
// the job.
const ReadyCheck<> kInterfaceChecks[] = {
    {[] { return g_pciSocket.m_bConnected == 0; }, RefuseWith, [] { return CString("Socket Error (PCI)"); }},
    // The engine shows its own message when the card or the USB device does not open.
    {[] { return g_printOutput.OpenPrintInterface(1) != 0; }, Refused},
};
const ReadyCheck<CPrintTab> kJobChecks[] = {
    {[](CPrintTab&) { return Machine().m_bMainInkEmpty != 0; }, WarnWith, TextOf<g_strMainInkEmpty>},
    {[](CPrintTab&) { return Host().IsWasteTankFull() != 0; }, RefuseWith, TextOf<g_strWasteTankFull>},
    {[](CPrintTab& page) { return page.CheckPrintWidth() != 0; }, Refused},
    {[](CPrintTab&) { return Machine().m_ErrorWord != 0; }, RefuseWith, TextOf<g_strPleaseClearError>},
};

} // namespace

void CPrintTab::OnBnClickedStart()
{
    if (m_bPrintRunning == 0) {
        // Refused before the job block or the job values change: they may be another print's.
        if (CheckPrintMayStart() != 0)
            return;
        // The page's own values, whatever the last print of another screen left in the block.
        SetJobBlock();
    } else if (m_bPrintPaused == 1) {
        TakeMarginsAcross();
    }
    StartOrPause();
}

void CPrintTab::StartOrPause()
{
    g_nPrintMode = 0;
    g_bPrintFromPrintTab = 1;
    if (m_bPrintRunning == 1) {
        PauseResumePrint();
        return;
    }
    if (StartPrint() == 0)
        Host().SetJobStartTime();
}

int CPrintTab::StartPrint()
{
    // The pass mode is taken once the print interface is open, before the job's checks.
    if (RunReadyChecks(kInterfaceChecks) != 0)
        return -1;
    SelectPassMode();
    if (RunReadyChecks(kJobChecks, *this) != 0)
        return -1;

    PrintTabJobValues& job = g_printTab;
    job.m_bMultiBackCopy = job.m_nBackCopyNumber > 1 ? 1 : 0;
    job.m_nCopyCount = 0;
    job.m_strCopyCount.Format("%d  /", job.m_nCopyCount);
    job.m_nProgressMax = 100;
    job.m_nProgressPos = 0;
    job.m_strProgressPercent.Format("%d%%", 0);
    UpdateData(FALSE);

    if (!RunParameterDialog(1))
        return -1;
    ShowPrintRun(kPrintUiPrinting);
    // A start the engine refused is a failed start: the page is stopped again, and no start
    // time is recorded.
    return StartEngine();
}

void CPrintTab::SelectPassMode()
{
    int& nInterleave = Host().PrintJob().m_nRtlInterleave;
    nInterleave = InterleaveOfBoxes();
    g_nPassMode = nInterleave;
}

int CPrintTab::CheckPrintWidth()
{
    const PrintTabJobValues& job = g_printTab;
    const double dLeftMargin = job.m_nRtlLeftMargin / 10.0;
    const double dImageWidth = job.m_ripFileC1A.m_dWidthMm;
    const int n = job.m_nSideCopyNumber;
    const double dPrintWidth
        = n > 1 ? dLeftMargin + dImageWidth * n + job.m_dSideCopyMargin * (n - 1) : dLeftMargin + dImageWidth;
    if (dPrintWidth <= Host().Limits().m_dMaxPrintWidth)
        return 0;
    ShowMaxPrintWidthMessage(dLeftMargin, dImageWidth, dPrintWidth);
    return -1;
}

int CPrintTab::StartEngine()
{
    if (ReloadJobHeader() != 0) {
        ResetPrintState();
        return -1;
    }
    g_printOutput.BeginJob();
    return 0;
}

int CPrintTab::ReloadJobHeader()
{
    // The direction, Double Strike and interleave that the parameters and the pass mode were
    // taken with are what the engine prints: the operator's choices, not the file's own.
    return m_rtlPageC1A.LoadRtlHeaderInfo(1) == 0 ? 0 : -1;
}

void CPrintTab::PauseResumePrint()
{
    if (m_bPrintPaused == 0) {
        if (OpenScreen(kPrintPauseWaitOpener, kPauseMode) == IDOK)
            ShowPrintPaused(true);
        return;
    }
    // The parameters go again, with a margin changed during the pause.
    if (!RunParameterDialog(0) || OpenScreen(kPrintPauseWaitOpener, kResumeMode) != IDOK)
        return;
    ShowPrintPaused(false);
}

void CPrintTab::ShowPrintPaused(bool bPaused)
{
    const int nState = bPaused ? kPrintUiPaused : kPrintUiPrinting;
    m_bPrintPaused = bPaused ? 1 : 0;
    ShowStartCaption(bPaused ? g_strResume : g_strPause);
    SetUiState(nState);
    m_rtlPageC1A.SetPrintState(nState);
    Host().ShowPauseLamp(bPaused ? TRUE : FALSE);
}

void CPrintTab::OnBnClickedCancel()
{
    m_bPausedForCancel = 0;
    if (m_bPrintPaused == 0) {
        PauseResumePrint();
        // Answered No, the question takes back only a pause that it made.
        m_bPausedForCancel = m_bPrintPaused;
    }
    ConfirmCancel();
}

int CPrintTab::ConfirmCancel()
{
    const bool bYes = AskYesNo(g_strPrintingCancel[g_nLanguage]);
    const int bPausedForCancel = std::exchange(m_bPausedForCancel, 0);
    if (!bYes) {
        if (bPausedForCancel == 1)
            PauseResumePrint();
        return 0;
    }
    // The pause holds the print data back while the controller is told to stop.
    if (OpenScreen(kPrintCancelWaitOpener, 0, 0) != IDOK) {
        ShowJobAfterFailedCancel();
        return 0;
    }
    CancelPrint();
    return 1;
}

void CPrintTab::CancelOnQuit()
{
    // As the Cancel button does: the pause holds the print data back while the controller is
    // told to stop.
    if (m_bPrintPaused == 0)
        PauseResumePrint();
    StopPrintForQuit(0, 0);
    // Also when the controller's stop looked like the print's end: as after a confirmed cancel.
    CancelPrint(CPrintOutput::CancelNotice::kNone);
}

void CPrintTab::ShowJobAfterFailedCancel()
{
    // As the job tab does: a job that goes on keeps the pause it has, to be resumed or
    // cancelled again; a job that ended while the cancel waited leaves no pause.
    if (m_bPrintRunning == 1) {
        ShowPrintPaused(m_bPrintPaused == 1);
        return;
    }
    m_bPrintPaused = 0;
    Host().ShowPauseLamp(FALSE);
}

int CPrintTab::CancelPrint(CPrintOutput::CancelNotice notice)
{
    Host().ShowPauseLamp(FALSE);
    ResetPrintState();
    g_printOutput.CancelJob(notice);
    FreeJobBuffers();
    CloseJobReaders();
    return 0;
}

void CPrintTab::ResetPrintState()
{
    ShowPrintRun(kPrintUiStopped);
}

void CPrintTab::ShowPrintRun(int nState)
{
    const bool bRunning = nState == kPrintUiPrinting;
    SetUiState(nState);
    m_rtlPageC1A.SetPrintState(nState);
    m_bPrintRunning = bRunning ? 1 : 0;
    m_bPrintPaused = 0;
    ShowStartCaption(bRunning ? g_strPause : g_strStart);
    EnableItem(IDC_PRINT_CANCEL, bRunning ? TRUE : FALSE);
}

void CPrintTab::OnPrintEnd()
{
    Host().SetJobEndTime();
    Host().SaveSettings();
    ShowPrintRun(kPrintUiIdle);
    FreeJobBuffers();
    CloseJobReaders();
}

void CPrintTab::OnPrintStopped()
{
    ResetPrintState();
    FreeJobBuffers();
    CloseJobReaders();
}

void CPrintTab::FreeJobBuffers()
{
    // Engine A's buffers go with the staging buffers.
    g_bandEngineC1A.FreeBuffers();
    g_bandEngineC1B.FreeBuffers();
}

void CPrintTab::CloseJobReaders()
{
    g_printTab.m_ripFileC1A.Close();
    g_printTab.m_ripFileC1B.Close();
}
