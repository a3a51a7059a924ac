#include "platform/parallel_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <thread>

namespace concurrency {

namespace {

constexpr std::size_t kTaskStackBytes = std::size_t{4} << 20;
// How long the start waits for every worker to take a task; they come within milliseconds.
constexpr auto kWorkersArrive = std::chrono::seconds(1);

struct RunTimeLimits {
    std::unique_ptr<tbb::global_control> stack;
    std::unique_ptr<tbb::global_control> threads;
    bool bCallerOnly = false; // not even the limit could be set: the run-time is not used
};

// The run-time starts a worker when a loop first has work for it, from whichever thread
// (a worker among them) wants one, and a worker that fails to start another ends the
// program. So every worker is made to start here, by as many tasks as the run-time has
// threads, each waiting until all have one; a start that fails is raised on this thread.
void StartEveryWorker(RunTimeLimits& limits)
{
    const int nThreads = tbb::info::default_concurrency();
    std::atomic<int> nArrived{0};
    const auto until = std::chrono::steady_clock::now() + kWorkersArrive;
    try {
        tbb::parallel_for(
            tbb::blocked_range<int>(0, nThreads, 1),
            [&](const tbb::blocked_range<int>&) {
                // A thread waits here until the time is up, so only then can it come twice.
                if (std::chrono::steady_clock::now() >= until)
                    return;
                nArrived.fetch_add(1);
                while (nArrived.load() < nThreads && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
            },
            tbb::simple_partitioner());
    } catch (...) {
        // The loops keep to the threads that did start, so that no worker asks for another.
        try {
            limits.threads = std::make_unique<tbb::global_control>(
                tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(std::max(nArrived.load(), 1)));
        } catch (...) {
            limits.bCallerOnly = true;
        }
    }
}

} // namespace

bool StartWorkers()
{
    static std::once_flag once;
    static RunTimeLimits limits;
    std::call_once(once, [] {
        try {
            limits.stack
                = std::make_unique<tbb::global_control>(tbb::global_control::thread_stack_size, kTaskStackBytes);
        } catch (...) {
            // The run-time's default stacks are as large.
        }
        StartEveryWorker(limits);
    });
    return !limits.bCallerOnly;
}

} // namespace concurrency
