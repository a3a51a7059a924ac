// The build step by pattern number: log line, passes and the job values of each builder,
// seen through a build whose first buffer cannot be had; and what refuses to build.

#include "pattern_test_support.h"

#include "text/language.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace pattern_test;

namespace {

// Runs BuildPattern for each pattern number and checks what it leaves behind, without drawing
// anything. With nFailAt at 0 the first allocation fails, so the job values that the tests read
// are those set before memory is requested. Three outcomes are told apart: a build that stops at
// the allocation, a refusal with one message, and a number without a builder, which returns false
// silently. PatternHasLayout separates the last two, being true for a refused pattern and false
// for one without a builder.
struct PatternRow {
    int nPattern;
    const char* log; // nullptr: none
    int nPasses;
    DWORD nPatternSize;
    DWORD nAllocated; // the size given to AllocPatternBuffers
    WORD q;
    BYTE d;
};

// m_nPassMode 24 for pattern 2 and 6 for 18 and 19, m_nColor 3 for the one-colour patterns.
const PatternRow kRows[] = {
    {1, "Calib Pattern - PRIME\n", 1, 8007840, 8007840, 522, 1},
    {2, "Calib Pattern - FEED STEP\n", 2, 4402320, 2 * 4402320, 2524, 1},
    {3, "Calib Pattern - HORIZONTAL 600DPI NORMAL\n", 2, 5159280, 5159280, 822, 1},
    {4, "Calib Pattern - HORIZONTAL 600DPI INTERLEAVE\n", 6, 2768880, 2768880, 821, 1},
    {5, "Calib Pattern - HORIZONTAL 900DPI NORMAL\n", 2, 5159280, 5159280, 832, 1},
    {6, "Calib Pattern - HORIZONTAL 900DPI INTERLEAVE\n", 6, 2768880, 2768880, 831, 1},
    {7, "Calib Pattern - BIDIRECTIONAL 600DPI NORMAL\n", 4, 5378400, 5378400, 620, 0},
    {8, "Calib Pattern - BIDIRECTIONAL 600DPI INTERLEAVE\n", 8, 2978040, 2 * 2978040, 610, 0},
    {9, "Calib Pattern - BIDIRECTIONAL 900DPI NORMAL\n", 4, 5378400, 5378400, 631, 0},
    {10, "Calib Pattern - BIDIRECTIONAL 900DPI INTERLEAVE\n", 8, 2978040, 2 * 2978040, 630, 0},
    {11, "Calib Pattern - SLANT + LEVEL\n", 2, 4282800, 2 * 4282800, 920, 1},
    {12, nullptr, 1, 2370480, 2370480, 522, 1},
    {15, "Calib Pattern - BIDIRECTIONAL 600DPI NORMAL - 1 COLOR\n", 4, 5378400, 5378400, 620, 0},
    {18, "Calib Pattern - FEED COMPENSATION\n", 1, 1905680, 2 * 1905680, 529, 1},
    {19, "Calib Pattern - FEED COMPENSATION\n", 1, 1905680, 2 * 1905680, 529, 1},
    {20, "Calib Pattern - BIDIRECTIONAL 600DPI INTERLEAVE - 1 COLOR\n", 8, 2978040, 2 * 2978040, 610, 0},
    {23, "Calib Pattern - HORIZONTAL 600DPI NORMAL - 1 COLOR\n", 2, 5159280, 5159280, 822, 1},
    {24, "Calib Pattern - HORIZONTAL 600DPI INTERLEAVE - 1 COLOR\n", 6, 2768880, 2768880, 821, 1},
};

TEST(PatternBuildStep, EachPatternItsPassesSizeAndModeCode)
{
    for (const PatternRow& row : kRows) {
        SCOPED_TRACE(row.nPattern);
        MessageCapture messages;
        TestPatternJob job;
        job.m_nPassMode = row.nPattern == 2 ? 24 : 6;
        job.m_nColor = 3;
        job.nFailAt = 0;
        // A nonzero start value is needed here, or the check for 0 below would prove nothing.
        job.Repeat().m_nCalibPrintState = 7;
        std::vector<std::string> log;
        job.SetLogSink([&log](const char* pszLine) { log.emplace_back(pszLine); });
        EXPECT_FALSE(job.BuildPattern(row.nPattern));
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Memory Allocation Error ! (pCalData)"});
        EXPECT_EQ(job.m_nPatternPasses, row.nPasses);
        EXPECT_EQ(job.m_nPatternSize, row.nPatternSize);
        EXPECT_EQ(job.m_nModeCode, row.q);
        EXPECT_EQ(job.m_nRegD, row.d);
        // Exactly one request means that the build gives up after the first failure and does not
        // try for further buffers.
        ASSERT_EQ(job.requests.size(), 1u);
        // The request is the row's size plus a fixed 840472 bytes: pattern 1 asks for 8848312, and
        // pattern 2, whose raster size counts twice, for 9645112.
        EXPECT_EQ(job.requests[0], row.nAllocated + 840472);
        EXPECT_EQ(job.Repeat().m_nCalibPrintState, 0) << "the build step clears the repeat";
        // The null check comes first because a std::string must not be built from a null pointer.
        EXPECT_EQ(log, row.log ? std::vector<std::string>{row.log} : std::vector<std::string>{});
    }
}

TEST(PatternBuildStep, FeedModesAndTheirModeCodes)
{
    // No single formula gives these codes: modes 1 to 4 follow 520 + 2 * mode and 22 to 26 follow
    // 2500 + mode, but 6 and 8 give 529 and 530.
    const std::pair<int, WORD> modes[]
        = {{1, 522}, {2, 524}, {3, 526}, {4, 528}, {6, 529}, {8, 530}, {22, 2522}, {24, 2524}, {26, 2526}};
    for (const auto& [mode, q] : modes) {
        MessageCapture messages;
        TestPatternJob job;
        job.m_nPassMode = mode;
        job.nFailAt = 0;
        // The result is ignored, since the build fails at its first buffer; the mode code is
        // already set by then.
        job.BuildPattern(2);
        EXPECT_EQ(job.m_nModeCode, q) << "feed mode " << mode;
    }
}

TEST(PatternBuildStep, WhatIsNotSetOrNotInTheTablesIsRefused)
{
    struct Case {
        const char* what;
        int nPattern;
        int nPassMode;
        int nColor;
    };
    // The cases cover both a value that was never set and one outside the accepted set, such as 5
    // passes or colour 8, where heads run from 0 to 7.
    const Case cases[] = {
        {"feed step without a feed mode", 2, 0, 0},
        {"feed step with 5 passes", 2, 5, 0},
        {"feed step with feed mode 28", 2, 28, 0},
        {"feed test without a pass count", 18, 0, 0},
        {"feed apply with 7 passes", 19, 7, 0},
        {"one-colour bidirectional without a colour", 15, 0, -1},
        {"one-colour bidirectional interleave, colour 8", 20, 0, 8},
        {"one-colour horizontal without a colour", 23, 0, -1},
        {"one-colour horizontal interleave, colour 255", 24, 0, 255},
        {"pattern 25, which has no drawing", 25, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCapture messages;
        TestPatternJob job;
        // AllocDataBuffers reports success as 1, whereas AppendBytes and AllocPatternBuffers
        // report it as 0.
        ASSERT_EQ(job.Output().AllocDataBuffers(64), 1);
        // Both states get a recognisable value, so that a refusal which touched the output state
        // would show.
        job.Output().m_nState = job.Output().m_nNextState = 0xCAB1;
        job.m_nPassMode = c.nPassMode;
        job.m_nColor = c.nColor;
        EXPECT_FALSE(job.BuildPattern(c.nPattern));
        EXPECT_TRUE(CCalibPatternJob::PatternHasLayout(c.nPattern)) << "its print must not start";
        EXPECT_EQ(messages.texts.size(), 1u);
        EXPECT_TRUE(job.requests.empty()) << "nothing allocated";
        EXPECT_EQ(job.Staged(), "");
        EXPECT_EQ(job.Output().m_nState, 0xCAB1);
        EXPECT_EQ(job.Repeat().m_nCalibPrintState, 0);
    }
}

TEST(PatternBuildStep, RefusalsAreShownInTheOperatorsLanguage)
{
    const std::pair<int, const char*> cases[] = {
        {2, "피드 조정 패턴: 피드 모드가 설정되지 않았습니다."},
        {18, "피드 보정 패턴: 패스 수가 설정되지 않았습니다."},
        {15, "양방향 패턴: 색상이 설정되지 않았습니다."},
        {23, "수평 패턴: 색상이 설정되지 않았습니다."},
        {25, "패턴 25는 레이아웃이 없습니다."},
    };
    // The language is a global shared by all tests in the process, so it has to go back to 0 at
    // the end. The loop uses EXPECT only; a failing ASSERT would return early and leave Korean on
    // for later tests.
    g_nLanguage = 1;
    for (const auto& [nPattern, pszKorean] : cases) {
        MessageCapture messages;
        TestPatternJob job;
        job.m_nColor = -1;
        EXPECT_FALSE(job.BuildPattern(nPattern));
        EXPECT_EQ(messages.texts, std::vector<std::string>{pszKorean}) << nPattern;
    }
    g_nLanguage = 0;
}

TEST(PatternBuildStep, PatternsWithoutABuilderLeaveEverythingAsItWas)
{
    // Together with the rows of kRows and the refused pattern 25, this list accounts for every
    // number from 0 to 26, plus a negative one.
    for (int nPattern : {0, 13, 14, 16, 17, 21, 22, 26, -1}) {
        SCOPED_TRACE(nPattern);
        MessageCapture messages;
        TestPatternJob job;
        job.m_nPatternParam = 3;
        ASSERT_EQ(job.Output().AllocDataBuffers(64), 1);
        // Bytes staged beforehand show that the call neither clears nor extends existing output;
        // the length 8 leaves out the terminating zero.
        ASSERT_EQ(job.Output().AppendBytes(reinterpret_cast<const BYTE*>("earlier!"), 8), 0);
        job.Output().m_nState = job.Output().m_nNextState = 0xCAB1;
        std::vector<std::string> log;
        job.SetLogSink([&log](const char* pszLine) { log.emplace_back(pszLine); });
        EXPECT_FALSE(job.BuildPattern(nPattern));
        EXPECT_FALSE(CCalibPatternJob::PatternHasLayout(nPattern)) << "its print starts without a job";
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(job.Staged(), "earlier!");
        EXPECT_EQ(job.Output().m_nState, 0xCAB1);
        EXPECT_EQ(job.Output().m_nNextState, 0xCAB1);
        EXPECT_TRUE(job.requests.empty());
        EXPECT_TRUE(messages.texts.empty());
    }
}

} // namespace
