/*
 * Checks an arena that hands out 64-byte aligned blocks through Take, gets them back together
 * through Reset and keeps their pages for the next round. Reused pages still hold old bytes, so
 * the tests follow who zeroes them: Take by default, WarmUp or ZeroRest under InWarmUp, the caller
 * under ByWriter. Warm tells when the blocks are ready, while Trim and Release give pages back.
 * The warm-up threshold and worker hook are set by a free function, not per arena, so the fixture
 * resets them after each test.
 */
#include "platform/page_arena.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

bool AllZero(const BYTE* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

// Blocks of these sizes, each filled with its own byte; false when one was not zero or
// aligned, or a later fill changed an earlier block.
bool TakeAndFill(CPageArena& arena, const std::vector<std::size_t>& sizes, std::vector<BYTE*>& blocks)
{
    blocks.clear();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        BYTE* p = arena.Take(sizes[i]);
        if (!p || reinterpret_cast<std::uintptr_t>(p) % 64 != 0 || !AllZero(p, sizes[i]))
            return false;
        // The fill is i + 1, not i, so the first block's bytes are non-zero too and a page reused
        // without zeroing fails AllZero in the next round.
        std::memset(p, static_cast<int>(i + 1), sizes[i]);
        blocks.push_back(p);
    }
    // Compared after the last fill, so a later block that spilled over an earlier one's first or
    // last byte shows. sizes[i] - 1 cannot wrap: Take returns null for a size of 0, which has
    // already ended the function.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        for (std::size_t o : {std::size_t{0}, sizes[i] - 1})
            if (blocks[i][o] != static_cast<BYTE>(i + 1))
                return false;
    return true;
}

class PageArena : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, so a hook that captures a test's locals by reference is not
    // carried into the next test.
    void TearDown() override { SetPageWarmUpForTests(); }
};

TEST_F(PageArena, BlocksAreZeroedAlignedAndApartAndTheNextJobReusesTheirPagesZeroedAgain)
{
    const std::vector<std::size_t> sizes = {1, 947, 10812, 3u << 20, 70u << 20, 5};
    CPageArena arena;
    std::vector<BYTE*> first;
    ASSERT_TRUE(TakeAndFill(arena, sizes, first));
    // Trimming while the blocks are still taken must leave their pages in the arena; the kept
    // bytes and the equal addresses below depend on it.
    arena.Trim();

    arena.Reset();
    const std::size_t nKept = arena.KeptBytes();
    // The six sizes add up to 73 MiB and 11765 bytes, so at least 73 MiB must be waiting for
    // reuse.
    EXPECT_GE(nKept, std::size_t{73} << 20);
    std::vector<BYTE*> second;
    ASSERT_TRUE(TakeAndFill(arena, sizes, second)) << "a reused block is zero again";
    EXPECT_EQ(second, first) << "the same pages, in the same order";
    // Taking the blocks again draws on the kept pages, so the count falls.
    EXPECT_LT(arena.KeptBytes(), nKept);
}

TEST_F(PageArena, TrimGivesBackThePagesTheLastBlocksDoNotUse)
{
    CPageArena arena;
    ASSERT_NE(arena.Take(std::size_t{40} << 20), nullptr);
    arena.Reset();
    EXPECT_GE(arena.KeptBytes(), std::size_t{40} << 20);
    BYTE* p = arena.Take(100);
    ASSERT_NE(p, nullptr);
    arena.Trim();
    EXPECT_LT(arena.KeptBytes(), std::size_t{1} << 16) << "one page is left of forty megabytes";
    // The block is still taken, so its last byte must stay writable after Trim; had its page been
    // unmapped, this would crash.
    p[99] = 1;
    arena.Release();
    EXPECT_EQ(arena.KeptBytes(), 0u);
}

TEST_F(PageArena, RefusesNothingAndWhatTheMachineCannotGive)
{
    CPageArena arena;
    EXPECT_EQ(arena.Take(0), nullptr);
    // Huge sizes must be refused before any rounding can wrap: ~0 + 63 is 62 in unsigned
    // arithmetic, which would pass for a tiny request.
    EXPECT_EQ(arena.Take(std::size_t{1} << 42), nullptr);
    EXPECT_EQ(arena.Take(~std::size_t{0}), nullptr);
    EXPECT_NE(arena.Take(64), nullptr) << "a refusal leaves the arena usable";
}

