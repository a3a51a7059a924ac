#pragma once
// JobSetRecord: the fixed 3,264-byte image of one job-list row in JobSet.bin, every field
// little-endian at its own offset, the strings as zero-terminated UTF-16 fields.

#include "screens/jobs/job_item.h"

#include <array>
#include <cstddef>

inline constexpr std::size_t kJobSetRecordSize = 3264;
inline constexpr std::size_t kPathTextUnits = 260;
inline constexpr std::size_t kMemoTextUnits = 1024;

using JobSetRecord = std::array<BYTE, kJobSetRecordSize>;

// The records of JobSet.bin as last read or written.
extern JobSetRecord g_arrJobSet[kJobTableRows];

// Every field of the row into a record; text that does not fit its field is cut there.
JobSetRecord RecordFromJobItem(const JobItem& job);
// Every field of the record into the row, as stored.
void CopyRecordToJobItem(JobItem& job, const JobSetRecord& record);

// The two fields that tell a saved job again.
CString RecordFilePath(const JobSetRecord& record);
ULONGLONG RecordFileSize(const JobSetRecord& record);

// Text into a 260- or 1,024-unit UTF-16 field (also of the job history records).
void CopyPathText(BYTE* pField, const CString& str);
void CopyMemoText(BYTE* pField, const CString& str);
