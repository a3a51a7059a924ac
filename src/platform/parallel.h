#pragma once
// The data-parallel loop of the compiler's concurrency run-time, over oneTBB: the calling
// thread takes part, each index is its own task, and the call returns when all are done.

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

namespace concurrency {

// Makes sure the worker threads have stacks of at least 1 MiB (done once, first call).
void EnsureTaskStack();

template <class Index, class Func>
void parallel_for(Index first, Index last, const Func& func)
{
    if (!(first < last))
        return;
    EnsureTaskStack();
    tbb::parallel_for(
        tbb::blocked_range<Index>(first, last, 1),
        [&func](const tbb::blocked_range<Index>& r) {
            for (Index i = r.begin(); i != r.end(); ++i)
                func(i);
        },
        tbb::simple_partitioner());
}

} // namespace concurrency
