// The job tab's printing of the ordered jobs: the readiness checks, the start of each job in
// order-number order, its progress in the list and the end of the run.

#include "screens/jobs/job_tab.h"

#include "link/async_pci_socket.h"
#include "platform/message_box.h"
#include "print/engine/plane_masks.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "screens/host/ready_checks.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "screens/jobs/job_print_values.h"
#include "screens/jobs/job_texts.h"
#include "screens/jobs/print_param_wait_dlg.h"
#include "screens/jobs/print_tab.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

namespace {

constexpr int kStatusColumn = 4;
constexpr int kProgressColumn = 6;

constexpr UINT IDC_MAIN_ABORT = 1017;
constexpr UINT IDC_MAIN_PAUSE = 1018;

// What a run locks on the page, and the settings buttons a started job locks.
constexpr UINT kRunLockedButtons[]
    = {IDC_JOB_PRINT, IDC_JOB_ORDER, IDC_JOB_ALL_CLEAR_ORDER, IDC_JOB_DELETE, IDC_JOB_SETTING, IDC_JOB_SEARCH};
constexpr UINT kJobSettingButtons[]
    = {IDC_JOB_COUNTER,   IDC_JOB_LENGTH,     IDC_JOB_MAIN,       IDC_JOB_SUB,     IDC_JOB_MARGIN,
       IDC_JOB_DIRECTION, IDC_JOB_PRINT_MODE, IDC_JOB_COLOR_BAND, IDC_JOB_LOCATION};

// The main dialog's machine buttons in the print states 1 idle, 2 printing, 3 paused and
// 4 stopped: on, off, or left as they are.
enum PrintUiButton : signed char { kOff = 0, kOn = 1, kKeep = -1 };
struct PrintUiRow {
    UINT nButton;
    PrintUiButton state[4];
};
constexpr PrintUiRow kPrintUiTable[] = {
    {1004, {kOn, kOff, kOn, kOn}},    // Roller Up/Down
    {1006, {kOn, kOff, kOn, kOn}},    // Belt Cleaning
    {1009, {kOn, kKeep, kKeep, kOn}}, // Spiral On/Off
    {1617, {kOn, kOff, kOff, kOn}},   // Nozzle Test
    {1011, {kOn, kOff, kOn, kOn}},    // Head Cleaning
    {1013, {kOn, kOff, kOff, kOn}},   // Purge Position
    {1014, {kOn, kOff, kOff, kOn}},   // Head Gap
    {1026, {kOn, kOff, kOff, kOn}},   // Carriage Release
    {1016, {kOn, kOff, kOff, kOn}},   // Belt Home
    {1618, {kOn, kOff, kOff, kOn}},   // Keyboard
};

// The readiness checks in their order.
const ReadyCheck<> kReadyChecks[] = {
    {[] { return Machine().m_bHeadUp != 0; }, RefuseWith, TextOf<g_strHeadUpState>},
    {[] { return Machine().m_bWinderManual != 0; }, AskYesNo, WinderQuestion},
    {[] { return Host().ShipTab().m_nSafetySensor != 0 && Machine().m_bCoverOpen != 0; }, RefuseWith,
     TextOf<g_strCoverOpened>, "Cover Opened\n"},
    {[] { return Machine().m_bCtrlPauseReq != 0; }, RefuseWith, TextOf<g_strPauseSwitchPressed>},
    {[] { return g_pciSocket.m_bConnected == 0; }, RefuseWith, [] { return CString("Socket Error (PCI)"); }},
    {[] { return Machine().m_bMainInkEmpty != 0; }, WarnWith, TextOf<g_strMainInkEmpty>},
    {[] { return Host().IsWasteTankFull() != 0; }, RefuseWith, TextOf<g_strWasteTankFull>},
    // The width is checked for each ordered job before it starts (StartJob).
    {[] { return Machine().m_ErrorWord != 0; }, RefuseWith, TextOf<g_strPleaseClearError>},
};

CString ProgressText(int nProgress)
{
    CString s;
    s.Format("%d %%", nProgress);
    return s;
}

// The job's file loaded and checked through one of the print tab's RTL pages, whose reader is
// a band engine's; "RTL Open Error !" when it is not, also in the log, which keeps why the job
// left the order.
int LoadJobFile(CRtlColor1Tab& page)
{
    if (page.CheckAndLoadFile() == 0)
        return 0;
    // The page has forgotten the file by now; the job has not.
    Host().Log("RTL Open Error ! - %s\n", g_pCurJob->strFilePath.GetString());
    AfxMessageBox("RTL Open Error !", MB_OK);
    return -1;
}

} // namespace

