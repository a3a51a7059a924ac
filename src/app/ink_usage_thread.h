#pragma once
// The ink-usage thread: scans the whole job file of a job-list job with its own reader while
// the job prints, and leaves the job's eight ink totals (C, M, Y, K, R, O, B, LK) for the job
// end. One scan at a time; a new job start stops and joins the scan before it.

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <atomic>

// The file the scan reads: the print tab's c1a reader's path at the start.
extern CString g_strInkUsageFile;
// 1 from a start until the scan has ended in any way.
extern std::atomic<int> g_bInkUsageRunning;

// Drop sizes from the "Max Drop" setting, the file and the current job row's copy settings;
// a scan still running is stopped and joined, the totals are zeroed and the scan starts.
void StartInkUsageThread(int nMaxDrop);
// Stops and joins a running scan.
void StopInkUsageThread();
// The job's totals once its scan has ended: true; false with zeros while the scan still
// runs, so that the job end adds nothing for it.
bool GetJobInkUsage(ULONGLONG (&ullTotals)[8]);
