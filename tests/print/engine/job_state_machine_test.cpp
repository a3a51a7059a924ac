// The job state machine with scripted band engines in place of the real ones: what each state
// does, which state follows, and how an error or a cancel ends the job. The hand-over is the
// pump's: the tests do it as the pump does, the pumps have their own tests against the
// simulated controller.

#include "engine_test_support.h"

#include "print/engine/band_engine_side.h"
#include "print/engine/band_work.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "support/fake_print_window.h"

#include <gtest/gtest.h>

#include <deque>
#include <new>
#include <string>
#include <system_error>

using namespace engine_test;

namespace {

// Small enough to overrun cheaply, yet roomy for the 168-byte header, a 64-byte band and the
// 8-byte job end that the scripted sides stage.
constexpr DWORD kStagingBytes = 4096;

// What one feeder call does: the last two throw as an allocation or a thread start that the
// system refuses.
enum class Feed { Band, NoBand, Close, Error, Overflow, NoMemory, NoThread };

// Plays one band engine from a script. The test fills feeds and the result fields, StepJob calls
// the overrides, and the counters tell afterwards which calls arrived. What a call "prints" goes
// into g_printOutput as filler bytes, so a test can recognise the stream by its length: 168 for a
// header, 64 for a band, 8 for a job end.
class CScriptedSide : public CBandEngineSide {
public:
    explicit CScriptedSide(char chTag) : m_chTag(chTag) {}

    // The two failures come before the allocation and the header, so a side that fails here has
    // staged nothing of its own. Bytes left by the other side are therefore the only ones a failed
    // two-layer start has to drop.
    int StartJob(const PrintJobSettings&) override
    {
        ++nStarts;
        if (bStartRunsOutOfMemory)
            throw std::bad_alloc();
        if (nStartResult != 0)
            return nStartResult;
        if (bAllocates)
            g_printOutput.AllocDataBuffers(kStagingBytes);
        Append(bStagesHeader ? 168 : 0, 'H');
        return 0;
    }
    int FeedLineMode0() override { return FeedNext(0); }
    int FeedLineMode1() override { return FeedNext(1); }
    int FeedLineMode2() override { return FeedNext(2); }
    int WriteJobEnd() override
    {
        // Counted even when the bytes are dropped later, which lets a test tell "staged and
        // discarded" from "never staged".
        ++nJobEnds;
        Append(8, 'E');
        return 0;
    }
    void UpdateProgress() override { ++nProgress; }
    void WarmUpPages() override { ++nWarmUps; }
    bool PagesWarm() const override { return bWarm; }

