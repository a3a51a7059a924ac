/*
 * Checks the raw bytes of a job set and turns them into job rows. The image is a four byte count,
 * lowest byte first, followed by records of fixed size. Each accepted record is compared with the
 * header of its job file before it becomes a row.
 */
#include "screens/jobs/job_set_reader.h"

#include "platform/paths.h"
#include "print/engine/rip_file.h"

#include <cstdint>
#include <cstring>

bool IsJobFolderPath(const CString& path)
{
    return platform::IsInsideFolder(path, kJobFolder);
}

void JobItemFromRecord(JobItem& job, const JobSetRecord& record)
{
    // The copy comes first because the header is read from the path it brings.
    CopyRecordToJobItem(job, record);

    CRipFile rip;
    rip.m_strFilePath = job.strFilePath;
    rip.ReadJobInfo();
    if (rip.m_nResolutionCode != job.nResolutionCode) {
        job.bSettingDone = 0;
        job.nStatus = JOB_RECEIVED;
        ApplyHeaderDefaults(job, rip);
    }

    if (job.nStatus >= JOB_STANDBY && job.nStatus <= JOB_ABORT)
        job.nStatus = JOB_STANDBY;
    job.nOrderNo = 0;
    job.nProgress = 0;
}

bool ReadJobSetImage(const BYTE* pData, std::size_t nBytes, JobSetContent& content)
{
    if (nBytes < kJobSetCountBytes)
        return false;
    std::uint32_t uCount = 0;
    for (int i = 0; i < 4; ++i)
        uCount |= static_cast<std::uint32_t>(pData[i]) << (8 * i);
    // A count with its top bit set turns negative here and is refused below.
    const int nCount = static_cast<int>(uCount);
    if (nCount < 0 || nCount > kJobTableRows)
        return false;
    // The first length check keeps this subtraction from wrapping; extra bytes after the last
    // record are accepted.
    if (nBytes - kJobSetCountBytes < static_cast<std::size_t>(nCount) * kJobSetRecordSize)
        return false;

    JobSetContent out;
    // This is the count in the file; skipped records can leave fewer rows.
    out.nRecordCount = nCount;
    out.records.reserve(static_cast<std::size_t>(nCount));
    out.rows.reserve(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        JobSetRecord record;
        std::memcpy(record.data(), pData + kJobSetCountBytes + static_cast<std::size_t>(i) * kJobSetRecordSize,
                    kJobSetRecordSize);
        if (!IsJobFolderPath(RecordFilePath(record)))
            continue;
        JobItem job;
        JobItemFromRecord(job, record);
        // Record and row are added together, so one index fits both lists, as LoadJobSet needs.
        out.records.push_back(record);
        out.rows.push_back(std::move(job));
    }
    content = std::move(out);
    return true;
}
