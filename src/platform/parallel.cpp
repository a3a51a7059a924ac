/*
 * Stores a loop's first exception and rethrows it on request.
 */
#include "platform/parallel.h"

#include <utility>

namespace concurrency {

namespace detail {

void CFirstFailure::Keep(std::exception_ptr e)
{
    bool bFirst = false;
    if (!m_bKept.compare_exchange_strong(bFirst, true))
        return;
    m_exception = std::move(e);
    // Released last, so whoever sees Failed() true also sees m_exception written.
    m_bFailed.store(true, std::memory_order_release);
}

void CFirstFailure::RethrowIfFailed() const
{
    if (Failed())
        std::rethrow_exception(m_exception);
}

} // namespace detail

} // namespace concurrency