    // Taken from the front, one entry per feeder call. An empty script answers as NoBand, so a
    // side can be called more often than it was scripted for.
    std::deque<Feed> feeds;
    bool bWarm = true;
    int nWarmUps = 0;
    int nStartResult = 0;
    bool bStartRunsOutOfMemory = false;
    // Together with bStagesHeader, lets side B start without touching the output, so that side A's
    // 168 bytes are the whole header of a two-layer start.
    bool bAllocates = true;
    bool bStagesHeader = true;
    int nStarts = 0;
    int nFeeds = 0;
    int nJobEnds = 0;
    int nProgress = 0;
    // The pass mode of the last feeder called; -1 until a feeder runs.
    int nLastMode = -1;

private:
    void Append(DWORD n, char chKind)
    {
        // Must return before the tag is written: bytes[0] of an empty string is its terminator,
        // which may not be overwritten.
        if (n == 0)
            return;
        std::string bytes(n, chKind);
        bytes[0] = m_chTag;
        // The result of AppendBytes is dropped, so a feeder that overruns the buffer still returns
        // 0. The state machine has to learn of the overflow from g_printOutput itself.
        g_printOutput.AppendBytes(reinterpret_cast<const BYTE*>(bytes.data()), n);
    }
    int FeedNext(int nMode)
    {
        ++nFeeds;
        nLastMode = nMode;
        // The entry is taken off before it is acted on, so one that throws is used up and does not
        // throw again on the next call.
        const Feed f = feeds.empty() ? Feed::NoBand : feeds.front();
        if (!feeds.empty())
            feeds.pop_front();
        switch (f) {
        case Feed::Band: Append(64, 'B'); return 0;
        case Feed::NoBand: return 1;
        // Returns 0 like a finished band but stages nothing: the changed state is the only sign
        // that the job's data has ended.
        case Feed::Close:
            // As the feeders do it: the job's state is the user-interface thread's.
            CBandWork::OnUserInterfaceThread([] {
                g_printOutput.m_nState = kJobStateClose;
                g_printOutput.m_nNextState = kJobStateClose;
            });
            return 0;
        case Feed::Error: return -1;
        // Four bytes more than the whole staging buffer, so it overflows even when nothing else is
        // staged.
        case Feed::Overflow: Append(kStagingBytes + 4, 'B'); return 0;
        case Feed::NoMemory: throw std::bad_alloc();
        case Feed::NoThread: throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        // Every enumerator above returns or throws; only a value outside the enum gets here, and
        // it counts as a read error.
        return -1;
    }
    char m_chTag;
};

// Puts the scripted sides, window and screens behind the global pointers that the state machine
// uses, and drives it as the pump would: StepJob, then HandOver when a buffer is full. The machine
// and the screens' values are globals that outlive each test, so SetUp brings them to a plain
// one-layer job and TearDown takes the fixture's own objects out again.
class JobStateMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept before the pointers are replaced; TearDown needs them, because the scripted sides
        // die with the fixture.
        m_savedA = g_pBandSideA;
        m_savedB = g_pBandSideB;
        g_pBandSideA = &sideA;
        g_pBandSideB = &sideB;
        g_pPrintInterfaceWindow = &window;
        g_pPrintJobScreens = &screens;
        g_nPrintInterface = 0;
        g_nPrintMode = 0;
        g_nPassMode = 0;
        g_bPrintFromPrintTab = 0;
        g_printTab.m_bPrintByLength = 0;
        g_printTab.m_bMultiBackCopy = 0;
        g_printTab.m_nCopyCount = 0;
        g_calibrationTabPattern = {};
        ResetPrintOutput();
    }
    void TearDown() override
    {
        ResetPrintOutput();
        // The readers are globals and may still hold a job file open, so they are closed here,
        // while the fixture's folder of job files still exists.
        g_printTab.m_ripFileC1A.Close();
        g_printTab.m_ripFileC1B.Close();
        g_pBandSideA = m_savedA;
        g_pBandSideB = m_savedB;
        g_pPrintInterfaceWindow = nullptr;
        g_pPrintJobScreens = nullptr;
    }

    // The job's settings taken from the screens' values, as a job start takes them; then the
    // job in nState.
    static void EnterJobState(int nState)
    {
        // Comes first because BeginJob sets a state of its own, which the next line overrides. The
        // start step is skipped, so a test that stages data must have allocated the buffers
        // itself. Screen values such as the print mode have to be set before this call.
        ASSERT_EQ(g_printOutput.BeginJob(), 0);
        g_printOutput.m_nState = g_printOutput.m_nNextState = nState;
    }
    // The pump's hand-over of a full buffer: the next state is entered and the bytes go.
    std::string HandOver()
    {
        CPrintOutput& out = g_printOutput;
        EXPECT_EQ(out.m_bPciDataFull, 1);
        EXPECT_EQ(out.m_bStepDone, 1);
        // Copied while the pointer and length still describe the full buffer; after the rotation
        // they belong to the next one.
        std::string bytes(reinterpret_cast<const char*>(out.m_upPciDataCur), out.m_nPciDataLen);
        out.m_bPciDataFull = 0;
        out.m_bStepDone = 0;
        // A step that fills a buffer names its successor only in m_nNextState. The state moves on
        // here, so the machine cannot get ahead of bytes that have not gone out.
        out.m_nState = out.m_nNextState;
        out.RotateDataBuffers();
        return bytes;
    }
    // A job-file reader standing at the job's end commands.
    void OpenReaderAtEnd(CRipFile& rip, const std::string& tail)
    {
        // A new name for each call (end1.rtl, end2.rtl, ...), so a file that an earlier reader may
        // still hold is not written over.
        rip.m_strFilePath = m_folder.Write(std::string("end") + std::to_string(++m_nFiles) + ".rtl", tail).c_str();
        ASSERT_EQ(rip.Open(), 0);
    }

