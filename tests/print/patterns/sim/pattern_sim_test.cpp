// Pattern jobs through the print output engine's pattern states, the card's pump and the DMA
// sender into the simulated controller: the prime job as the controller's head images, and
// the feed compensation pattern sent 178 times, then its job end once.

#include "print_output_sim_fixture.h"

#include "print/patterns/calib_pattern_job.h"
#include "platform/ctime.h"
#include "platform/test_seam.h"
#include "head_image_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <filesystem>

using namespace printsim;

namespace {

// Counts pixels of any nonzero level by folding each pair of bits into its low bit. The byte 0xE4
// holds levels 0, 1, 2 and 3 and counts as 3 drops.
unsigned long long Drops(const BYTE* p, std::size_t n)
{
    unsigned long long d = 0;
    for (std::size_t i = 0; i < n; ++i)
        d += static_cast<unsigned long long>(std::popcount(static_cast<unsigned>((p[i] | p[i] >> 1) & 0x55)));
    return d;
}

class PatternSimTest : public PrintOutputSimTest {
protected:
    // The counters are global, so they are cleared before and after each test; a repeat target
    // left by one would otherwise carry over into the next.
    PatternSimTest() { g_calibrationTabPattern = {}; }
    ~PatternSimTest() override { g_calibrationTabPattern = {}; }
    CCalibPatternJob job; // on g_printOutput and the calibration page's counters
};

TEST_F(PatternSimTest, PrimeJobReachesTheControllerAsItsHeadImages)
{
    platform::SetTestNow(std::chrono::system_clock::from_time_t(CTime(2016, 3, 5, 9, 4, 7).GetTime()));
    const std::string images = platform::test::OutputFolder() + "/pattern_sim_prime";
    // Images from an earlier run would satisfy the file checks below, so the folder is removed
    // first.
    std::filesystem::remove_all(images);
    Machine([&](CSimMachine& m) { m.PrintInput().SetImageFolder(images); });
    ConnectNotices();
    OpenInterface(false);
    job.m_nCalibDropSize = 3;
    job.SetPrinterSerialNo("KV20160305-0042");
    ASSERT_TRUE(job.BuildPattern(1));
    platform::SetTestNow(std::nullopt);
    ASSERT_EQ(g_printOutput.m_nPciDataLen, 66166768u);
    // What the build staged, for the drops each head block carries.
    std::vector<unsigned long long> drops;
    drops.reserve(8);
    // Skips the job header, the blocks before this head and its own 32 header bytes: head 1's data
    // starts at 168 + 8,270,824 + 32 = 8,271,024. Counted before the first tick, while the current
    // buffer is still the one the build filled.
    for (int h = 0; h < 8; ++h)
        drops.push_back(Drops(g_printOutput.m_upPciDataCur + 168 + h * (40 + 8270784) + 32, 8270784));

    ASSERT_TRUE(TickUntil([] { return g_printOutput.m_nState == kJobStatePatternSent; }));
    // The engine's sent state alone does not show that the controller has taken everything, so the
    // bytes at its input are waited for as well.
    ASSERT_TRUE(TickUntil([this] { return InputBytes() == 66166768u; }, 60000));
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    const SimJobStats& got = stats.jobs[0];
    EXPECT_TRUE(got.ended);
    EXPECT_EQ(got.headers, 1);
    EXPECT_EQ(got.Register('W'), 12060u);
    EXPECT_EQ(got.Register('Q'), 522u);
    EXPECT_EQ(got.Register('E'), 1u);
    ASSERT_EQ(got.bandPasses.size(), 1u);
    for (int h = 0; h < 8; ++h) {
        const SimHeadBlockStats& block = got.bandPasses[0].heads[h];
        EXPECT_EQ(block.head, static_cast<char>('A' + h));
        // The 12,060 drawn lines plus the 396 that arranging adds.
        EXPECT_EQ(block.Lines(), 12456u);
        // Ties the controller's decoding to the staged bytes: data lost on the way or credited to
        // another head would change a count.
        EXPECT_EQ(block.drops, drops[h]) << "head " << h;
        EXPECT_TRUE(
            std::filesystem::exists(images + "/" + CSimHeadImageWriter::FileName(1, 1, static_cast<char>('A' + h))));
    }
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.PrintInput().ImagesWritten(); }), 8);
    EXPECT_EQ(g_calibrationTabPattern.m_nCalibPrintState, 0);
}

TEST_F(PatternSimTest, FeedCompensationGoesOut178TimesThenItsJobEndOnce)
{
    // The length of one repeat, without the 8 bytes of a job end. All 178 come to 3,088,207,440
    // bytes, more than a signed 32-bit value holds, hence the 64-bit type.
    constexpr ULONGLONG kJob = 168 + 8ull * (40 + 2168624);
    ConnectNotices();
    OpenInterface(false);
    job.m_nCalibDropSize = 2;
    job.m_nPassMode = 2;
    ASSERT_TRUE(job.BuildPattern(19));
    ASSERT_EQ(g_printOutput.m_nPciDataLen, kJob) << "no job end in the repeated data";
    ASSERT_EQ(g_calibrationTabPattern.m_nCalibPrintState, 178);

    ASSERT_TRUE(TickUntil([] { return g_printOutput.m_nState == kJobStatePatternSent; }, 600000));
    EXPECT_EQ(g_calibrationTabPattern.m_nCalibSendCount, 178);
    ASSERT_TRUE(TickUntil([this] { return InputBytes() == 178 * kJob; }, 60000));
    {
        const SimStreamStats stats = Stats();
        EXPECT_EQ(stats.errors, 0) << stats.lastError;
        // Every repeat brings its own header, but with no job end between them the controller
        // counts them all as passes of a single job.
        ASSERT_EQ(stats.jobs.size(), 1u);
        EXPECT_EQ(stats.jobs[0].headers, 178);
        EXPECT_EQ(stats.jobs[0].bandPasses.size(), 178u);
        EXPECT_FALSE(stats.jobs[0].ended) << "the job stays open until its end is sent";
    }

    // The calibration print's poll: both counts have reached the target.
    ASSERT_TRUE(job.EndPatternJob());
    EXPECT_EQ(g_calibrationTabPattern.m_nCalibPrintState, 0);
    ASSERT_TRUE(TickUntil([this] { return InputBytes() == 178 * kJob + 8; }, 10000));
    // The wait above stops as soon as the count fits, so a job end sent a second time would go
    // unnoticed without these further ticks.
    for (int i = 0; i < 50; ++i)
        Tick();
    EXPECT_EQ(InputBytes(), 178 * kJob + 8) << "the job end goes out once";
    EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternSent);
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_TRUE(stats.jobs[0].ended);
    // Still 178: the job end closes the job without adding a pass.
    EXPECT_EQ(stats.jobs[0].bandPasses.size(), 178u);
    EXPECT_EQ(stats.jobs[0].Register('Q'), 524u);
}

} // namespace
