/*
 * Counts a job's ink on a worker thread while the job prints. StartInkUsageThread ends an earlier
 * scan, takes a ticket and hands the thread its own copies of the file name, settings and job
 * number; InkUsageThreadProc runs the reader and stores the totals under that ticket.
 * GetJobInkUsage gives them out once g_bInkUsageRunning is 0. g_bInkThreadStop carries the request
 * to stop.
 */
#include "app/ink_usage_thread.h"

#include "core/log_file.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/threads.h"
#include "print/engine/ink_usage_handover.h"
#include "print/engine/ink_usage_rip.h"
#include "print/engine/job_failure_box.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_screens.h"

#include <algorithm>

CString g_strInkUsageFile;
std::atomic<int> g_bInkUsageRunning{0};

namespace {

// Drop volumes of the pixel values 1, 2 and 3, by "Max Drop".
constexpr BYTE kDropSizes[2][3] = {{5, 7, 12}, {7, 12, 18}};

CWorkerThread g_inkUsageThread;

void InkUsageThreadProc(const CString& strFile, const InkUsageJobSettings& job, DWORD nTicket, DWORD nJob)
{
    CInkUsageRip iuRip;
    int nResult = 0;
    if (g_bInkThreadStop == 0) {
        iuRip.m_strFilePath = strFile;
        iuRip.m_jobSettings = job;
        iuRip.m_nScanTicket = nTicket;
        // The scan reads the job's file: what it finds short is one more failure of that job.
        iuRip.m_fnShortPlane = [nJob](const char* pszMessage) {
            // This runs on the scan thread, so the report is posted to the UI thread, with its own
            // copy of the text because pszMessage may not outlive the call.
            platform::PostToUiThread(
                [nJob, strMessage = CString(pszMessage)] { g_jobFailureBox.ReportFor(nJob, strMessage); });
        };
        nResult = iuRip.CountInkUsage();
    }
    switch (nResult) {
    case 0:
        g_inkUsageHandover.Store(nTicket, iuRip.m_ullInkUsage);
        g_logFile.Write("INK USAGE THREAD is end.\n");
        break;
    case -2: g_logFile.Write("INK USAGE THREAD : Terminate Request. (end)\n"); break;
    default: g_logFile.Write("INK USAGE THREAD : RTL File Error. (end)\n"); break;
    }
    // Cleared last, after Store, so that whoever reads 0 finds the totals already handed over.
    g_bInkUsageRunning = 0;
}

InkUsageJobSettings CurrentJobSettings()
{
    const JobRowPrintValues& row = *g_pCurJobRow;
    InkUsageJobSettings job;
    job.m_bLengthMode = row.m_bLengthMode;
    job.m_nMainCopyNo = row.m_nMainCopyNo;
    job.m_nSubCopyNo = row.m_nSubCopyNo;
    job.m_nMainRepeat = row.m_nMainRepeat;
    job.m_nSpecWidthDots = row.m_nSpecWidthDots;
    job.m_nSpecLengthLines = row.m_nSpecLengthLines;
    return job;
}

} // namespace

void StartInkUsageThread(int nMaxDrop)
{
    // Any setting but 0 takes the second row: 0 gives drops of 5, 7 and 12, 1 gives 7, 12 and 18.
    const BYTE* pDrops = kDropSizes[nMaxDrop != 0 ? 1 : 0];
    for (int i = 0; i < 3; ++i)
        g_byDropSize[i] = pDrops[i];
    g_strInkUsageFile = g_printTab.m_ripFileC1A.m_strFilePath;
    if (g_inkUsageThread.IsRunning()) {
        g_logFile.Write("INK USAGE THREAD is running.\n");
        g_logFile.Write("Termination request sent to INK USAGE THREAD.\n");
    }
    // The scan of the earlier job ends at its next line and its totals are discarded.
    StopInkUsageThread();
    const DWORD nTicket = g_inkUsageHandover.BeginScan();
    g_logFile.Write("INK USAGE THREAD is begin.\n");
    // Lowered only after the earlier thread has been joined; sooner, that scan could miss its
    // request and run on.
    g_bInkThreadStop = 0;
    // Raised before the start: a short scan could otherwise end first, and the flag would then
    // stay 1.
    g_bInkUsageRunning = 1;
    const CString strFile = g_strInkUsageFile;
    const InkUsageJobSettings job = CurrentJobSettings();
    const DWORD nJob = g_jobFailureBox.Job();
    const bool bStarted = g_inkUsageThread.Start(
        [strFile, job, nTicket, nJob](std::stop_token) { InkUsageThreadProc(strFile, job, nTicket, nJob); });
    if (!bStarted) {
        // No thread exists to lower the flag, and GetJobInkUsage would go on answering false.
        g_bInkUsageRunning = 0;
        AfxMessageBox("ERROR : Failed to begin worker-thread !", MB_OK);
        g_logFile.Write("INK USAGE THREAD : begin error.\n");
    }
}

void StopInkUsageThread()
{
    if (!g_inkUsageThread.IsRunning())
        return;
    g_bInkThreadStop = 1;
    g_inkUsageThread.Stop();
}

bool GetJobInkUsage(ULONGLONG (&ullTotals)[8])
{
    if (g_bInkUsageRunning != 0) {
        std::fill(std::begin(ullTotals), std::end(ullTotals), 0);
        return false;
    }
    g_inkUsageHandover.Read(ullTotals);
    return true;
}
