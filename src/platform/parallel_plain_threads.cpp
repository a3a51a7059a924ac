// The parallel loops in the ThreadSanitizer build: on the calling thread and on plain threads
// that each loop starts and joins. oneTBB's workers hand the tasks over inside a library not
// built for the sanitizer, which would see every task's memory as shared without order.

#include "platform/parallel.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace concurrency {

bool StartWorkers()
{
    return true;
}

namespace detail {

void RunOnPlainThreads(std::size_t nTasks, const std::function<bool()>& runNext)
{
    const std::size_t nThreads = std::min<std::size_t>(std::max(std::thread::hardware_concurrency(), 1U), nTasks);
    std::vector<std::jthread> helpers;
    try {
        helpers.reserve(nThreads - 1);
        for (std::size_t i = 1; i < nThreads; ++i)
            helpers.emplace_back([&runNext] {
                while (runNext()) {
                }
            });
    } catch (const std::exception&) {
        // Those that started and this thread take every task.
    }
    while (runNext()) {
    }
}

} // namespace detail

} // namespace concurrency
