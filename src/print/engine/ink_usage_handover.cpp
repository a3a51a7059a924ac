/*
 * Keeps the ink totals of the newest scan behind a mutex. BeginScan raises the ticket, which makes
 * Store refuse results from earlier scans.
 */
#include "print/engine/ink_usage_handover.h"

#include <algorithm>

CInkUsageHandover g_inkUsageHandover;

DWORD CInkUsageHandover::BeginScan()
{
    std::lock_guard lock(m_lock);
    std::fill(std::begin(m_ullTotals), std::end(m_ullTotals), 0);
    return ++m_nTicket;
}

bool CInkUsageHandover::IsCurrent(DWORD nTicket) const
{
    return nTicket != 0 && m_nTicket.load() == nTicket;
}

bool CInkUsageHandover::Store(DWORD nTicket, const ULONGLONG (&ullTotals)[8])
{
    std::lock_guard lock(m_lock);
    // Checked under the lock that BeginScan also takes, so no new scan can begin between check and
    // copy.
    if (!IsCurrent(nTicket))
        return false;
    std::copy(std::begin(ullTotals), std::end(ullTotals), m_ullTotals);
    return true;
}

void CInkUsageHandover::Read(ULONGLONG (&ullTotals)[8]) const
{
    std::lock_guard lock(m_lock);
    std::copy(std::begin(m_ullTotals), std::end(m_ullTotals), ullTotals);
}
