// The band's work beside the print tick, over the card into the simulated controller: band
// engine A is held inside a band's work (its band staged, the work not yet returned) while
// the tick goes on, and a pause, a cancel or a read error meets the work there.

#include "print_output_sim_fixture.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_side.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_screens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <semaphore>
#include <string>
#include <vector>

using namespace printsim;

namespace {

// Band engine A, whose next feeder call, once asked, stops inside the band's work after the
// engine's own call until the test lets it go.
class CHeldSide : public CBandEngineSide {
public:
    explicit CHeldSide(CBandEngineSide& engine) : m_engine(engine) {}
    int StartJob(const PrintJobSettings& job) override { return m_engine.StartJob(job); }
    int FeedLineMode0() override { return Held(m_engine.FeedLineMode0()); }
    int FeedLineMode1() override { return Held(m_engine.FeedLineMode1()); }
    int FeedLineMode2() override { return Held(m_engine.FeedLineMode2()); }
    int WriteJobEnd() override { return m_engine.WriteJobEnd(); }
    void UpdateProgress() override { m_engine.UpdateProgress(); }
    void WarmUpPages() override { m_engine.WarmUpPages(); }
    bool PagesWarm() const override { return m_engine.PagesWarm(); }

    // The next call holds, then gives nResult (-1: a read error) or the engine's own.
    void HoldNext(int nResult = 1)
    {
        m_nHeldResult = nResult;
        m_bHold = true;
    }
    // The held call has reached its hold.
    bool Reached() { return m_reached.try_acquire(); }
    void Release() { m_release.release(); }
    // Feeder calls that have returned.
    int Returned() const { return m_nReturned.load(); }

private:
    int Held(int nResult)
    {
        if (m_bHold.exchange(false)) {
            m_reached.release();
            // Bounded only so that a tick that waits for the work fails the test, not hangs it.
            static_cast<void>(m_release.try_acquire_for(std::chrono::seconds(30)));
            if (m_nHeldResult == -1)
                nResult = -1;
        }
        ++m_nReturned;
        return nResult;
    }

    CBandEngineSide& m_engine;
    std::atomic<bool> m_bHold{false};
    std::atomic<int> m_nHeldResult{1};
    std::atomic<int> m_nReturned{0};
    std::binary_semaphore m_reached{0};
    std::binary_semaphore m_release{0};
};

// The screens' job values as an operator's edits for the next job leave them: another pass and
// print mode, a job-list job with a colour band, copies along, a fixed length, fewer heads,
// layer masks, and the reader's direction, Double Strike and line order. Each would change
// the bands of the job that runs; the destructor puts them back.
class CScreenJobEdits {
public:
    CScreenJobEdits() = default;
    ~CScreenJobEdits()
    {
        if (m_bApplied)
            Restore();
    }
    CScreenJobEdits(const CScreenJobEdits&) = delete;
    CScreenJobEdits& operator=(const CScreenJobEdits&) = delete;