    CScriptedSide sideA{'a'};
    CScriptedSide sideB{'b'};
    helmo_test::CFakePrintWindow window;
    helmo_test::CFakeJobScreens screens;
    MessageCapture messages;

private:
    CBandEngineSide* m_savedA = nullptr;
    CBandEngineSide* m_savedB = nullptr;
    JobFolder m_folder;
    int m_nFiles = 0;
};

TEST_F(JobStateMachine, AJobRunsFromItsStartToItsEnd)
{
    sideA.feeds = {Feed::NoBand, Feed::Band, Feed::Band, Feed::Close};
    OpenReaderAtEnd(g_printTab.m_ripFileC1A, rtlgen::RtlEndMarker());
    // 0 keeps the controller busy. It turns to 1 only once the machine is seen waiting, so the
    // wait state is sure to show up in the trace.
    window.byPrintState = 0;
    CPrintOutput& out = g_printOutput;
    ASSERT_EQ(out.BeginJob(), 0);
    std::vector<int> trace{out.m_nState};
    std::string stream;
    // State 0 ends the run, though not before the first step; the limit of 20 turns a machine that
    // hangs into a failure instead of an endless loop.
    for (int nTick = 0; nTick < 20 && !(nTick > 0 && out.m_nState == 0); ++nTick) {
        out.StepJob();
        if (out.m_bPciDataFull)
            stream += HandOver();
        if (out.m_nState != trace.back())
            trace.push_back(out.m_nState);
        if (out.m_nState == kJobStateWaitEnd)
            window.byPrintState = 1;
    }
    // Start, feed, close, copy, finish, wait for the end, idle. Only changes are recorded, so the
    // feed state stands once although it lasts for several ticks.
    EXPECT_EQ(trace, (std::vector<int>{257, 513, 769, 770, 0xE000, 8, 0}));
    EXPECT_EQ(stream.size(), 168u + 2 * 64 + 8);
    EXPECT_EQ(sideA.nProgress, 2) << "one per band";
    EXPECT_EQ(g_printTab.m_nCopyCount, 1);
    EXPECT_EQ(g_printTab.m_strCopyCount, "1 /");
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CJobTab::OnPrintEnd"}));
    EXPECT_TRUE(messages.texts.empty()) << "the job tab reports the end of its order itself";
}

TEST_F(JobStateMachine, AFeedStepCompletesAtMostOneBandInTenFeederCalls)
{
    struct Case {
        std::deque<Feed> feeds;
        int nCalls;
        bool bFull;
    };
    // In the second row the third call completes a band and the step stops there; the fourth entry
    // stays for a later step.
    const Case cases[] = {
        {{}, 10, false}, // ten times 1: the tick's feeding ends, nothing is full
        {{Feed::NoBand, Feed::NoBand, Feed::Band, Feed::Band}, 3, true},
        {{Feed::Band}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCalls);
        ASSERT_EQ(g_printOutput.AllocDataBuffers(kStagingBytes), 1);
        g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStateFeed;
        sideA.feeds = c.feeds;
        sideA.nFeeds = 0;
        g_printOutput.StepJob();
        EXPECT_EQ(sideA.nFeeds, c.nCalls);
        EXPECT_EQ(g_printOutput.m_nState, kJobStateFeed);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, c.bFull ? 1 : 0);
        EXPECT_EQ(g_printOutput.m_bStepDone, c.bFull ? 1 : 0);
        // Cleared by hand because HandOver expects a full buffer, and the first case has none.
        g_printOutput.m_bPciDataFull = 0;
        g_printOutput.m_bStepDone = 0;
    }
}