TEST_F(PageArena, FreshPagesAreWarmedOnWorkersOnlyWhenThereAreMany)
{
    // Declared before the arena and so destroyed after it, as the hook reads both by reference
    // from the worker threads.
    std::atomic<bool> bRelease{false};
    std::atomic<int> nDone{0};
    // The threshold is 4 MiB, and the hook holds a worker until bRelease is set. That makes the
    // unwarmed state below certain to be seen rather than a matter of timing.
    SetPageWarmUpForTests(std::size_t{4} << 20, [&] {
        while (!bRelease)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++nDone;
    });
    CPageArena arena;
    ASSERT_NE(arena.Take(std::size_t{1} << 20), nullptr);
    arena.WarmUp();
    EXPECT_TRUE(arena.Warm()) << "a megabyte is left to its first use";

    // 8 MiB is over the 4 MiB threshold, so this time WarmUp must hand the pages to workers.
    BYTE* p = arena.Take(std::size_t{8} << 20);
    ASSERT_NE(p, nullptr);
    arena.WarmUp();
    EXPECT_FALSE(arena.Warm());
    bRelease = true;
    // Waits about five seconds at the least before giving up, so a stuck worker fails the test
    // instead of hanging it here.
    for (int i = 0; i < 5000 && !arena.Warm(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(arena.Warm());
    EXPECT_GE(nDone.load(), 1);
    EXPECT_TRUE(AllZero(p, std::size_t{8} << 20)) << "warming changes no byte";

    // Pages warmed once are not warmed again.
    bRelease = false;
    // The hook is closed again, so a worker started by this call would be held and Warm would be
    // false; true right away shows that none was started.
    arena.WarmUp();
    EXPECT_TRUE(arena.Warm());
    // Lets a worker that was started after all come to its end.
    bRelease = true;
}

TEST_F(PageArena, GivingTheBlocksBackStopsAndJoinsTheWorkers)
{
    // With a threshold of 0 even one block goes to the workers, and no hook holds them.
    SetPageWarmUpForTests(0);
    CPageArena arena;
    BYTE* p = arena.Take(std::size_t{32} << 20);
    ASSERT_NE(p, nullptr);
    arena.WarmUp();
    // Reset may come while workers are still touching the 32 MiB. It has to stop them first, which
    // is why Warm is expected at once, without a wait loop.
    arena.Reset();
    EXPECT_TRUE(arena.Warm());
    p = arena.Take(std::size_t{32} << 20);
    ASSERT_NE(p, nullptr);
    arena.WarmUp();
    // The same for Release, where a worker left running would touch memory the arena no longer
    // holds.
    arena.Release();
    EXPECT_TRUE(arena.Warm());
}

// Reused blocks of an arena that zeroes in WarmUp: zero once Warm, whether the workers zeroed
// them (many bytes, held back until released) or WarmUp itself (few); the next job's blocks too
// when a job gave its blocks back before warming them.
TEST_F(PageArena, AnArenaZeroingInWarmUpHandsZeroBlocksOnceWarm)
{
    const std::vector<std::size_t> sizes = {947, 3u << 20, 70u << 20, 64, 5};
    // The sizes come to a little over 73 MiB. A threshold of 0 sends that to workers, which the
    // hook holds; one of 1 GiB is never reached, so WarmUp zeroes on the calling thread.
    for (const std::size_t nBackground : {std::size_t{0}, std::size_t{1} << 30}) {
        std::atomic<bool> bRelease{false};
        SetPageWarmUpForTests(nBackground, [&] {
            while (!bRelease)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        CPageArena arena(EZeroing::InWarmUp);
        std::vector<BYTE*> blocks;
        // Passes the zero check without a WarmUp because the pages are fresh from the system; the
        // fills make them stale for the rounds below.
        ASSERT_TRUE(TakeAndFill(arena, sizes, blocks));
        arena.Reset();

        // This round is given back without being warmed or written. The arena must still remember
        // that the pages hold the fills of the round before.
        for (const std::size_t n : sizes)
            ASSERT_NE(arena.Take(n), nullptr);
        EXPECT_FALSE(arena.Warm()) << "the reused blocks are not zero yet";
        arena.Reset();

        // Equal sizes in equal order give equal addresses, so the blocks zeroed now are the ones
        // filled above.
        for (std::size_t i = 0; i < sizes.size(); ++i)
            ASSERT_EQ(arena.Take(sizes[i]), blocks[i]);
        arena.WarmUp();
        EXPECT_EQ(arena.Warm(), nBackground != 0) << "only workers leave it unwarmed";
        bRelease = true;
        for (int i = 0; i < 5000 && !arena.Warm(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(arena.Warm());
        for (std::size_t i = 0; i < sizes.size(); ++i)
            EXPECT_TRUE(AllZero(blocks[i], sizes[i])) << "block " << i << ", background bytes " << nBackground;
    }
}

TEST_F(PageArena, ACallerThatDoesNotWarmUpZeroesTheReusedBlocksItself)
{
    CPageArena arena(EZeroing::InWarmUp);
    const std::vector<std::size_t> sizes = {100, 5u << 20};
    std::vector<BYTE*> blocks;
    ASSERT_TRUE(TakeAndFill(arena, sizes, blocks));
    arena.Reset();
    for (const std::size_t n : sizes)
        ASSERT_NE(arena.Take(n), nullptr);
    // Takes the place of WarmUp and is finished on return, so Warm is checked with no wait.
    arena.ZeroRest();
    EXPECT_TRUE(arena.Warm());
    for (std::size_t i = 0; i < sizes.size(); ++i)
        EXPECT_TRUE(AllZero(blocks[i], sizes[i])) << "block " << i;
}

// A reused block of an arena that leaves the zeroing to the writer: what an earlier job wrote
// lies within the stale bytes Take names, and every byte past them is zero.
TEST_F(PageArena, AnArenaZeroingByTheWriterNamesTheStaleBytesOfABlock)
{
    CPageArena arena(EZeroing::ByWriter);
    // Starts at 1 so that the 0 expected below proves Take wrote it.
    std::size_t nStale = 1;
    BYTE* p = arena.Take(std::size_t{3} << 20, &nStale);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nStale, 0u) << "fresh pages";
    std::memset(p, 0xAB, std::size_t{3} << 20);
    arena.Reset();

    // The larger block starts on the same pages: its first 3 MiB hold 0xAB, the rest was never
    // written. nStale may be rounded up from 3 MiB but must stay below 5 MiB, or the whole block
    // would count as stale.
    const std::size_t nBytes = std::size_t{5} << 20;
    ASSERT_EQ(arena.Take(nBytes, &nStale), p);
    ASSERT_GE(nStale, std::size_t{3} << 20);
    ASSERT_LT(nStale, nBytes);
    EXPECT_TRUE(AllZero(p + nStale, nBytes - nStale));

    // The other arenas hand their blocks zeroed and name none.
    CPageArena zeroing;
    BYTE* q = zeroing.Take(100, &nStale);
    ASSERT_NE(q, nullptr);
    std::memset(q, 0xAB, 100);
    zeroing.Reset();
    // The block was filled with 0xAB before the Reset, so a count of 0 is right only because Take
    // itself zeroed it.
    ASSERT_EQ(zeroing.Take(100, &nStale), q);
    EXPECT_EQ(nStale, 0u);
    EXPECT_TRUE(AllZero(q, 100));
}

// The "THPeligible" line of the mapping that holds p, or "" when there is none.
std::string HugePageEligibility(const BYTE* p)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    bool bInside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long long nFrom = 0;
        unsigned long long nTo = 0;
        // A mapping's header line has its first colon in the device number, behind the first
        // space; a field line such as "THPeligible: 1" has it before. The end address is
        // exclusive.
        if (std::sscanf(line.c_str(), "%llx-%llx ", &nFrom, &nTo) == 2 && line.find(':') > line.find(' '))
            bInside = a >= nFrom && a < nTo;
        else if (bInside && line.rfind("THPeligible:", 0) == 0)
            return line;
    }
    return "";
}

// The kernel lists its modes on one line with the active one in brackets, as in "always [madvise]
// never". An unreadable file gives "", which makes the test skip.
std::string HugePageMode()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string s;
    std::getline(mode, s);
    return s;
}

TEST_F(PageArena, AHugePageArenaAsksForHugePagesAndAPlainOneDoesNot)
{
    // Only where the kernel gives huge pages to the mappings that ask for them alone.
    if (HugePageMode().find("[madvise]") == std::string::npos)
        GTEST_SKIP() << "huge pages: " << HugePageMode();
    CPageArena huge(EZeroing::InTake, EPages::Huge);
    CPageArena plain;
    std::vector<BYTE*> blocks;
    ASSERT_TRUE(TakeAndFill(huge, {3u << 20, 100}, blocks)) << "a huge page arena's blocks are blocks as any";
    EXPECT_EQ(HugePageEligibility(blocks[0]).back(), '1') << HugePageEligibility(blocks[0]);
    BYTE* p = plain.Take(3u << 20);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(HugePageEligibility(p).back(), '0') << HugePageEligibility(p);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(PageArena, AWriteBehindABlockIsReported)
{
    // The threadsafe style runs the test again in a new process for the death check instead of
    // going on in a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CPageArena arena;
    BYTE* p = arena.Take(100);
    // Byte 100 lies in the padding before the next 64-byte boundary, at 128. It is the arena's own
    // memory, so the sanitizer reports the write only if the arena has poisoned it.
    ASSERT_NE(arena.Take(100), nullptr);
    EXPECT_DEATH(p[100] = 1, "use-after-poison");
}
#endif

} // namespace
