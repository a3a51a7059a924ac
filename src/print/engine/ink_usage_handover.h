#pragma once
// The current job's ink totals as the ink-usage thread hands them to the job accounting.
// Every job-list job start opens a new scan; a scan that was opened for an earlier job stops
// at its next line and can no longer store, so its totals never reach a later job.

#include "platform/win_types.h"

#include <atomic>
#include <mutex>

class CInkUsageHandover {
public:
    // User-interface thread, at each job start: zeroes the totals; the new scan's ticket.
    DWORD BeginScan();
    bool IsCurrent(DWORD nTicket) const;
    // Scan thread: stores the eight totals (C, M, Y, K, R, O, B, LK) if the ticket is still
    // the current one; false otherwise.
    bool Store(DWORD nTicket, const ULONGLONG (&ullTotals)[8]);
    void Read(ULONGLONG (&ullTotals)[8]) const;

private:
    mutable std::mutex m_lock;
    std::atomic<DWORD> m_nTicket{0};
    ULONGLONG m_ullTotals[8] = {};
};

extern CInkUsageHandover g_inkUsageHandover;