TEST_F(JobStateMachine, BandsWaitUntilTheJobsPagesAreWarm)
{
    // Side B shares the output with side A in mode 100; without these two lines the header would
    // not be side A's 168 bytes alone.
    sideB.bAllocates = false;
    sideB.bStagesHeader = false;
    for (int nPrintMode : {0, 100}) {
        SCOPED_TRACE(nPrintMode);
        g_nPrintMode = nPrintMode;
        sideA.nWarmUps = sideB.nWarmUps = 0;
        sideA.nFeeds = sideB.nFeeds = 0;
        ASSERT_EQ(g_printOutput.BeginJob(), 0);
        g_printOutput.StepJob();
        // The start step itself begins the warming, once per side that takes part: side B is left
        // alone in the one-layer mode 0.
        EXPECT_EQ(sideA.nWarmUps, 1);
        EXPECT_EQ(sideB.nWarmUps, nPrintMode ? 1 : 0);
        EXPECT_EQ(HandOver().size(), 168u) << "the header goes out meanwhile";

        // In mode 100 the cold side is B while A is warm, which shows that one cold side holds
        // back both.
        CScriptedSide& cold = nPrintMode ? sideB : sideA;
        cold.bWarm = false;
        sideA.feeds = sideB.feeds = {Feed::Band};
        for (int nTick = 0; nTick < 3; ++nTick)
            g_printOutput.StepJob();
        // The wait must come before any feeder call: a call made too early would use up the
        // scripted band, and the step after the warm-up would find none.
        EXPECT_EQ(sideA.nFeeds + sideB.nFeeds, 0);
        EXPECT_EQ(g_printOutput.m_nState, kJobStateFeed);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);

        cold.bWarm = true;
        g_printOutput.StepJob();
        EXPECT_EQ(sideA.nFeeds, 1);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 1);
        HandOver();
        // The job is dropped here without its close, so that the next print mode begins from the
        // idle state.
        g_printOutput.m_nState = g_printOutput.m_nNextState = 0;
    }
}

TEST_F(JobStateMachine, EachPassModeFeedsWithItsOwnFeeder)
{
    // EnterJobState leaves out the start step, where side A would otherwise allocate the buffers.
    ASSERT_EQ(g_printOutput.AllocDataBuffers(kStagingBytes), 1);
    for (int nPassMode : {0, 1, 2}) {
        g_nPassMode = nPassMode;
        EnterJobState(kJobStateFeed);
        sideA.feeds = {Feed::Band};
        g_printOutput.StepJob();
        EXPECT_EQ(sideA.nLastMode, nPassMode);
        HandOver();
    }
}

TEST_F(JobStateMachine, AStartThatFailsSendsNothingAndReturnsTheScreensToIdle)
{
    struct Case {
        int nPrintMode;
        int nResultA;
        int nStartsB;
    };
    // Side B is scripted to fail in every case, but only the last one reaches it: when A fails, B
    // must not be started. In the last case A has already staged its 168-byte header.
    for (const Case c : {Case{0, -1, 0}, Case{100, -1, 0}, Case{200, 0, 1}}) {
        SCOPED_TRACE(c.nPrintMode);
        g_nPrintMode = c.nPrintMode;
        sideA.nStartResult = c.nResultA;
        sideB.nStartResult = -1;
        sideB.nStarts = 0;
        screens.calls.clear();
        ASSERT_EQ(g_printOutput.BeginJob(), 0);
        g_printOutput.StepJob();
        EXPECT_EQ(g_printOutput.m_nState, 0);
        EXPECT_EQ(g_printOutput.m_nNextState, 0);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
        EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u) << "side A's header of a failed two-layer start stays behind";
        EXPECT_EQ(sideB.nStarts, c.nStartsB);
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintStopped"}));
    }
    EXPECT_TRUE(messages.texts.empty()) << "the engines show their own messages";
}

