// Band engine B on its own: its job start and what refuses one, the merge of engine A's band
// within both buffers, its read errors, and what it leaves to engine A.

#include "engine_job_runner.h"

#include "print/engine/band_engine_c1b.h"
#include "print/engine/band_memory.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace engine_test;

namespace {

bool Idle(CBandEngineC1B& e)
{
    return BuffersIdle(e.Buffers());
}

class EngineB : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_bandEngineC1B.FreeBuffers();
        g_bandEngineC1A.FreeBuffers();
        SetBandMemoryProbe({});
        g_mainDlgPrint = MainDialogPrintValues{};
        g_printOutput.m_nState = g_printOutput.m_nNextState = 0;
    }
    int Start(const EngineJob& job)
    {
        OpenEngineJob(job, m_folder);
        const int n = StartEngines();
        TakeStagedBytes();
        g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStateFeed;
        return n;
    }
    JobFolder m_folder;
    MessageCapture m_messages;
};

template <class Engine>
int FeedOf(Engine& e)
{
    return g_nPassMode == 1 ? e.FeedLineMode1() : g_nPassMode == 2 ? e.FeedLineMode2() : e.FeedLineMode0();
}

// A band flips the engine's direction flag.
template <class Feed>
char CallLetter(const int& bDirection, const Feed& feed, int& nResult)
{
    const int bBefore = bDirection;
    const int nStateBefore = g_printOutput.m_nState;
    nResult = feed();
    if (nResult == -1)
        return 'E';
    if (bDirection != bBefore)
        return 'b';
    if (nResult == 1)
        return '1';
    return g_printOutput.m_nState == kJobStateClose && nStateBefore != kJobStateClose ? 'C' : '0';
}

EngineJob SmallJob(int nPrintMode = 100, int nPassMode = 0)
{
    EngineJob j;
    j.nPrintMode = nPrintMode;
    j.nPassMode = nPassMode;
    j.nWidth = 40;
    j.nHeight = 10;
    return j;
}

