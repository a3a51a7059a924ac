#pragma once
// The data-parallel loop of the compiler's concurrency run-time, over oneTBB (over plain threads
// in the ThreadSanitizer build, parallel_plain_threads.cpp): the calling
// thread takes part, each index is run once as a task of its own, and the call returns when
// all are done. A body's exception reaches the caller once every task has ended; a loop that
// the run-time cannot go on with (no worker can start, no memory for its tasks) finishes on
// the calling thread, with the same result.

#include "platform/parallel_workers.h"

#ifdef HELMO_TSAN
#include <functional>
#else
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#endif

#include <atomic>
#include <cstddef>
#include <exception>

namespace concurrency {

namespace detail {

// The first exception of a loop's bodies; the bodies not yet begun are skipped.
class CFirstFailure {
public:
    bool Failed() const { return m_bFailed.load(std::memory_order_acquire); }
    void Keep(std::exception_ptr e);
    void RethrowIfFailed() const;

private:
    std::atomic<bool> m_bFailed{false};
    std::atomic<bool> m_bKept{false};
    std::exception_ptr m_exception;
};

#ifdef HELMO_TSAN
// Runs runNext until it returns false on this thread and on up to one plain thread per
// processor, which it joins (parallel_plain_threads.cpp).
void RunOnPlainThreads(std::size_t nTasks, const std::function<bool()>& runNext);
#endif

} // namespace detail

template <class Index, class Func>
void parallel_for(Index first, Index last, const Func& func)
{
    if (!(first < last))
        return;
    const bool bRunTime = StartWorkers();
    // Every task takes the next index not yet taken, so whichever threads run the tasks, and
    // the caller after a run-time that gave up, each index runs exactly once.
    const std::size_t nCount = static_cast<std::size_t>(last - first);
    std::atomic<std::size_t> nNext{0};
    detail::CFirstFailure failure;
    auto runNext = [&] {
        const std::size_t k = nNext.fetch_add(1, std::memory_order_relaxed);
        if (k >= nCount || failure.Failed())
            return false;
        try {
            func(static_cast<Index>(first + static_cast<Index>(k)));
        } catch (...) {
            failure.Keep(std::current_exception());
        }
        return true;
    };
    try {
        if (bRunTime)
#ifdef HELMO_TSAN
            detail::RunOnPlainThreads(nCount, runNext);
#else
            tbb::parallel_for(
                tbb::blocked_range<std::size_t>(0, nCount, 1),
                [&runNext](const tbb::blocked_range<std::size_t>& r) {
                    for (std::size_t i = r.begin(); i != r.end(); ++i)
                        runNext();
                },
                tbb::simple_partitioner());
#endif
    } catch (...) {
        // The bodies throw nothing out of their tasks: this is the run-time's own failure,
        // raised once its tasks had ended. What is left runs here.
    }
    while (runNext()) {
    }
    failure.RethrowIfFailed();
}

} // namespace concurrency