TEST_F(JobStateMachine, AReadErrorStopsTheJobAndWhatTheStepStagedNeverGoesOut)
{
    struct Case {
        int nPrintMode;
        std::deque<Feed> feedsA;
        std::deque<Feed> feedsB;
        int nFeedsB;
        const char* pszMessage;
    };
    // The three rows put the error on a lone side, on side A and on side B. In the last one, side
    // A's 64-byte band is already staged when B fails, and the length of 0 expected below shows
    // that it was dropped.
    const Case cases[] = {
        {0, {Feed::NoBand, Feed::Error}, {}, 0, "RIP file error ! - Device Line()"},
        // Side A's error still lets side B run its calls; B's band is dropped.
        {100, {Feed::Error}, {Feed::NoBand, Feed::Band}, 2, "RIP file error ! - Device Line() - C1C2"},
        {200, {Feed::Band}, {Feed::Error}, 1, "RIP file error ! - Device Line() - C1C2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPrintMode);
        g_nPrintMode = c.nPrintMode;
        ASSERT_EQ(g_printOutput.AllocDataBuffers(kStagingBytes), 1);
        EnterJobState(kJobStateFeed);
        // Set so that the stop has something to clear; a request left standing would have the pump
        // send an old buffer again after the job has ended.
        g_printOutput.m_bResendRequest = 1;
        sideA.feeds = c.feedsA;
        sideB.feeds = c.feedsB;
        sideB.nFeeds = 0;
        messages.texts.clear();
        screens.calls.clear();
        g_printOutput.StepJob();
        EXPECT_EQ(sideB.nFeeds, c.nFeedsB);
        EXPECT_EQ(g_printOutput.m_nState, 0);
        EXPECT_EQ(g_printOutput.m_nNextState, 0);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
        EXPECT_EQ(g_printOutput.m_bStepDone, 0);
        EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
        EXPECT_EQ(g_printOutput.m_bResendRequest, 0);
        EXPECT_EQ(messages.texts, (std::vector<std::string>{c.pszMessage}));
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintStopped"}));
        EXPECT_EQ(window.saves.back(), 1);
    }
}

TEST_F(JobStateMachine, MemoryOrAThreadThatAStepCannotHaveEndsTheJobWithTheMemoryBox)
{
    struct Case {
        const char* name;
        bool bBeside; // the band is worked beside this thread
        bool bInStart;
        Feed feed;
    };
    const Case cases[] = {
        {"the start", false, true, Feed::Band},
        {"a band worked within the step", false, false, Feed::NoMemory},
        {"a band's thread or worker within the step", false, false, Feed::NoThread},
        {"a band worked beside", true, false, Feed::NoMemory},
        {"a band's thread or worker beside", true, false, Feed::NoThread},
    };
    // Not used by the failing cases, which end before the close. The full job at the end of the
    // test needs it, since its close checks the file.
    OpenReaderAtEnd(g_printTab.m_ripFileC1A, rtlgen::RtlEndMarker());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sideA.bStartRunsOutOfMemory = c.bInStart;
        sideA.feeds = {Feed::NoBand, c.feed};
        ASSERT_EQ(g_printOutput.BeginJob(), 0);
        // The argument is true when the band is to be worked within the step, false when it may
        // run beside. The first call is the start step, which either throws or stages the header.
        g_printOutput.StepJob(!c.bBeside);
        if (!c.bInStart) {
            HandOver();
            g_printOutput.m_bResendRequest = 1;
            g_printOutput.StepJob(!c.bBeside);
            // A band beside is taken up, and its exception met, by the next step.
            g_printOutput.StepJob();
        }
        EXPECT_EQ(g_printOutput.m_nState, 0);
        EXPECT_EQ(g_printOutput.m_nNextState, 0);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
        EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
        EXPECT_EQ(g_printOutput.m_bResendRequest, 0);
        // Exactly one box, although the cases worked within the step take one more step after the
        // job has ended: that step meets state 0 and must report nothing.
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"Memory Empty"}));
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintStopped"}));
        messages.texts.clear();
        screens.calls.clear();
    }

    // The next job, its bands worked beside on the same thread, runs to its end.
    sideA.bStartRunsOutOfMemory = false;
    sideA.feeds = {Feed::Band, Feed::Close};
    window.byPrintState = 1;
    ASSERT_EQ(g_printOutput.BeginJob(), 0);
    std::string stream;
    for (int nTick = 0; nTick < 200 && !(nTick > 0 && g_printOutput.m_nState == 0); ++nTick) {
        // Even ticks work a band within the step, odd ones beside it, so the job passes through
        // both ways. A band beside can need several ticks, hence the higher limit of 200.
        g_printOutput.StepJob(nTick % 2 == 0);
        if (g_printOutput.m_bPciDataFull)
            stream += HandOver();
    }
    EXPECT_EQ(stream.size(), 168u + 64 + 8);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"CJobTab::OnPrintEnd"}));
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(JobStateMachine, TheCloseChecksEachJobFileUnlessTheJobRunsByLength)
{
    const std::string good = rtlgen::RtlEndMarker();
    // The reader meets other bytes where the end commands should stand, which is what a file that
    // was not read to its end looks like.
    const std::string bad = "trailing bytes" + good;
    struct Case {
        int nPrintMode;
        int bLengthMode;
        std::string tailA, tailB;
        const char* pszMessage; // null: the job end is staged
        int nEndsA, nEndsB;
    };
    // The rows fix the order: check A, stage A's end, check B, stage B's end. A bad file A
    // therefore leaves both counts at 0, while a bad file B leaves A's at 1. With bLengthMode set,
    // bad files pass because nothing is checked.
    const Case cases[] = {
        {0, 0, good, good, nullptr, 1, 0},
        {0, 0, bad, good, "RIP file error ! - Device Close()", 0, 0},
        {0, 1, bad, good, nullptr, 1, 0},
        {100, 0, good, good, nullptr, 1, 1},
        {100, 0, bad, good, "RIP file error ! - Device Close(c1a)", 0, 0},
        // Side A's job end was staged already; it does not go out.
        {200, 0, good, bad, "RIP file error ! - Device Close(c1b)", 1, 0},
        {200, 1, bad, bad, nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nPrintMode) + (c.pszMessage ? c.pszMessage : " ok"));
        g_nPrintMode = c.nPrintMode;
        // Has to be set before EnterJobState, because BeginJob takes the job's settings from the
        // screens.
        g_printTab.m_bPrintByLength = c.bLengthMode;
        OpenReaderAtEnd(g_printTab.m_ripFileC1A, c.tailA);
        OpenReaderAtEnd(g_printTab.m_ripFileC1B, c.tailB);
        ASSERT_EQ(g_printOutput.AllocDataBuffers(kStagingBytes), 1);
        EnterJobState(kJobStateClose);
        sideA.nJobEnds = sideB.nJobEnds = 0;
        messages.texts.clear();
        g_printOutput.StepJob();
        EXPECT_EQ(sideA.nJobEnds, c.nEndsA);
        EXPECT_EQ(sideB.nJobEnds, c.nEndsB);
        if (c.pszMessage) {
            EXPECT_EQ(messages.texts, (std::vector<std::string>{c.pszMessage}));
            EXPECT_EQ(g_printOutput.m_nState, 0);
            EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
            EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
        } else {
            EXPECT_TRUE(messages.texts.empty());
            EXPECT_EQ(g_printOutput.m_bPciDataFull, 1);
            // Only the next state is looked at: the machine stays in the close until the pump has
            // taken the job end.
            EXPECT_EQ(g_printOutput.m_nNextState, kJobStateCopy);
        }
    }
}