// ---- the Print button ----

void CJobTab::OnBnClickedPrint()
{
    // A run in progress is not started again, and nothing of it is logged again; with no job
    // in the order there is nothing to print.
    if (m_bJobActive == 1 || !HasOrderedRow())
        return;
    if (CheckPrintReady() != 0)
        return;
    MarkOrderedJobsWaiting();
    g_bPrintFromPrintTab = 0;
    m_nCurOrderNo = 1;
    m_nPrintedInRun = 0;
    for (const UINT nID : kRunLockedButtons)
        EnableItem(nID, false);
    m_listJob.EnableWindow(FALSE);
    for (int i = 0; i < m_nJobCount; ++i)
        m_listJob.SetItemText(i, kProgressColumn, ProgressText(0));
    StartOrderedJob();
}

void CJobTab::StartOrderedJob()
{
    // The order numbers close up behind a job that failed: the next job holds its number.
    while (m_nCurOrderNo <= m_nOrderCount) {
        // No job starts without the controller: the run ends and the jobs left keep their
        // order, as after a refused start; the lost link tells the operator itself.
        if (IsLinkDown()) {
            EndRun(false);
            return;
        }
        if (LogPrintStart(m_nCurOrderNo) != 0)
            break;
        const JobStart result = StartJob();
        if (result == JobStart::kStarted) {
            Host().SetJobStartTime();
            for (const UINT nID : kJobSettingButtons)
                EnableItem(nID, false);
            return;
        }
        FailCurrentJob();
        if (result == JobStart::kMachineRefused) {
            EndRun(false);
            return;
        }
    }
    EndRun(m_nPrintedInRun > 0);
}

void CJobTab::FailCurrentJob()
{
    FailOrderedJob(g_nCurJobRow);
    ShowOrderColumns();
}

void CJobTab::UpdatePrintButton()
{
    EnableItem(IDC_JOB_PRINT, m_bJobActive == 0 && HasOrderedRow());
}

int CJobTab::CheckPrintReady()
{
    // A paused print-tab job lets the operator reach the job list: one print at a time.
    if (CheckPrintMayStart() != 0)
        return -1;
    return RunReadyChecks(kReadyChecks);
}

int CJobTab::CheckPrintWidth()
{
    const double dMargin = g_pCurJob->nRightMargin;
    const double dWidth = g_pCurJob->dSpecifiedWidth;
    const double dTotal = dMargin + dWidth;
    if (dTotal <= Host().Limits().m_dMaxPrintWidth)
        return 0;
    ShowMaxPrintWidthMessage(dMargin, dWidth, dTotal);
    return -1;
}

void CJobTab::MarkOrderedJobsWaiting()
{
    for (int i = 0; i < m_nJobCount; ++i)
        if (g_arrJobTable[i].nOrderNo != 0)
            g_arrJobTable[i].nStatus = JOB_PRINT_WAIT;
    ShowStatusTexts();
}

void CJobTab::ShowStatusText(int nRow)
{
    if (nRow >= 0 && nRow < m_nJobCount)
        m_listJob.SetItemText(nRow, kStatusColumn, JobRowStatusText(g_arrJobTable[nRow]));
}

void CJobTab::ShowStatusTexts()
{
    for (int i = 0; i < m_nJobCount; ++i)
        ShowStatusText(i);
}

void CJobTab::ShowSelectionAgain()
{
    if (m_nSelRow < 0 || m_nSelRow >= m_nJobCount)
        return;
    m_selJob = g_arrJobTable[m_nSelRow];
    ShowRtlInfo(m_selJob);
    ShowJobSettings(m_selJob);
}