    void Apply()
    {
        m_bApplied = true;
        m_saved = PrintJobSettingsOfScreens();
        g_nPassMode = 2;
        g_nPrintMode = 100;
        g_bPrintFromPrintTab = 0;
        g_nHeadNum = g_nHeadNumFeed = g_nHeadBlockSlots = 4;
        g_mainDlgPrint.m_bLayerMaskA = 1;
        PrintTabJobValues& tab = g_printTab;
        tab.m_nBackCopyNumber = 3;
        tab.m_bMultiBackCopy = 1;
        tab.m_nSideCopyNumber = 2;
        tab.m_bPrintByLength = 1;
        tab.m_nLengthLines = 100;
        tab.m_nWidthLines = 8;
        g_pCurJobRow->m_bLengthMode = 1;
        g_pCurJobRow->m_bColorBand = 1;
        g_pCurJobRow->m_nColorBandPos = 20;
        tab.m_ripFileC1A.m_nPrintDir = 0;
        tab.m_ripFileC1A.m_nDoubleStrike = 3;
        tab.m_ripFileC1A.m_bVertMirror = 1;
    }

private:
    void Restore()
    {
        const PrintJobSettings& s = m_saved;
        g_nPassMode = s.nPassMode;
        g_nPrintMode = s.nPrintMode;
        g_bPrintFromPrintTab = s.bPrintFromPrintTab;
        g_nHeadNum = s.nHeadNum;
        g_nHeadNumFeed = s.nHeadNumFeed;
        g_nHeadBlockSlots = s.nHeadBlockSlots;
        g_mainDlgPrint.m_bLayerMaskA = s.bLayerMaskA;
        PrintTabJobValues& tab = g_printTab;
        tab.m_nBackCopyNumber = s.nBackCopyNumber;
        tab.m_bMultiBackCopy = s.bMultiBackCopy;
        tab.m_nSideCopyNumber = s.nSideCopyNumber;
        tab.m_bPrintByLength = s.bPrintByLength;
        tab.m_nLengthLines = s.nLengthLines;
        tab.m_nWidthLines = s.nWidthLines;
        *g_pCurJobRow = s.row;
        tab.m_ripFileC1A.m_nPrintDir = s.sideA.nPrintDir;
        tab.m_ripFileC1A.m_nDoubleStrike = s.sideA.nDoubleStrike;
        tab.m_ripFileC1A.m_bVertMirror = s.sideA.bVertMirror;
    }

    bool m_bApplied = false;
    PrintJobSettings m_saved;
};

class BandWorkBeside : public PrintOutputSimTest {
protected:
    BandWorkBeside() : held(*g_pBandSideA), m_pSaved(g_pBandSideA) {}
    ~BandWorkBeside() override { g_pBandSideA = m_pSaved; }

    // The job's reference stream; then the job starts over the card, its first band held.
    // afterBegin runs between the job's start and the first tick.
    void StartHeldJob(const std::function<void()>& afterBegin = {})
    {
        reference = engine_test::RunEngineJob(job, folder);
        ASSERT_EQ(reference.nStart, 0);
        expected = engine_test::ReadPrintStream(reference.stream);
        ASSERT_EQ(expected.error, "");
        ConnectNotices();
        OpenInterface(false);
        KeepBlocks();
        g_pBandSideA = &held;
        engine_test::OpenEngineJob(job, folder);
        held.HoldNext(nHeldResult);
        ASSERT_EQ(g_printOutput.BeginJob(), 0);
        if (afterBegin)
            afterBegin();
        ASSERT_TRUE(TickUntil([&] { return held.Reached(); }));
    }
    // Ticks while the work is held: each returns, the band is not taken up, nothing of it goes.
    void TickWhileHeld()
    {
        const int nReturned = held.Returned();
        const DWORD nBands = g_bandEngineC1A.m_nBandsDone;
        for (int i = 0; i < 30; ++i)
            Tick();
        EXPECT_EQ(held.Returned(), nReturned);
        EXPECT_EQ(g_printOutput.m_nState, kJobStateFeed);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
        EXPECT_EQ(g_bandEngineC1A.m_nBandsDone, nBands);
    }
    // What reached the controller is the reference stream, band pass by band pass.
    void ExpectTheReferenceArrived()
    {
        const SimStreamStats stats = Stats();
        EXPECT_EQ(stats.errors, 0) << stats.lastError;
        EXPECT_EQ(stats.bytes, reference.stream.size());
        ASSERT_EQ(blocks.size(), expected.bandPasses.size() * 8);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            EXPECT_TRUE(blocks[i].data == expected.bandPasses[i / 8][i % 8].data) << "band pass " << i / 8;
    }