TEST_F(JobStateMachine, TheCopyStepCountsOnlyAJobOfOneCopyAlong)
{
    for (int bMulti : {0, 1}) {
        g_printTab.m_bMultiBackCopy = bMulti;
        g_printTab.m_nCopyCount = 2;
        EnterJobState(kJobStateCopy);
        g_printOutput.StepJob();
        EXPECT_EQ(g_printOutput.m_nState, kJobStateFinish);
        // This step sends nothing, so no hand-over will follow to move the state on; it has to set
        // both states itself. The count goes from 2 to 3 for a single copy along and stays at 2
        // otherwise.
        EXPECT_EQ(g_printOutput.m_nNextState, kJobStateFinish);
        EXPECT_EQ(g_printTab.m_nCopyCount, bMulti ? 2 : 3);
    }
}

TEST_F(JobStateMachine, TheEndWaitsForTheControllerAndGoesToTheTabThatStartedTheJob)
{
    for (int bFromPrintTab : {0, 1}) {
        g_bPrintFromPrintTab = bFromPrintTab;
        screens.calls.clear();
        messages.texts.clear();
        EnterJobState(kJobStateWaitEnd);
        window.byPrintState = 0;
        // Several steps with the controller still busy must change nothing: neither the state nor
        // the screens.
        for (int i = 0; i < 3; ++i)
            g_printOutput.StepJob();
        EXPECT_EQ(g_printOutput.m_nState, kJobStateWaitEnd) << "no time limit";
        EXPECT_TRUE(screens.calls.empty());
        window.byPrintState = 1;
        g_printOutput.StepJob();
        EXPECT_EQ(g_printOutput.m_nState, 0);
        EXPECT_EQ(g_printOutput.m_nNextState, 0);
        // The print tab's job gets a message box from the machine; the job tab is only called.
        if (bFromPrintTab) {
            EXPECT_EQ(messages.texts, (std::vector<std::string>{"Printing was completed."}));
            EXPECT_EQ(screens.calls, (std::vector<std::string>{"CPrintTab::OnPrintEnd"}));
        } else {
            EXPECT_TRUE(messages.texts.empty());
            EXPECT_EQ(screens.calls, (std::vector<std::string>{"CJobTab::OnPrintEnd"}));
        }
    }
}

