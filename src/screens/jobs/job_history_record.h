#pragma once
// JobHistoryRecord: one record of the job history file "JobHistory.lst" (3,416 bytes, records
// back to back with no header, oldest first). Every field is serialised at its own offset,
// little-endian; the texts are zero-terminated UTF-16 fields; the record image is zeroed
// before it is filled, so the reserved bytes hold nothing of an earlier job. The texts here
// are those of the history page's rows, details panel and CSV export.

#include "platform/cstring.h"
#include "platform/ctime.h"
#include "platform/win_types.h"
#include "screens/host/job_history_file.h"
#include "screens/jobs/job_item.h"

#include <array>
#include <cstdio>
#include <vector>

using JobHistoryRecordImage = std::array<BYTE, kJobHistoryRecordSize>;

struct JobHistoryRecord {
    WORD nStartYear = 0;
    BYTE nStartMonth = 0, nStartDay = 0, nStartHour = 0, nStartMinute = 0, nStartSecond = 0;
    WORD nEndYear = 0;
    BYTE nEndMonth = 0, nEndDay = 0, nEndHour = 0, nEndMinute = 0, nEndSecond = 0;
    BYTE nPrintDays = 0; // the duration's whole days, kept in 8 bits
    int nPrintHours = 0, nPrintMinutes = 0, nPrintSeconds = 0;
    CString szFilePath;
    CString szFileName;
    CString szMemo;
    ULONGLONG nFileSize = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastWriteTime;
    int nProgress = 0;
    int nRepeatMode = 0;
    int nMainCopyNo = 0, nSubCopyNo = 0;
    int nMainLength = 0, nSubLength = 0; // mm
    double dImageWidth = 0.0;            // mm
    double dSpecifiedWidth = 0.0, dSpecifiedLength = 0.0;
    int nRightMargin = 0;
    int nDirection = 0;
    int nPrintMode = 0;
    int nDotType = 0;
    int bColorBand = 0;
    int nColorBandPos = 0;
    DWORD nPrintedLength = 0; // mm
    DWORD nInkUsed = 0;       // microlitres
};

JobHistoryRecordImage JobHistoryRecordBytes(const JobHistoryRecord& r);
JobHistoryRecord ParseJobHistoryRecord(const BYTE* pRecord);
// The whole records from the stream's position to its end.
std::vector<JobHistoryRecord> ReadJobHistoryRecords(FILE* fp);

// The start and end in local calendar fields and the duration between them.
void SetJobHistoryTimes(JobHistoryRecord& r, const CTime& start, const CTime& end);
// The job's values at its end (fields 3120 to 3276 and the three texts; a text too long for
// its field is cut there). The printed length and the ink used are the accounting's.
void CopyJobToHistoryRecord(JobHistoryRecord& r, const JobItem& job);
// A length in mm as the record keeps it: truncated toward zero, within 0 to the field's largest.
DWORD LengthFieldValue(double dMm);
// The job's printed length: the specified length times the progress, truncated to mm.
DWORD JobPrintedLength(double dSpecifiedLength, int nProgress);
// The ink used in microlitres from the job's scan total in picolitres, scaled by the
// progress in whole steps.
DWORD JobInkUsed(ULONGLONG ullInkPicolitres, int nProgress);

// "%04d-%02d-%02d %02d:%02d" of the job end (the printed date).
CString RecordEndTimeText(const JobHistoryRecord& r);

inline constexpr int kJobHistoryColumns = 10;
// Columns 0 to 9 of a list row: the record's ordinal (1 = oldest), name, creation date,
// printed date, printed length, ink, progress, widths and memo, in metres and millilitres.
std::array<CString, kJobHistoryColumns> JobHistoryRowTexts(int nOrdinal, const JobHistoryRecord& r);

extern const char kJobHistoryCsvHeader[];
// One line of the export: the row's ten texts, each followed by ",", then "\n"; the name and
// the memo as CSV text fields.
CString JobHistoryCsvLine(int nOrdinal, const JobHistoryRecord& r);

// The record as a job row, for the panels the job page shows too. The job file's path is
// kept only when it lies inside the job folder, so a stored path never opens a file elsewhere.
JobItem JobItemOfHistoryRecord(const JobHistoryRecord& r);