TEST(BandEngineBObject, IsBuiltIdle)
{
    auto e = std::make_unique<CBandEngineC1B>();
    EXPECT_STREQ(e->m_colorString, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(e->m_bOneWay, 1);
    EXPECT_EQ(e->m_bReverseDir, 0);
    EXPECT_TRUE(Idle(*e));
    e->FreeBuffers();
    e->FreeBuffers();
    EXPECT_TRUE(Idle(*e));
}

TEST_F(EngineB, StartsBesideEngineAWithItsColourBandAndBandTotal)
{
    EngineJob job = SmallJob(200, 1);
    job.nResolutionCode = 7; // 900 x 600: the colour band of 900 dots across
    job.bColourBand = true;
    job.nColourBandPosMm = 20;
    job.nCopiesAcross = 2;
    job.nGapDots = 10;
    job.nPrintDir = 0;
    ASSERT_EQ(Start(job), 0);
    CBandEngineC1B& b = g_bandEngineC1B;
    EXPECT_EQ(b.m_nStartDots, 280u);
    EXPECT_EQ(b.m_nMarginDots, 708u);
    EXPECT_EQ(b.m_nLineBytes, 40u / 4 + 933 + 2 * (988 / 4));
    EXPECT_EQ(b.m_nBandWidth, 40 * 2 + 10 + 2 * 988);
    EXPECT_EQ(b.m_nHalfBandWidth, 20 * 2 + 5 + 988);
    EXPECT_EQ(b.m_nDpiX, 900);
    EXPECT_EQ(b.m_nDpiY, 600);
    EXPECT_EQ(b.m_bOneWay, 0);
    EXPECT_EQ(b.m_nMaxPass, 2);
    // Its band total, and the progress bar's range, are engine A's.
    EXPECT_EQ(b.m_nBandTotal, g_bandEngineC1A.m_nTotalBands);
    EXPECT_EQ(g_printTab.m_nProgressMax, static_cast<int>(b.m_nBandTotal));
    // Its rows go where engine A's colour band puts the image.
    EXPECT_EQ(g_printTab.m_ripFileC1B.m_nRowSkip, 988u / 4);
    // The staging buffers stay engine A's.
    EXPECT_EQ(b.WriteJobEnd(), 0);
    EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
    g_bandEngineC1B.FreeBuffers();
    EXPECT_TRUE(Idle(g_bandEngineC1B));
    EXPECT_NE(g_printOutput.m_upPciDataBuf1, nullptr);
}

TEST_F(EngineB, AStartThatCannotBeHadIsRefused)
{
    const std::string prefix = "메모리 부족 (Memory Allocation Fail) (";
    struct Case {
        const char* what;
        int nWidthB; // 0: engine A's file
        bool bNoMemory;
        bool bNoHeader;
        std::string first; // the first message; "Memory Empty" follows
    };
    const Case cases[] = {
        {"no memory left", 0, true, false, prefix + "m_pLineDataBuf[i][j][k], size = 947)"},
        // A band of this side would not fit the staging buffers engine A sized.
        {"a wider file than engine A's", 400, false, false, prefix + "m_pNotArrBuf[i], size = "},
        {"a reader without a header", 0, false, true, "Memory Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.texts.clear();
        const EngineJob job = SmallJob();
        OpenEngineJob(job, m_folder);
        ASSERT_EQ(g_bandEngineC1A.StartJob(ScreenJobSettings()), 0);
        CRipFile& rip = g_printTab.m_ripFileC1B;
        if (c.nWidthB) {
            const std::string bytes = rtlgen::WriteRtlJob(Header(c.nWidthB, 10), [](int, int, int) { return 1; });
            rip.m_strFilePath = m_folder.Write("wide.rtl", bytes).c_str();
            ASSERT_EQ(rip.Open(), 0);
            ASSERT_EQ(rip.DeviceHeader(FALSE), 0);
        }
        if (c.bNoHeader)
            rip.m_nResolutionCode = 12;
        if (c.bNoMemory)
            SetBandMemoryProbe([] { return 0ULL; });
        EXPECT_EQ(g_bandEngineC1B.StartJob(ScreenJobSettings()), -1);
        SetBandMemoryProbe({});
        ASSERT_FALSE(m_messages.texts.empty());
        EXPECT_EQ(m_messages.texts.front().substr(0, c.first.size()), c.first);
        EXPECT_EQ(m_messages.texts.back(), "Memory Empty");
        EXPECT_TRUE(Idle(g_bandEngineC1B));
    }
}

// The merge: the longer of the two records, the OR over it, and of each side only the bytes
// of its own record, read within its buffer.
TEST_F(EngineB, MergesEngineAsBandWithinBothBuffers)
{
    ASSERT_EQ(Start(SmallJob()), 0);
    CBandEngineC1B& b = g_bandEngineC1B;
    BYTE* pA = g_bandEngineC1A.m_pArrOutBuf[2];
    BYTE* pB = b.m_pArrOutBuf[2];
    const std::size_t nRoom = static_cast<std::size_t>(b.BandBufferSize()) - 4;
    ASSERT_EQ(nRoom, static_cast<std::size_t>(g_bandEngineC1A.BandBufferSize()) - 4);
    constexpr std::size_t kL = 5000;
    struct Case {
        const char* what;
        DWORD nLengthA;
        DWORD nLengthB;
        std::size_t nWant;
        BYTE byLow;  // the merged bytes below kL
        BYTE byHigh; // from kL on
    };
    const Case cases[] = {
        {"engine A's band the longer", 2 * kL, kL, 2 * kL, 0xF3, 0xF0},
        {"engine B's band the longer", kL, 2 * kL, 2 * kL, 0xF3, 0x03},
        {"engine A's length past its buffer", 0xFFFFFFF0u, kL, nRoom, 0xF3, 0xF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each record's own bytes, and an earlier band's past them.
        std::memset(pA + 4, 0xF0, nRoom);
        std::memset(pB + 4, 0x03, nRoom);
        std::memset(pA + 4 + std::min<std::size_t>(c.nLengthA, nRoom), 0x0C,
                    nRoom - std::min<std::size_t>(c.nLengthA, nRoom));
        std::memset(pB + 4 + c.nLengthB, 0x0C, nRoom - c.nLengthB);
        SetCommandRecordLength(pA, c.nLengthA);
        SetCommandRecordLength(pB, c.nLengthB);
        b.MergeC1A();
        ASSERT_EQ(CommandRecordLength(pB), c.nWant);
        for (std::size_t i = 0; i < c.nWant; i += 97)
            ASSERT_EQ(pB[4 + i], i < kL ? c.byLow : c.byHigh) << "byte " << i;
        ASSERT_EQ(pB[4 + c.nWant - 1], c.byHigh);
    }
    // Before engine A's first band its record is empty: engine B's goes out as it is.
    std::memset(pB + 4, 0x03, nRoom);
    SetCommandRecordLength(pA, 0);
    SetCommandRecordLength(pB, kL);
    b.MergeC1A();
    EXPECT_EQ(CommandRecordLength(pB), kL);
    EXPECT_EQ(pB[4], 0x03);
}

TEST_F(EngineB, AMalformedLineOfItsFileStopsTheBandUnprocessed)
{
    EngineJob job = SmallJob();
    job.nHeight = 200;
    job.nBadLine = 100;
    ASSERT_EQ(Start(job), 0);
    EXPECT_EQ(g_bandEngineC1B.FeedLineMode0(), 0); // the lead-in band
    TakeStagedBytes();
    EXPECT_EQ(g_bandEngineC1B.FeedLineMode0(), -1);
    EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
    EXPECT_EQ(g_bandEngineC1B.m_nBandRow, 99);
}

// Feed steps as the state machine runs them: engine A's calls, then engine B's, one letter a
// call: b a band written, 1 no band yet, C the close state entered, 0 nothing (the state may
// already be closed).
std::string FeedSteps(int nSteps)
{
    std::string s;
    for (int nStep = 0; nStep < nSteps && g_printOutput.m_nState == kJobStateFeed; ++nStep) {
        int nA = 1;
        for (int i = 0; i < 10 && nA == 1; ++i)
            s += CallLetter(
                g_bandEngineC1A.m_bReversePass, [] { return FeedOf(g_bandEngineC1A); }, nA);
        s += '/';
        int nB = 1;
        for (int i = 0; i < 10 && nB == 1; ++i)
            s += CallLetter(
                g_bandEngineC1B.m_bReverseDir, [] { return FeedOf(g_bandEngineC1B); }, nB);
        s += ' ';
        TakeStagedBytes();
    }
    return s;
}

TEST_F(EngineB, LeadInAndFlushBandsGoWhereBothSidesMeet)
{
    struct Case {
        const char* what;
        int nPrintMode;
        int nPassMode;
        int nCode;
        int nHeight;
        int nCopies;
        std::string steps;
    };
    // One pass (code 4); interleave 1 takes two.
    const Case cases[] = {
        {"a part of a band: engine A's two flush bands, B's lead-in and one", 100, 0, 4, 10, 1, "1b/b b/1b C/0 "},
        {"a whole band", 100, 0, 4, 1278, 1, "b/b 1b/b C/0 "},
        {"the reserved rows", 200, 0, 4, 10, 1, "1b/b b/1b C/0 "},
        {"the reserved rows, a whole band", 200, 0, 4, 2462, 1, "b/b 1b/b C/0 "},
        {"interleave 2: two bands a band, engine B closes", 100, 2, 4, 10, 1, "1b/b b/b b/1b b/b 0/C "},
        {"interleave 1: two passes, engine A closes", 100, 1, 4, 10, 1, "1b/b b/b b/1b b/b C/0 "},
        {"copies along go on in the same call", 100, 0, 4, 5, 3, "1b/b b/1b C/0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineJob job = SmallJob(c.nPrintMode, c.nPassMode);
        job.nResolutionCode = c.nCode;
        job.nHeight = c.nHeight;
        job.nCopies = c.nCopies;
        ASSERT_EQ(Start(job), 0);
        EXPECT_EQ(FeedSteps(12), c.steps);
    }
    EXPECT_TRUE(m_messages.texts.empty());
}

TEST_F(EngineB, WritesNoHeadBlocksOutsideTheTwoLayerModes)
{
    ASSERT_EQ(Start(SmallJob()), 0);
    TestJobSettings().nPrintMode = 0;
    g_bandEngineC1B.WriteHeadBlocks();
    EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
    TestJobSettings().nPrintMode = 100;
    g_bandEngineC1B.WriteHeadBlocks();
    const std::string staged = TakeStagedBytes();
    const std::size_t nBlock = 32 + CommandRecordLength(g_bandEngineC1B.m_pArrOutBuf[0]) + 8;
    ASSERT_EQ(staged.size(), 8 * nBlock);
    for (int h = 0; h < 8; ++h)
        EXPECT_EQ(staged.substr(h * nBlock, 4), std::string("\x1B#D") + static_cast<char>('A' + h));
}

} // namespace
