#include "platform/parallel.h"

#include <memory>
#include <mutex>
#include <tbb/global_control.h>

namespace concurrency {

void EnsureTaskStack()
{
    static std::once_flag once;
    static std::unique_ptr<tbb::global_control> stack;
    std::call_once(
        once, [] { stack = std::make_unique<tbb::global_control>(tbb::global_control::thread_stack_size, 4u << 20); });
}

} // namespace concurrency
