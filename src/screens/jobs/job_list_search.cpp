/*
 * Rebuilds the job table from the .rtl files in the job folder and gives known files their saved
 * settings back. The old table is first saved into the records of g_arrJobSet, because the scan
 * overwrites its rows. The merge then looks up each found file in those records, closes gaps in
 * the order numbers and saves the result.
 */
#include "screens/jobs/job_list.h"

#include "platform/files.h"
#include "print/engine/rip_file.h"

namespace {

// One job file of the folder listing with the defaults of its own header; a fresh reader
// for each file, so that a header that cannot be read never lends another file's values.
JobItem FoundJob(const CFileFind& finder)
{
    JobItem job;
    job.strFilePath = finder.GetFilePath();
    job.strFileName = finder.GetFileName();
    job.nFileSize = finder.GetLength();
    finder.GetCreationTime(&job.ftCreationTime);
    finder.GetLastWriteTime(&job.ftLastWriteTime);
    CRipFile rip;
    rip.m_strFilePath = job.strFilePath;
    rip.ReadJobInfo();
    ApplyHeaderDefaults(job, rip);
    return job;
}

} // namespace

void CJobList::BlankJobTable()
{
    m_nSelRow = -1;
    for (JobItem& row : g_arrJobTable)
        row = JobItem();
    m_selJob = g_arrJobTable[0];
    m_nOrderCount = 0;
}

JobSearchOutcome CJobList::SearchJobFolder()
{
    SaveJobSet();
    const int nSavedCount = m_nJobCount;
    m_nJobCount = 0;

    JobSearchOutcome outcome;
    outcome.bFolderMissing = !PathIsDirectory(kJobFolder);
    CFileFind finder;
    BOOL bMore = finder.FindFile(CString(kJobFolder) + "*.rtl");
    while (bMore && m_nJobCount < kJobTableRows) {
        // FindNextFile makes the next match current and tells whether more follow, so the last
        // file is still handled when bMore turns false.
        bMore = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        g_arrJobTable[m_nJobCount++] = FoundJob(finder);
    }
    outcome.bNoRtlFile = m_nJobCount == 0;

    // With no job found, the current job is pointed at a blank first row instead of one left from
    // the earlier scan.
    if (m_nJobCount == 0) {
        BlankJobTable();
        m_nCurOrderNo = 0;
        g_nCurJobRow = 0;
        g_pCurJob = &g_arrJobTable[0];
    }
    MergeSavedSettings(nSavedCount);
    return outcome;
}

int CJobList::MergeSavedSettings(int nSavedCount)
{
    for (int i = 0; i < m_nJobCount; ++i) {
        JobItem& row = g_arrJobTable[i];
        for (int k = 0; k < nSavedCount && k < kJobTableRows; ++k) {
            // Size and path must both agree: a file of another size under the same name keeps its
            // header defaults.
            if (RecordFileSize(g_arrJobSet[k]) == row.nFileSize && RecordFilePath(g_arrJobSet[k]) == row.strFilePath) {
                CopyRecordToJobItem(row, g_arrJobSet[k]);
                break;
            }
        }
    }
    if (!HasOrderedRow())
        m_nOrderCount = 0;
    else
        CloseOrderGaps();
    SaveJobSet();
    return 0;
}

void CJobList::CloseOrderGaps()
{
    // With numbers 1, 3, 4 and a count of 4, nobody holds 2, so 3 and 4 become 2 and 3 and the
    // count 3. The same k is then tested again; each pass raises k or lowers the count, so the
    // loop ends.
    int k = 1;
    while (k <= m_nOrderCount) {
        bool bHeld = false;
        for (int i = 0; i < m_nJobCount && !bHeld; ++i)
            bHeld = g_arrJobTable[i].nOrderNo == k;
        if (bHeld) {
            ++k;
            continue;
        }
        for (int i = 0; i < m_nJobCount; ++i)
            if (g_arrJobTable[i].nOrderNo >= k)
                --g_arrJobTable[i].nOrderNo;
        --m_nOrderCount;
    }
}

bool CJobList::HasOrderedRow() const
{
    for (int i = 0; i < m_nJobCount; ++i)
        if (g_arrJobTable[i].nOrderNo > 0)
            return true;
    return false;
}

bool CJobList::HasRowAboveStandby() const
{
    for (int i = 0; i < m_nJobCount; ++i)
        if (g_arrJobTable[i].nStatus > JOB_STANDBY)
            return true;
    return false;
}