void CJobTab::EndRun(bool bCompleted)
{
    if (bCompleted) {
        Host().WriteLog("------------ Print End ------------\n");
        CMessageDlg dlg;
        dlg.m_strMessage = CString("\r\n\r\n") + g_strPrintingCompleted[g_nLanguage];
        dlg.m_strOkCaption = g_strOk[g_nLanguage];
        dlg.m_strCancelCaption = g_strCancel[g_nLanguage];
        dlg.m_bEnableCancel = 0;
        dlg.DoModal();
    }
    SetPrintUiState(1);
    UnlockJobList();
}

void CJobTab::UnlockJobList()
{
    for (const UINT nID : {IDC_JOB_ORDER, IDC_JOB_ALL_CLEAR_ORDER, IDC_JOB_DELETE, IDC_JOB_SETTING})
        EnableItem(nID, false);
    EnableItem(IDC_JOB_SEARCH, true);
    m_listJob.EnableWindow(TRUE);
    // The selected row's buttons; All Clear Order and Print also without a selection.
    ShowSelectionAgain();
    SelectJob(m_nSelRow);
    EnableItem(IDC_JOB_ALL_CLEAR_ORDER, HasRowAboveStandby());
    UpdatePrintButton();
}

// ---- the start of one job ----

int CJobTab::LogPrintStart(int nOrderNo)
{
    int nRow = -1;
    for (int i = 0; i < m_nJobCount && nRow < 0; ++i)
        if (g_arrJobTable[i].nOrderNo == nOrderNo)
            nRow = i;
    if (nRow < 0)
        return -1;
    g_pCurJob = &g_arrJobTable[nRow];
    g_nCurJobRow = nRow;
    g_pCurJob->nStatus = JOB_PRINTING;
    ShowStatusText(nRow);
    Host().ShipTab().m_nCalibValue = CalibValueOf(g_pCurJob->nResolutionCode, g_pCurJob->nPrintMode);

    const JobMargins margins = JobMarginsOf(*g_pCurJob);
    g_printTab.m_nRtlLeftMargin = margins.nRtlLeftMargin;
    g_printTab.m_nColorBandMargin = margins.nColorBandMargin;
    // The top and right margins of every job are the print tab's entries, as they stand now:
    // never what the last print-tab start left in the job block.
    g_printTab.m_nRtlTopMargin = Host().PrintTab().m_nRtlTopMargin;
    g_printTab.m_nRtlRightMargin = Host().PrintTab().m_nRtlRightMargin;
    for (const CString& strLine : PrintStartLogLines(*g_pCurJob))
        Host().WriteLog(strLine);
    return 0;
}

void CJobTab::SelectJobVariant()
{
    const JobVariant v = JobVariantOf(g_pCurJob->nPrintMode);
    g_nPassMode = v.nPassMode;
    g_nPrintMode = v.nPrintMode;
    PrintJobValues& job = Host().PrintJob();
    job.m_bLayerMaskA = v.bLayerMaskA;
    job.m_bLayerMaskB = v.bLayerMaskB;
    job.m_bLayerMaskC = v.bLayerMaskC;
}

JobStart CJobTab::StartJob()
{
    if (CheckPrintWidth() != 0)
        return JobStart::kJobFailed;
    if (g_printOutput.OpenPrintInterface(1) != 0)
        return JobStart::kMachineRefused;
    SelectJobVariant();
    g_pCurJob->nProgress = 0;
    UpdateProgressText();

    // The parameters carry the direction of the job about to print, not of the one before.
    g_printTab.m_ripFileC1A.m_nPrintDir = g_pCurJob->nDirection != 0 ? 1 : 0;
    CPrintParamWaitDlg dlgParam;
    dlgParam.m_bInitDataPath = 1;
    if (dlgParam.DoModal() != IDOK)
        return JobStart::kMachineRefused;

    SetPrintUiState(2);
    Host().PrintJob().m_bJobHistoryWritten = 0;
    m_bJobActive = 1;
    m_bJobPaused = 0;
    m_bPausedForAbort = 0;
    Host().ShowPauseButton(FALSE);
    Host().EnableMainButton(IDC_MAIN_PAUSE, TRUE);
    Host().EnableMainButton(IDC_MAIN_ABORT, TRUE);

    // A job that did not start has shown why and left no job active.
    if (OpenJobAndStartEngine() != 0)
        return JobStart::kJobFailed;
    Host().StartInkUsageThread();
    return JobStart::kStarted;
}