    const engine_test::EngineJob job = SmallJob(4);
    int nHeldResult = 1;
    CHeldSide held;
    engine_test::JobOutput reference;
    engine_test::StreamRead expected;

private:
    CBandEngineSide* m_pSaved;
};

TEST_F(BandWorkBeside, TheTickGoesOnWhileABandIsWorkedAndTheJobArrivesAsStaged)
{
    StartHeldJob();
    TickWhileHeld();
    held.Release();
    ASSERT_TRUE(TickUntil([] { return g_printOutput.m_nState == 0; }));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
    EXPECT_EQ(g_bandEngineC1A.m_nBandsDone, expected.bandPasses.size());
    ExpectTheReferenceArrived();
}

TEST_F(BandWorkBeside, APauseDuringABandsWorkTakesTheBandUpAndSendsNothingUntilTheResume)
{
    StartHeldJob();
    window.bPaused = TRUE;
    TickWhileHeld();
    held.Release();
    ASSERT_TRUE(TickUntil([] { return g_printOutput.m_bPciDataFull == 1; }));
    ASSERT_TRUE(SentBytesArrived());
    const ULONGLONG nBytes = InputBytes();
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_EQ(InputBytes(), nBytes);
    window.bPaused = FALSE;
    ASSERT_TRUE(TickUntil([] { return g_printOutput.m_nState == 0; }));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
    ExpectTheReferenceArrived();
}

TEST_F(BandWorkBeside, ACancelDuringABandsWorkWaitsForItAndItsBandNeverGoesOut)
{
    StartHeldJob();
    ASSERT_TRUE(SentBytesArrived());
    const ULONGLONG nBytes = InputBytes();
    AbortOnController();
    // Let go before the cancel, so that the cancel meets the work running.
    held.Release();
    EXPECT_EQ(g_printOutput.CancelJob(), 0);
    EXPECT_EQ(held.Returned(), 1) << "the cancel returns once the work has";
    engine_test::ExpectCancelled();
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintCancelled"}));
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_EQ(InputBytes(), nBytes);

    // The next job prints whole.
    screens.calls.clear();
    blocks.clear();
    engine_test::OpenEngineJob(job, folder);
    EXPECT_EQ(RunJob().back(), 0);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
    ASSERT_EQ(Stats().jobs.size(), 2u);
    EXPECT_TRUE(Stats().jobs[1].ended);
}

TEST_F(BandWorkBeside, AReadErrorInABandsWorkStopsTheJobWhenTheBandIsTakenUp)
{
    nHeldResult = -1;
    StartHeldJob();
    ASSERT_TRUE(SentBytesArrived());
    const ULONGLONG nBytes = InputBytes();
    TickWhileHeld();
    EXPECT_TRUE(messages.texts.empty());
    held.Release();
    ASSERT_TRUE(TickUntil([] { return g_printOutput.m_nState == 0; }));
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"RIP file error ! - Device Line()"}));
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintStopped"}));
    EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_EQ(InputBytes(), nBytes) << "what the failed step staged never goes out";
}

// The screens edit their job values while the job runs: the job prints what it started with,
// band pass by band pass, and ends as the print-tab job it was.
class ScreensEditDuringTheJob : public BandWorkBeside {
protected:
    void RunEdited(bool bBeforeTheStartTick)
    {
        StartHeldJob([&] {
            if (bBeforeTheStartTick)
                edits.Apply();
        });
        if (!bBeforeTheStartTick)
            edits.Apply();
        held.Release();
        ASSERT_TRUE(TickUntil([] { return g_printOutput.m_nState == 0; }));
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
        EXPECT_EQ(g_bandEngineC1A.m_nBandsDone, expected.bandPasses.size());
        ExpectTheReferenceArrived();
        EXPECT_EQ(g_printTab.m_nCopyCount, 1) << "the copies counted are the job's";
    }

    CScreenJobEdits edits;
};

TEST_F(ScreensEditDuringTheJob, WhileABandIsWorked)
{
    RunEdited(false);
}

TEST_F(ScreensEditDuringTheJob, BetweenTheStartAndItsFirstTick)
{
    RunEdited(true);
}

} // namespace
