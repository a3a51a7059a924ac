// The pattern job frame: line operations, buffers and their failures, commands, the job end.

#include "pattern_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace pattern_test;

namespace {

// Four pixels of two bits share a byte, the lowest pair first. Pixel 49 is in byte 12, shifted
// right by 2, since 49 / 4 is 12 and 49 % 4 is 1.
int PixelOf(const BYTE* line, int p)
{
    return (line[p / 4] >> (2 * (p % 4))) & 3;
}

TEST(PatternFrame, NozzleMaskKeepsOnlyTheNozzles)
{
    std::vector<BYTE> line(664, 0xFF);
    CCalibPatternJob::ApplyNozzleMask(line.data());
    for (int p = 0; p < 2656; ++p)
        ASSERT_EQ(PixelOf(line.data(), p), p >= 49 && p <= 2606 ? 3 : 0) << "pixel " << p;
    // The full line above shows what the mask clears; a blank line shows that it sets nothing
    // inside the nozzle range either.
    std::vector<BYTE> empty(664, 0);
    CCalibPatternJob::ApplyNozzleMask(empty.data());
    EXPECT_EQ(empty, std::vector<BYTE>(664, 0));
}

TEST(PatternFrame, ReverseCopyTakesWholeLinesOnly)
{
    std::vector<BYTE> src(3 * 664 + 100);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<BYTE>(i / 664 + 1);
    std::vector<BYTE> dst(src.size(), 0xEE);
    CCalibPatternJob::CopyLinesReversed(dst.data(), src.data(), static_cast<DWORD>(src.size()));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(std::vector<BYTE>(dst.begin() + 664 * k, dst.begin() + 664 * (k + 1)), std::vector<BYTE>(664, 3 - k));
    EXPECT_EQ(std::vector<BYTE>(dst.begin() + 3 * 664, dst.end()), std::vector<BYTE>(100, 0xEE));
}

TEST(PatternFrame, LevelLinesFillWholeLinesAndStopAtTheRasterEnd)
{
    TestPatternJob job;
    job.m_nPatternSize = 200 * 664;
    ASSERT_EQ(job.AllocPatternBuffers(job.m_nPatternSize), 0);
    // Both sizes exceed the raster's 132,800 bytes: 973,272 for a raster buffer and 973,320 for a
    // head buffer. The staging buffer then has room for eight head buffers, one per head.
    EXPECT_EQ(job.m_nRasterBufSize, 200u * 664 + 840472);
    EXPECT_EQ(job.m_nHeadBufSize, 200u * 664 + 840472 + 48);
    EXPECT_EQ(job.Output().DataBufferSize(), job.m_nHeadBufSize * 8);

    job.FillLevelLines(10 * 664, 3);
    job.FillLevelLines(120 * 664, 2); // 150 lines would run past line 199
    for (int h = 0; h < 8; ++h) {
        const BYTE* r = job.pCalData[h];
        EXPECT_EQ(r[9 * 664 + 663], 0);
        EXPECT_EQ(r[10 * 664], 0xFF) << "non-nozzle pixels too";
        EXPECT_EQ(r[119 * 664 + 663], 0xFF);
        EXPECT_EQ(r[120 * 664], 0xAA);
        EXPECT_EQ(r[200 * 664 - 1], 0xAA);
        EXPECT_EQ(r[200 * 664], 0) << "past the raster";
    }
    job.FillLevelLinesAtStart(0);
    EXPECT_EQ(job.pCalData[7][149 * 664], 0);
    EXPECT_EQ(job.pCalData[7][150 * 664], 0xAA);
}

TEST(PatternFrame, FailedAllocationStagesNothingAndLeavesTheEngine)
{
    struct Case {
        const char* what;
        int nFailAt; // -1: the staging buffers fail
        const char* message;
    };
    // The failing index counts requests over all heads. pCalData and pCal2Data alternate head by
    // head, so pCal2Data of head 3 is 2 * 3 + 1 = 7. The pHeadData requests follow these sixteen,
    // so head 5 is 16 + 5 = 21.
    const Case cases[] = {
        {"pCalData of head 0", 0, "Memory Allocation Error ! (pCalData)"},
        {"pCal2Data of head 3", 7, "Memory Allocation Error ! (pCal2Data)"},
        {"pHeadData of head 5", 21, "Memory Allocation Error ! (pHeadData)"},
        {"the staging buffers", -1, "\n (PCI) Virtual Alloc Error. (m_upPciDataBuf1) \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCapture messages;
        TestPatternJob job;
        // The two calls report success differently: AllocDataBuffers returns 1, AppendBytes
        // returns 0.
        ASSERT_EQ(job.Output().AllocDataBuffers(64), 1);
        ASSERT_EQ(job.Output().AppendBytes(reinterpret_cast<const BYTE*>("earlier!"), 8), 0);
        // Values set by hand before the build, so that any write to the states or the repeat
        // target ahead of the failure shows up below.
        job.Output().m_nState = job.Output().m_nNextState = 0xCAB1;
        job.Repeat().m_nCalibPrintState = 5;
        job.nFailAt = c.nFailAt;
        if (c.nFailAt < 0)
            job.Output().m_wDataBits = 0; // a staging size of 0 cannot be had

        EXPECT_FALSE(job.BuildLevelPattern());
        EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
        EXPECT_EQ(job.Output().m_nState, 0xCAB1);
        EXPECT_EQ(job.Output().m_nNextState, 0xCAB1);
        EXPECT_EQ(job.Repeat().m_nCalibPrintState, 5);
        // When a pattern buffer fails, the bytes staged earlier must still be there. When the
        // staging buffers themselves fail, none of the earlier bytes are left to read.
        if (c.nFailAt >= 0)
            EXPECT_EQ(job.Staged(), "earlier!") << "nothing appended";
        else
            EXPECT_EQ(job.Staged(), "");
    }
}

// Each build draws into the pages the build before it used, zeroed again: a build after a
// bigger one draws exactly what it draws first.
TEST(PatternFrame, ABuildDrawsIntoTheKeptPagesOfTheBuildBeforeZeroedAgain)
{
    struct Drawn {
        const BYTE* pRaster;
        std::uint64_t nHash;
    };
    // Declared before the job because the capture callback holds a reference to it.
    std::vector<Drawn> drawn;
    TestPatternJob job;
    job.m_nCalibDropSize = 1;
    job.SetRasterCapture([&](int nCycle, BYTE* const(&rasters)[kHeadCount], DWORD nSize) {
        // Only the first cycle is recorded, which gives one entry per build however many cycles a
        // pattern has.
        if (nCycle != 0)
            return;
        // Runs over every byte of all eight rasters in head order. Xor followed by an odd
        // multiplier loses nothing, so a single leftover byte always changes the result.
        std::uint64_t nHash = 1469598103934665603ull;
        for (const BYTE* p : rasters)
            for (DWORD i = 0; i < nSize; ++i)
                nHash = (nHash ^ p[i]) * 1099511628211ull;
        drawn.push_back({rasters[0], nHash});
    });
    // Pattern 11 draws over the pages between the two runs of 12, so anything it leaves behind
    // would alter the third hash.
    for (int nPattern : {12, 11, 12})
        ASSERT_TRUE(job.BuildPattern(nPattern)) << nPattern;
    ASSERT_EQ(drawn.size(), 3u);
    // Equal addresses prove that the pages are reused. Without that, the equal hashes below could
    // simply come from fresh pages.
    EXPECT_EQ(drawn[1].pRaster, drawn[0].pRaster);
    EXPECT_EQ(drawn[2].pRaster, drawn[0].pRaster);
    EXPECT_NE(drawn[1].nHash, drawn[0].nHash);
    EXPECT_EQ(drawn[2].nHash, drawn[0].nHash);
}

TEST(PatternFrame, CommandTextEndsAtItsFirstNul)
{
    TestPatternJob job;
    ASSERT_EQ(job.Output().AllocDataBuffers(4096), 1);
    job.WriteCommand("%c#D%c%08X    ", 0x1B, 'C', 0x7E33C0u);
    // The zero passed for %c ends the text inside the command, so only ESC # D is staged, three
    // bytes instead of sixteen. The size and the blanks after it are dropped.
    job.WriteCommand("%c#D%c%08X    ", 0x1B, 0, 0x7E33C0u);
    EXPECT_EQ(job.Staged(), "\x1b#DC007E33C0    \x1b#D");
}

// Starts every test as if a repeated pattern had just gone out: target and send count are both
// 178, and the engine state differs from the one EndPatternJob sets, so each change it makes is
// visible.
class EndPatternJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        job.Repeat().m_nCalibPrintState = 178;
        job.Repeat().m_nCalibSendCount = 178;
        job.Output().m_nState = job.Output().m_nNextState = 0xCAB1;
    }
    // The closed state: the staged bytes are the job end and nothing else, both engine states have
    // moved on, and both counters are back at zero.
    void ExpectClosed()
    {
        EXPECT_EQ(job.Staged(), kJobEnd);
        EXPECT_EQ(job.Output().m_nState, 0xCAB3);
        EXPECT_EQ(job.Output().m_nNextState, 0xCAB3);
        EXPECT_EQ(job.Repeat().m_nCalibPrintState, 0);
        EXPECT_EQ(job.Repeat().m_nCalibSendCount, 0);
    }
    // Declared before the job, so the capture is destroyed after it and still answers a message
    // box raised while the job is torn down.
    MessageCapture messages;
    TestPatternJob job;
};