TEST_F(JobStateMachine, APatternIsSentAsOftenAsItsRepeatSays)
{
    // A repeat of 3 is one hand-over and two re-sends. A repeat of 0 still sends the pattern once,
    // but leaves the send count at 0.
    for (int nRepeat : {0, 1, 3}) {
        SCOPED_TRACE(nRepeat);
        ASSERT_EQ(g_printOutput.AllocDataBuffers(kStagingBytes), 1);
        g_calibrationTabPattern.m_nCalibPrintState = nRepeat;
        g_calibrationTabPattern.m_nCalibSendCount = 0;
        const BYTE pattern[16] = {1, 2, 3};
        g_printOutput.AppendBytes(pattern, sizeof pattern);
        g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStatePatternStart;
        g_printOutput.m_bNextAllowed = 0;
        g_printOutput.m_bResendRequest = 1;
        g_printOutput.StepJob();
        // The interface was opened again: the first send needs no NEXT, no re-send is pending.
        EXPECT_EQ(g_printOutput.m_bNextAllowed, 1);
        EXPECT_EQ(g_printOutput.m_bResendRequest, 0);
        // The first send goes through the normal hand-over and counts only when the whole pattern
        // of 16 bytes arrived.
        int nSends = HandOver().size() == sizeof pattern ? 1 : 0;
        // More ticks than any repeat here needs, so a re-send too many would show in the count.
        for (int nTick = 0; nTick < 10; ++nTick) {
            g_printOutput.StepJob();
            // The pump takes up each re-send of the last buffer.
            if (g_printOutput.m_bResendRequest) {
                g_printOutput.m_bResendRequest = 0;
                ++nSends;
            }
        }
        EXPECT_EQ(nSends, std::max(nRepeat, 1));
        EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternSent);
        EXPECT_EQ(g_calibrationTabPattern.m_nCalibSendCount, nRepeat);
    }
}

TEST_F(JobStateMachine, APatternStateWithNothingStagedWaits)
{
    for (int nState : {kJobStatePatternStart, kJobStatePatternEnd}) {
        ASSERT_EQ(g_printOutput.AllocDataBuffers(kStagingBytes), 1);
        g_printOutput.m_nState = g_printOutput.m_nNextState = nState;
        g_printOutput.StepJob();
        EXPECT_EQ(g_printOutput.m_nState, nState);
        // The state stays while the next one becomes 0, and without a full buffer no hand-over
        // carries that 0 into m_nState.
        EXPECT_EQ(g_printOutput.m_nNextState, 0);
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
    }
}

