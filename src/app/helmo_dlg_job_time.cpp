// The accounting of every print job: its start and end times (each taking the remaining time
// out of the title), at its end the record of the job, the printed length and ink totals
// grown by it, and the record of a job-list job appended to the job history file.

#include "app/helmo_dlg.h"

#include "app/ink_usage_thread.h"
#include "platform/message_box.h"
#include "platform/record_file.h"
#include "print/engine/print_screens.h"
#include "screens/host/program_settings.h"

#include <algorithm>

void CHelmoDlg::SetJobStartTime()
{
    m_ctPrintStartTime = CTime::GetCurrentTime();
    m_bJobEndAccounted = 0;
    ResetPrintSpeed();
}

void CHelmoDlg::SetJobEndTime()
{
    // The remaining time goes with the job, however it ended.
    ResetPrintSpeed();
    // The engine's cancel or stop and the job's own end may each signal one end; the job is
    // accounted at the first, and an end without a started job counts nothing.
    if (m_bJobEndAccounted != 0)
        return;
    m_bJobEndAccounted = 1;
    m_ctPrintEndTime = CTime::GetCurrentTime();
    m_tsPrintTime = m_ctPrintEndTime - m_ctPrintStartTime;
    BuildJobHistoryRecord();
}

void CHelmoDlg::BuildJobHistoryRecord()
{
    // A new record each time: nothing of the job before stays in its unassigned fields.
    JobHistoryRecord record;
    SetJobHistoryTimes(record, m_ctPrintStartTime, m_ctPrintEndTime);
    const bool bJobList = g_bPrintFromPrintTab == 0;
    if (bJobList) {
        const JobItem& job = *g_pCurJob;
        CopyJobToHistoryRecord(record, job);
        // While the scan still runs its totals read as zero and the job adds no ink.
        ULONGLONG ullInk[kInkCount];
        const bool bScanEnded = GetJobInkUsage(ullInk);
        ULONGLONG ullInkSum = 0;
        for (const ULONGLONG ull : ullInk)
            ullInkSum += ull;
        record.nPrintedLength = JobPrintedLength(job.dSpecifiedLength, job.nProgress);
        record.nInkUsed = JobInkUsed(ullInkSum, job.nProgress);
        g_ullInkTotalConsumption += ullInkSum * static_cast<ULONGLONG>(std::max(job.nProgress, 0)) / 100;
        if (bScanEnded)
            for (int i = 0; i < kInkCount; ++i)
                g_aullInkConsumption[i] += ullInk[i];
    } else {
        // A print-tab job counts the whole image of its file, however far it printed.
        const CRipFile& rip = g_printTab.m_ripFileC1A;
        record.szFilePath = rip.m_strFilePath;
        record.nPrintedLength = LengthFieldValue(rip.m_dLengthMm);
    }
    m_nTotalPrintedLength += record.nPrintedLength;
    m_JobHistoryRecord = record;
    if (bJobList && m_bJobHistoryWritten == 0 && AppendJobHistory() == 0)
        m_bJobHistoryWritten = 1;
}

int CHelmoDlg::AppendJobHistory()
{
    bool bWritten = false;
    if (m_jobHistoryFile.OpenJobHistoryFile(1) == 0) {
        const JobHistoryRecordImage image = JobHistoryRecordBytes(m_JobHistoryRecord);
        bWritten = platform::AppendWholeRecord(m_jobHistoryFile.m_pJobHistoryFile, image.data(), image.size());
        m_jobHistoryFile.CloseJobHistoryFile();
    }
    if (!bWritten) {
        AfxMessageBox("JobHistory.log 파일을 열수 없습니다.", MB_OK);
        return -1;
    }
    return 0;
}