int CJobTab::OpenJobAndStartEngine()
{
    if (OpenJobFiles() != 0) {
        CloseJobReaders();
        StopPrintUi();
        return -1;
    }
    g_printOutput.BeginJob();
    return 0;
}

int CJobTab::OpenJobFiles()
{
    CPrintTab& printTab = Host().PrintPage();
    CRipFile& ripA = printTab.m_rtlPageC1A.m_ripFile;
    CRipFile& ripB = printTab.m_rtlPageC1B.m_ripFile;
    printTab.m_rtlPageC1A.m_strFilePath = g_pCurJob->strFilePath;
    printTab.m_rtlPageC1B.m_strFilePath = g_pCurJob->strFilePath;
    ShowRtlInfo(*g_pCurJob);
    ShowJobSettings(*g_pCurJob);

    ApplyJobParameters(JobParametersOf(*g_pCurJob), g_printTab);
    JobRowPrintValues row;
    FillJobRowPrintValues(*g_pCurJob, row);
    SetCurrentJobRow(row);

    if (LoadJobFile(printTab.m_rtlPageC1A) != 0)
        return -1;
    const bool bTwoLayers = g_nPrintMode == 100 || g_nPrintMode == 200;
    if (bTwoLayers) {
        ripB.m_nPrintDir = ripA.m_nPrintDir;
        ripB.m_nDoubleStrike = ripA.m_nDoubleStrike;
        ripB.m_bHoriMirror = ripA.m_bHoriMirror;
        ripB.m_bVertMirror = ripA.m_bVertMirror;
        if (LoadJobFile(printTab.m_rtlPageC1B) != 0)
            return -1;
    }
    // The job's direction, not the file header's, is what the engines print.
    const int nDirection = g_pCurJob->nDirection != 0 ? 1 : 0;
    ripA.m_nPrintDir = nDirection;
    ripB.m_nPrintDir = nDirection;
    if (g_nPrintMode == 100)
        PreparePlaneMasksA(ripA.m_nResolutionCode);
    else if (g_nPrintMode == 200)
        PreparePlaneMasksB(ripA.m_nResolutionCode);
    return 0;
}

void CJobTab::EndJobButtons()
{
    m_bJobActive = 0;
    m_bJobPaused = 0;
    m_bPausedForAbort = 0;
    Host().ShowPauseButton(FALSE);
    Host().EnableMainButton(IDC_MAIN_PAUSE, FALSE);
    Host().EnableMainButton(IDC_MAIN_ABORT, FALSE);
}

void CJobTab::StopPrintUi()
{
    SetPrintUiState(4);
    EndJobButtons();
}

void CJobTab::CloseJobReaders()
{
    g_printTab.m_ripFileC1A.Close();
    g_printTab.m_ripFileC1B.Close();
}

void CJobTab::UpdateProgressText()
{
    if (g_nCurJobRow >= 0 && g_nCurJobRow < m_nJobCount)
        m_listJob.SetItemText(g_nCurJobRow, kProgressColumn, ProgressText(g_pCurJob->nProgress));
}

void CJobTab::SetPrintUiState(int nState)
{
    if (nState < 1 || nState > 4)
        return;
    for (const PrintUiRow& row : kPrintUiTable) {
        const PrintUiButton b = row.state[nState - 1];
        if (b != kKeep)
            Host().EnableMainButton(row.nButton, b == kOn ? TRUE : FALSE);
    }
}

// ---- the end of a job and of the run ----

void CJobTab::OnPrintEnd()
{
    Host().SetJobEndTime();
    Host().SaveSettings();
    EndJobButtons();
    CloseJobReaders();
    StartNextJob();
}

void CJobTab::StartNextJob()
{
    g_pCurJob->nStatus = JOB_PRINTED;
    ShowStatusText(g_nCurJobRow);
    ++m_nPrintedInRun;
    g_bPrintFromPrintTab = 0;
    ++m_nCurOrderNo;
    StartOrderedJob();
}

void CJobTab::OnPrintStopped()
{
    // The job failed while printing: it leaves the order and the run goes on with the next.
    StopPrintUi();
    CloseJobReaders();
    FailCurrentJob();
    StartOrderedJob();
}
