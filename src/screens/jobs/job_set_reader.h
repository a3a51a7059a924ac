#pragma once
// The reader of JobSet.bin: an int32 count (0 to 256) and that many records. The whole
// image is checked and converted into temporaries; the caller commits them or nothing.

#include "screens/jobs/job_set_record.h"

#include <vector>

inline constexpr const char* kJobSetFolder = "D:\\PX-7362\\SETFILE\\";
inline constexpr const char* kJobSetPath = "D:\\PX-7362\\SETFILE\\JobSet.bin";
// A file that the load refused, kept for whoever can mend it.
inline constexpr const char* kRefusedJobSetPath = "D:\\PX-7362\\SETFILE\\JobSet.bin.bad";
inline constexpr std::size_t kJobSetCountBytes = 4;
// Bytes after these are never read.
inline constexpr std::size_t kJobSetMaxBytes = kJobSetCountBytes + kJobTableRows * kJobSetRecordSize;

struct JobSetContent {
    int nRecordCount = 0;              // the count of the file
    std::vector<JobSetRecord> records; // the records kept, as read
    std::vector<JobItem> rows;         // their rows, converted
};

// False for a count outside 0 to 256 or an image shorter than its count promises. Records
// whose stored path does not resolve inside the job folder are left out.
bool ReadJobSetImage(const BYTE* pData, std::size_t nBytes, JobSetContent& content);

// The row of a loaded record. When the job file's resolution code is no longer the stored
// one, the settings return to the header defaults, not confirmed; a status from 1 to 6
// becomes Standby, and no row is ordered or in progress after a load.
void JobItemFromRecord(JobItem& job, const JobSetRecord& record);

// A stored job path is used only inside the job folder.
bool IsJobFolderPath(const CString& path);