TEST_F(JobStateMachine, ThePatternEndSendsTheStagedJobEndAndRests)
{
    ASSERT_EQ(g_printOutput.AllocDataBuffers(kStagingBytes), 1);
    const BYTE end[8] = {' ', 0x1B, '&', 'C', ' ', 0x1B, '&', 'E'};
    g_printOutput.AppendBytes(end, sizeof end);
    g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStatePatternEnd;
    g_printOutput.StepJob();
    EXPECT_EQ(HandOver(), std::string(reinterpret_cast<const char*>(end), sizeof end));
    EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternSent);
    // One more step proves the rest: the job end must not be staged a second time.
    g_printOutput.StepJob();
    EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternSent);
    EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
}

TEST_F(JobStateMachine, DataThatDoesNotFitTheStagingBufferStopsTheJob)
{
    sideA.feeds = {Feed::Overflow};
    ASSERT_EQ(g_printOutput.BeginJob(), 0);
    // The start step, whose header has to be handed over before the feed step can run into the
    // overflow.
    g_printOutput.StepJob();
    HandOver();
    g_printOutput.StepJob();
    EXPECT_EQ(g_printOutput.m_nState, 0);
    EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
    EXPECT_EQ(g_printOutput.m_nPciDataLen, 0u);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("does not fit the staging buffer"), std::string::npos);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintStopped"}));
    // A pattern built past its buffer is not sent either.
    ASSERT_EQ(g_printOutput.AllocDataBuffers(16), 1);
    const BYTE big[20] = {};
    g_printOutput.AppendBytes(big, 8);
    // 8 bytes fit into the 16, 20 more do not. The 8 are a valid beginning, so the step below must
    // refuse the pattern because of the failed append and not for want of data.
    EXPECT_EQ(g_printOutput.AppendBytes(big, sizeof big), -1);
    g_printOutput.m_nState = kJobStatePatternStart;
    g_printOutput.StepJob();
    EXPECT_EQ(g_printOutput.m_nState, 0);
    EXPECT_EQ(g_printOutput.m_bPciDataFull, 0);
}

TEST_F(JobStateMachine, ACancelFromAnyStateLeavesTheMachineIdleAndReadyForTheNextJob)
{
    for (int nState : {kJobStateStart, kJobStateFeed, kJobStateClose, kJobStateWaitEnd, kJobStatePatternRepeat}) {
        SCOPED_TRACE(nState);
        ASSERT_EQ(g_printOutput.AllocDataBuffers(kStagingBytes), 1);
        const BYTE staged[64] = {};
        g_printOutput.AppendBytes(staged, sizeof staged);
        // A full buffer, a finished step and a pending re-send at once: the most a cancel can find
        // waiting to go out.
        g_printOutput.m_bPciDataFull = 1;
        g_printOutput.m_bStepDone = 1;
        g_printOutput.m_nState = g_printOutput.m_nNextState = nState;
        g_printOutput.m_bNextAllowed = 0;
        g_printOutput.m_bResendRequest = 1;
        screens.calls.clear();
        window.messageDlgs.clear();
        EXPECT_EQ(g_printOutput.CancelJob(), 0);
        ExpectCancelled();
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"SetJobEndTime", "OnPrintCancelled"}));
        // Has to be fatal: the reference below would point into an empty list if no dialog had
        // been shown.
        ASSERT_EQ(window.messageDlgs.size(), 1u);
        const auto& dlg = window.messageDlgs[0];
        EXPECT_EQ(dlg.text, "\r\n\r\nPrinting was cancelled.");
        EXPECT_EQ(dlg.ok, "OK");
        EXPECT_EQ(dlg.cancel, "Cancel");
        EXPECT_TRUE(dlg.bOk);
        // The dialog only informs, so Cancel has its caption but is not enabled.
        EXPECT_FALSE(dlg.bCancel);
        EXPECT_EQ(window.saves.back(), 1);
        g_printOutput.StepJob();
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 0) << "state 0 stages nothing";
    }
}

} // namespace