TEST_F(EndPatternJob, StagesTheJobEndAloneInSmallBuffers)
{
    for (bool bRepeatedJobStaged : {true, false}) {
        SCOPED_TRACE(bRepeatedJobStaged ? "after a repeated job" : "without staging buffers");
        // gtest has already run this once, but a successful EndPatternJob zeroes the counters and
        // changes the states, so each round has to set them again.
        SetUp();
        if (bRepeatedJobStaged) {
            // 16 MiB with 100,000 bytes staged, far over the 4,096 bytes allowed afterwards, so
            // keeping the old buffer would fail the size check.
            ASSERT_EQ(job.Output().AllocDataBuffers(16 << 20), 1);
            std::vector<BYTE> repeated(100000, 0x5A);
            ASSERT_EQ(job.Output().AppendBytes(repeated.data(), static_cast<DWORD>(repeated.size())), 0);
        }
        EXPECT_TRUE(job.EndPatternJob());
        ExpectClosed();
        // The repeated job's buffers are gone: nothing of it can be sent again.
        EXPECT_LE(job.Output().DataBufferSize(), 4096u);
        EXPECT_EQ(job.Output().m_upLastSendBuf, nullptr);
        EXPECT_TRUE(job.requests.empty()) << "no pattern buffer";
        EXPECT_TRUE(messages.texts.empty());
    }
}

TEST_F(EndPatternJob, AFailureKeepsTheRepeatForTheNextTryAndIsToldOnce)
{
    // With zero data bits no staging buffer can be allocated, which makes both calls fail in the
    // same way.
    job.Output().m_wDataBits = 0;
    EXPECT_FALSE(job.EndPatternJob());
    EXPECT_FALSE(job.EndPatternJob());
    EXPECT_EQ(messages.texts.size(), 1u);
    // The poll calls it while the target is set: it tries again on the next tick.
    EXPECT_EQ(job.Repeat().m_nCalibPrintState, 178);
    EXPECT_EQ(job.Repeat().m_nCalibSendCount, 178);
    EXPECT_EQ(job.Output().m_nState, 0xCAB1);
    // With a usable width again, the same job object succeeds on the next call, and the message
    // count stays at the one from the first failure.
    job.Output().m_wDataBits = 32;
    EXPECT_TRUE(job.EndPatternJob());
    ExpectClosed();
    EXPECT_EQ(messages.texts.size(), 1u);
}

} // namespace
