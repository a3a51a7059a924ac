// The feed adjustment and feed compensation patterns as whole jobs.

#include "feed_tables.h"
#include "pattern_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace pattern_test;

namespace {

const char* const kTitle1200Il = "                    F E E D  A D J U S T M E N T  [ 1 2 0 0 D P I - I L]";

// The feed nozzle mark of pass 2 and the band, on the lines the layout gives for head h.
void ExpectFeedMarks(const CapturedRasters& c, int nCycle, const FeedPassRow& row, int v)
{
    for (int h = 0; h < 8; ++h) {
        const DWORD b = 810 * h;
        const DWORD first = nCycle ? b + 90 : b;
        const int nNozzle = nCycle ? row.nFeedNozzle : 0;
        const int nTick = nCycle ? row.nFirstTick : 0;
        std::vector<int> ticks;
        ticks.reserve(6);
        for (int t = 0; t < 6; ++t)
            ticks.push_back(nTick + t);
        EXPECT_EQ(SetNozzles(c.Line(nCycle, h, first)), ticks) << "head " << h;
        EXPECT_EQ(SetNozzles(c.Line(nCycle, h, first + 4)), std::vector<int>{nNozzle}) << "head " << h;
        EXPECT_EQ(SetNozzles(c.Line(nCycle, h, first + 356)), ticks) << "head " << h;
        EXPECT_TRUE(LineIsEmpty(c.Line(nCycle, h, first + 357)));
        EXPECT_EQ(Nozzle(c.Line(nCycle, h, first + 4), nNozzle), v);
        // Offset 629 is the last line of the band. A first entry of 1, with the last entry and the
        // count both equal to nBandEnd, means that nozzles 1 to nBandEnd are set without a gap.
        const std::vector<int> band = SetNozzles(c.Line(nCycle, h, b + 629));
        ASSERT_FALSE(band.empty());
        EXPECT_EQ(band.front(), 1);
        EXPECT_EQ(band.back(), row.nBandEnd[nCycle]);
        EXPECT_EQ(band.size(), static_cast<std::size_t>(row.nBandEnd[nCycle]));
        EXPECT_TRUE(LineIsEmpty(c.Line(nCycle, h, b + 630)));
    }
    // 8 * 810 = 6480, so the end bar follows the lines of the last head and takes the remaining
    // 150. Byte 0 of head 2 is the sample for it.
    for (DWORD k = 6480; k < 6630; ++k)
        ASSERT_EQ(c.Line(nCycle, 2, k)[0], 0xFF);
}

TEST(FeedStepJob, TwoPassesWithTheTitleOnTheFirst)
{
    TestPatternJob job;
    job.m_nCalibDropSize = 3;
    job.m_nPassMode = 24;
    job.m_nFeedDpiMode = 3;
    CapturedRasters captured;
    captured.Attach(job);
    ASSERT_TRUE(job.BuildPattern(2));
    std::vector<StagedPass> passes;
    ASSERT_TRUE(ReadStagedJob(job.Staged(), {600, 600, 6630, 2558, 2524, 1}, 2, 4402320 + 262944, true, passes));
    ASSERT_EQ(captured.cycles.size(), 2u);
    const FeedPassRow& row = *FeedPassRowOf(4);
    ExpectFeedMarks(captured, 0, row, 3);
    ExpectFeedMarks(captured, 1, row, 3);

    // The title in pass 1 only, on head 4 at byte 12 + 188: nozzles 751 to 838.
    EXPECT_EQ(ReadText(captured.cycles[0][4].data(), 0, 200, 72, false), kTitle1200Il);
    // Byte 200 starts at pixel 800 and nozzle 0 is pixel 49 of the line, so cells 22 bytes wide
    // cover nozzles 751 to 838. The upper end is tested as a limit only, since a glyph need not
    // reach the edge of its cell.
    int nLow = 2558;
    int nHigh = -1;
    for (DWORD k = 0; k < 2160; ++k) {
        for (int n : SetNozzles(captured.Line(0, 4, k))) {
            nLow = std::min(nLow, n);
            nHigh = std::max(nHigh, n);
        }
        ASSERT_TRUE(LineIsEmpty(captured.Line(1, 4, k))) << "pass 2, line " << k;
    }
    EXPECT_EQ(nLow, 751);
    EXPECT_LE(nHigh, 838);
    for (int h = 0; h < 8; ++h) {
        if (h != 4) {
            EXPECT_TRUE(LineIsEmpty(captured.Line(0, h, 1)));
        }
    }
    for (int p = 0; p < 2; ++p) {
        for (int h : kCheckedHeads)
            EXPECT_TRUE(IsConverted(passes[p][h], captured.cycles[p][h].data(), captured.nSize, true,
                                    PatternArrangeMap::Y600, 0))
                << "pass " << p << " head " << h;
    }
    WriteRasterPng("feed_step_pass1_head4", captured.cycles[0][4].data(), captured.nSize);
}

TEST(FeedStepJob, OnePassMarksTheLastNozzleAndItsTitleStaysOffTheNozzles)
{
    TestPatternJob job;
    job.m_nCalibDropSize = 5; // written as 1
    job.m_nPassMode = 1;
    job.m_nFeedDpiMode = 0;
    CapturedRasters captured;
    captured.Attach(job);
    ASSERT_TRUE(job.BuildPattern(2));
    std::vector<StagedPass> passes;
    ASSERT_TRUE(ReadStagedJob(job.Staged(), {600, 600, 6630, 2558, 522, 1}, 2, 4402320 + 262944, true, passes));
    ExpectFeedMarks(captured, 0, *FeedPassRowOf(1), 1);
    ExpectFeedMarks(captured, 1, *FeedPassRowOf(1), 1);
    // Label column 642 puts the cells at bytes 654 to 675: cut at the line's end, none of it
    // on a nozzle and none in the next line.
    bool bTitle = false;
    // Byte 654 starts at pixel 2616, past the last nozzle, which is pixel 2557 + 49 = 2606. A
    // title that ran over the end of its line would show as non-zero bytes at the start of the
    // next one.
    for (DWORD k = 0; k < 2160; ++k) {
        const BYTE* line = captured.Line(0, 4, k);
        for (int b = 0; b < 654; ++b)
            ASSERT_EQ(line[b], 0) << "line " << k << " byte " << b;
        for (int b = 654; b < 664; ++b)
            bTitle |= line[b] != 0;
    }
    EXPECT_TRUE(bTitle);
}

TEST(FeedStepJob, InterleaveModeIsTheSameJobWithItsOwnModeCode)
{
    std::string first;
    for (int mode : {2, 22}) {
        TestPatternJob job;
        job.m_nCalibDropSize = 0; // marks and bands empty: only the end bar and the title
        job.m_nPassMode = mode;
        job.m_nFeedDpiMode = 2;
        CapturedRasters captured;
        captured.Attach(job);
        ASSERT_TRUE(job.BuildPattern(2));
        std::vector<StagedPass> passes;
        ASSERT_TRUE(
            ReadStagedJob(job.Staged(), {600, 600, 6630, 2558, mode == 2 ? 524u : 2522u, 1}, 2, 4665264, true, passes));
        for (int h = 0; h < 8; ++h) {
            for (DWORD k = 0; k < 6480; ++k) {
                if (h == 4 && k < 2160)
                    continue;
                ASSERT_TRUE(LineIsEmpty(captured.Line(0, h, k)) && LineIsEmpty(captured.Line(1, h, k)))
                    << "head " << h << " line " << k;
            }
        }
        EXPECT_EQ(ReadText(captured.cycles[0][4].data(), 0, 12 + 354, 72, false),
                  "                    F E E D  A D J U S T M E N T  [ 1 2 0 0 D P I ]     ");
        // The jobs may differ only in the 12 bytes from this sequence on, so these are cut out
        // before the comparison. If the sequence were absent, replace would throw and the test
        // would fail.
        std::string staged(job.Staged());
        staged.replace(staged.find("Q\x1b#R"), 12, "");
        // The first round, feed mode 2, only stores its job. The second compares with EXPECT_TRUE,
        // which keeps a mismatch from printing two whole binary jobs.
        if (first.empty())
            first = staged;
        else
            EXPECT_TRUE(staged == first) << "feed mode 22 stages what feed mode 2 stages";
    }
}

// Reference mark on nozzle 0 every second line, feed mark with ticks 60 lines on.
void ExpectCompensationMarks(const CapturedRasters& c, const FeedPassRow& row)
{
    std::vector<int> ticks;
    ticks.reserve(6);
    for (int t = 0; t < 6; ++t)
        ticks.push_back(row.nFirstTick + t);
    // The expected list is built in ascending order, nozzle 0 first. Reference lines run from b to
    // b + 298 and feed lines from b + 60 to b + 238, both on even offsets, so line b + 60 holds
    // nozzle 0 and the six ticks, line b + 62 nozzle 0 and the feed nozzle, and line b + 61
    // nothing.
    for (int h = 0; h < 8; ++h) {
        const DWORD b = 340 * h;
        for (DWORD k = b; k < b + 340 && k < 2870; ++k) {
            std::vector<int> expected;
            if (k < b + 300 && (k - b) % 2 == 0)
                expected.push_back(0);
            if (k >= b + 60 && k <= b + 238 && (k - b) % 2 == 0) {
                if (k == b + 60 || k == b + 238)
                    expected.insert(expected.end(), ticks.begin(), ticks.end());
                else
                    expected.push_back(row.nFeedNozzle);
            }
            ASSERT_EQ(SetNozzles(c.Line(0, h, k)), expected) << "head " << h << " line " << k;
        }
    }
    // 8 * 340 = 2720, so these are the 150 lines after the last head. They stay empty, where the
    // feed step job has its solid end bar.
    for (DWORD k = 2720; k < 2870; ++k)
        ASSERT_TRUE(LineIsEmpty(c.Line(0, 7, k))) << k;
}

TEST(FeedCompensationJob, OnePassRepeated178TimesWithoutItsJobEnd)
{
    std::string staged19;
    // Pattern 19 has to run first, because its staged job is what pattern 18 is compared with.
    for (int pattern : {19, 18}) {
        SCOPED_TRACE(pattern);
        TestPatternJob job;
        job.m_nCalibDropSize = 3;
        job.m_nPassMode = 0x102; // the low byte is the pass count
        CapturedRasters captured;
        captured.Attach(job);
        ASSERT_TRUE(job.BuildPattern(pattern));
        EXPECT_EQ(job.Repeat().m_nCalibPrintState, 178);
        EXPECT_EQ(job.Repeat().m_nCalibSendCount, 0);
        EXPECT_EQ(job.Output().m_nState, 0xCAB0);
        std::vector<StagedPass> passes;
        // The low byte of 0x102 is 2, which gives the code 524, as feed mode 2 does in the feed
        // step job, and the marks of row 2 below.
        ASSERT_TRUE(ReadStagedJob(job.Staged(), {600, 600, 2870, 2558, 524, 1}, 1, 1905680 + 262944, false, passes));
        ExpectCompensationMarks(captured, *FeedPassRowOf(2));
        // Reversed but not mirrored.
        for (int h : kCheckedHeads)
            EXPECT_TRUE(IsConverted(passes[0][h], captured.cycles[0][h].data(), captured.nSize, false,
                                    PatternArrangeMap::Y600, 0))
                << "head " << h;
        if (pattern == 19) {
            staged19 = std::string(job.Staged());
            WriteRasterPng("feed_compensation_head0", captured.cycles[0][0].data(), captured.nSize);
        } else {
            EXPECT_TRUE(job.Staged() == staged19) << "patterns 18 and 19 stage the same job";
        }
    }
}

TEST(FeedCompensationJob, OnePassCountMarksBelowTheLastNozzleAndDropZeroStillRepeats)
{
    // Drop size 0 leaves the whole raster zero, yet the repeat count must be 178 just as with drop
    // size 3.
    for (int drop : {3, 0}) {
        SCOPED_TRACE(drop);
        TestPatternJob job;
        job.m_nCalibDropSize = drop;
        job.m_nPassMode = 1;
        CapturedRasters captured;
        captured.Attach(job);
        ASSERT_TRUE(job.BuildPattern(18));
        EXPECT_EQ(job.Repeat().m_nCalibPrintState, 178);
        if (drop) {
            ExpectCompensationMarks(captured, *FeedPassRowOf(1));
        } else {
            for (int h = 0; h < 8; ++h)
                EXPECT_EQ(captured.cycles[0][h], std::vector<BYTE>(captured.nSize, 0)) << "head " << h;
        }
    }
}

} // namespace
