/*
 * Checks a parallel loop, an event, a stoppable worker thread and a lock by running real threads
 * against them. Atomics hold what several threads change at once, and plain data is used where
 * each thread has its own slot or where the lock under test is the protection. Assertions on
 * totals come after the loop has returned or the threads have been joined or stopped, so the
 * counts can no longer move. The worker thread case also relies on the event, because its body
 * sleeps in a wait that takes the stop token.
 */
#include "platform/parallel.h"
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>

namespace {

TEST(ParallelFor, RunsEveryHeadOnceWithTheCallerTakingPart)
{
    // Twenty rounds give different schedulings a chance to show a head that runs twice or is left
    // out.
    for (int round = 0; round < 20; ++round) {
        std::array<std::atomic<int>, 8> runs{};
        std::array<std::thread::id, 8> who{};
        concurrency::parallel_for(0, 8, [&](int h) {
            runs[h]++;
            // Each head writes its own element, so the ids need no atomic. They are read only
            // after the loop has returned.
            who[h] = std::this_thread::get_id();
        });
        bool callerTookPart = false;
        for (int h = 0; h < 8; ++h) {
            EXPECT_EQ(runs[h].load(), 1);
            callerTookPart |= who[h] == std::this_thread::get_id();
        }
        EXPECT_TRUE(callerTookPart);
    }
}

TEST(ParallelFor, TasksHaveAtLeastOneMebibyteOfStack)
{
    std::atomic<int> done{0};
    concurrency::parallel_for(0, 8, [&](int h) {
        // The array takes 1048576 bytes, and volatile keeps the compiler from dropping it. Writing
        // the first and the last byte touches both ends. A stack that is too small would crash the
        // process here, not fail an expectation.
        volatile char big[1 << 20];
        big[0] = static_cast<char>(h);
        big[sizeof big - 1] = big[0];
        done++;
    });
    EXPECT_EQ(done.load(), 8);
}

TEST(ParallelFor, ABodysExceptionReachesTheCallerOnceEveryTaskHasEnded)
{
    std::array<std::atomic<int>, 64> runs{};
    // Raised when a body starts and lowered when it ends, so the body that throws leaves it at 1.
    // A loop that returned while other bodies still slept would leave it higher.
    std::atomic<int> nUnfinished{0};
    EXPECT_THROW(concurrency::parallel_for(0, 64,
                                           [&](int i) {
                                               ++runs[i];
                                               ++nUnfinished;
                                               if (i == 5)
                                                   throw std::bad_alloc();
                                               // The pause keeps other bodies in flight while index
                                               // 5 throws, which makes an early return visible.
                                               std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                               --nUnfinished;
                                           }),
                 std::bad_alloc);
    EXPECT_EQ(nUnfinished.load(), 1) << "only the body that threw has not reached its end";
    EXPECT_EQ(runs[5].load(), 1);
    // The check allows 0 as well as 1, because an index that had not started when the exception
    // came may be skipped.
    for (const auto& n : runs)
        EXPECT_LE(n.load(), 1);

    std::atomic<int> nAfter{0};
    concurrency::parallel_for(0, 8, [&](int) { ++nAfter; });
    EXPECT_EQ(nAfter.load(), 8) << "the next loop runs whole";
}

TEST(Event, AutoResetReleasesOneWaitEach)
{
    CEvent e;
    EXPECT_FALSE(e.Wait(10));
    e.SetEvent();
    EXPECT_TRUE(e.Wait(0));
    // The wait before this one used up the signal, so there is nothing left to release it.
    EXPECT_FALSE(e.Wait(0));
    // The second argument asks for manual reset: one SetEvent then satisfies both waits below.
    CEvent manual(false, true);
    manual.SetEvent();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
}

TEST(WorkerThread, StopsCooperativelyAndJoins)
{
    CEvent work;
    std::atomic<int> loops{0};
    CWorkerThread t;
    // The token goes into Wait as well as the loop condition, since a body asleep in an endless
    // wait would not get back to the condition by itself.
    ASSERT_TRUE(t.Start([&](std::stop_token st) {
        while (!st.stop_requested())
            if (work.Wait(CEvent::INFINITE_WAIT, st))
                loops++;
    }));
    // A second Start is refused while the first body runs.
    EXPECT_FALSE(t.Start([](std::stop_token) {}));
    work.SetEvent();
    // Stop must not come before the signal has been taken, or the body could leave its loop with
    // the count still at 0.
    while (loops.load() == 0)
        std::this_thread::yield();
    t.Stop();
    EXPECT_FALSE(t.IsRunning());
    // One signal counts once. The wake-up caused by Stop must make Wait return false, or this
    // would be 2.
    EXPECT_EQ(loops.load(), 1);
}

TEST(CriticalSection, SerialisesWriters)
{
    CCriticalSection cs(2000);
    // A plain long on purpose: with the lock missing, increments would be lost and the total would
    // fall short of 4 * 20000 = 80000.
    long counter = 0;
    std::vector<std::thread> ts;
    ts.reserve(4);
    for (int i = 0; i < 4; ++i)
        ts.emplace_back([&] {
            for (int k = 0; k < 20000; ++k) {
                std::lock_guard lock(cs);
                ++counter;
            }
        });
    for (auto& t : ts)
        t.join();
    EXPECT_EQ(counter, 80000);
}

} // namespace
