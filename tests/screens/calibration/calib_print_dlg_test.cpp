// The calibration print dialog against the simulated controller: a pattern from the first
// step to OK, pause and resume in the set-up and the print step (by the operator and by the
// controller), the stop answered Yes and No, an alarm while paused, the link lost, failed
// writes, the refused readiness check, and the feed compensation pattern's 178 sends closed
// by one job end. Pictures of each phase in English and Korean.

#include "calib_test_fixture.h"

#include "print/engine/dma_send_thread.h"
#include "screens/calibration/calib_print_dlg.h"
#include "link/register_map.h"
#include "link/async_gui_socket.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"
#include "support/dialog_text.h"

namespace {

using namespace calibtest;
namespace pt = platform::test;
using helmo_test::Text;

// Bit 2 of the error word, value 4. The alarm test sets it alone, so one alarm bit must be enough
// to end a paused print.
constexpr ULONGLONG kCoverOpenBit = 1ULL << 2;

// The builders find no memory: nothing is staged and the print goes on without it.
class CNoMemoryCalibPrintDlg : public CCalibPrintDlg {
protected:
    // The requested size is ignored, so each request made through this hook fails. The dialog must
    // then cancel with the pCalData message and send no pattern start.
    BYTE* AllocPatternBuffer(DWORD) override { return nullptr; }
};

// Helpers that drive a live dialog by its step number. In these tests 10 is seen during the
// set-up, 20 while the print is polled and 100 while paused. m_nResumeStep holds where a resume
// continues: 1 after a pause in the set-up, 20 after one in the print step.
class CalibPrintDlgTest : public CalibTest {
protected:
    // Returns false when the step is not seen within nMs. Callers assert on it, because a click or
    // a status change made in the wrong step would test a different path.
    static bool WaitStep(CCalibPrintDlg& dlg, int nStep, int nMs = 5000)
    {
        return RunUntil([&] { return dlg.m_nStep == nStep; }, nMs);
    }
    // True once the dialog has asked to end; its result code is checked after Run returns.
    static bool WaitEnd(CDialog& dlg, int nMs = 10000)
    {
        return RunUntil([&] { return platform::test::EndRequested(dlg); }, nMs);
    }
    // The control pointer is not checked, so nID must belong to the dialog and the dialog's window
    // must exist.
    static bool Enabled(CWnd& dlg, UINT nID) { return dlg.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }
    // The pattern start is printed only after nMs.
    void SlowPattern(int nMs)
    {
        // The delay holds the dialog in step 20, which gives a test time to click, change the
        // status or add a fault before the controller has finished the pattern.
        Machine([nMs](CSimMachine& m) { m.SetActionDelay(REG_CALIB_PATTERN_START, nMs); });
    }
    // The seven writes before the pattern start, in order: three of the set-up, then the four of
    // the head tables. The split matters because a pause in the set-up repeats the last four
    // alone.
    std::vector<Request> SetUpWrites()
    {
        return {{W, REG_PRINT_FREQUENCY},    {W, REG_JOB_DATA_TYPE},      {W, REG_CALIB_PRINT_PARAMS},
                {W, REG_PRINT_HEAD_TABLE_A}, {W, REG_PRINT_HEAD_TABLE_B}, {W, REG_PRINT_HEAD_TABLE_C},
                {W, REG_LINEAR_FEED_COMPEN}};
    }
    // The tail of SetUpWrites. The two lists must be changed together, or the pause test expects
    // another order than the undisturbed run.
    static std::vector<Request> HeadTableWrites()
    {
        return {{W, REG_PRINT_HEAD_TABLE_A},
                {W, REG_PRINT_HEAD_TABLE_B},
                {W, REG_PRINT_HEAD_TABLE_C},
                {W, REG_LINEAR_FEED_COMPEN}};
    }
    // Appends the parts in the order given, so an expected trace reads like the run: SetUpWrites
    // joined with one pattern start gives eight requests.
    static std::vector<Request> Join(std::initializer_list<std::vector<Request>> parts)
    {
        std::vector<Request> out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

TEST_F(CalibPrintDlgTest, APatternRunsFromItsFirstStepToOk)
{
    SlowPattern(1000);
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        // The request log is emptied for each language; otherwise the second pass would be
        // compared against the writes of both runs.
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        CCalibPrintDlg dlg;
        dlg.m_strPatternName = "Nozzle Test";
        dlg.m_nPattern = 22;
        // Two nonzero bytes show how much of the parameter is sent: 0x1234 goes out as 0x34 in
        // byte 1 of the start, and 0x12 does not appear.
        dlg.m_nPatternParam = 0x1234;
        const INT_PTR nResult = Run(dlg, [&](CDialog&) {
            EXPECT_EQ(Text(dlg, IDC_WAIT_STATUS), nLanguage ? "대기... (Nozzle Test)" : "Wait... (Nozzle Test)");
            EXPECT_FALSE(Enabled(dlg, IDCANCEL)) << "no Cancel before the set-up is sent";
            EXPECT_FALSE(Enabled(dlg, IDC_CALIB_PRINT_PAUSE));
            CString strTitle;
            dlg.GetWindowText(strTitle);
            EXPECT_EQ(strTitle, "Nozzle Test");
            Picture(dlg, "calib_print_setup");
            // A failed ASSERT inside the lambda returns from the lambda alone, so the checks after
            // Run still execute.
            ASSERT_TRUE(WaitStep(dlg, 20));
            EXPECT_TRUE(Enabled(dlg, IDCANCEL));
            EXPECT_TRUE(Enabled(dlg, IDC_CALIB_PRINT_PAUSE));
            Picture(dlg, "calib_print_printing");
            // A repeated pattern shows the controller's count.
            g_calibrationTabPattern.m_nCalibPrintState = 178;
            host.status.m_nPrintPhase = 77;
            EXPECT_TRUE(RunUntil([&] { return Text(dlg, IDC_CALIB_PRINT_COUNT) == "77"; }));
            Picture(dlg, "calib_print_repeat");
            // The repeat state and the count go back to 0, so the pattern finishes as a plain one
            // and the next language starts without a repeat.
            g_calibrationTabPattern.m_nCalibPrintState = 0;
            host.status.m_nPrintPhase = 0;
            EXPECT_TRUE(WaitEnd(dlg));
        });
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(WritesTrace(), Join({SetUpWrites(), {{W, REG_CALIB_PATTERN_START}}}));
        EXPECT_EQ(Written(REG_CALIB_PATTERN_START), (std::vector<Bytes>{{22, 0x34, 0, 0}}));
        EXPECT_TRUE(boxes.texts.empty());
    }
}

// What the opener sets and what must reach the controller. The start holds all four bytes: the
// pattern in byte 0 and its parameter in byte 1.
struct StartCase {
    int nPattern;
    int nPassMode;
    Bytes start;
    BYTE byFeedOn; // byte 0 of the linear feed compensation: the feed flag of the head tables
};

// GoogleTest finds this overload by argument-dependent lookup and prints it for a failing case
// instead of the struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << "pattern " << c.nPattern;
}

// WithParamInterface adds GetParam to a fixture that already is a test; TestWithParam would bring
// in a second testing::Test base.
class PatternStartTest : public CalibPrintDlgTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PatternStartTest, TheStartCarriesThePatternAndItsParameter)
{
    const StartCase& c = GetParam();
    SlowPattern(300);
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = "P";
    dlg.m_nPattern = c.nPattern;
    dlg.m_nPassMode = c.nPassMode;
    EXPECT_EQ(Run(dlg, [&](CDialog&) { EXPECT_TRUE(WaitEnd(dlg, 60000)); }), IDOK);
    EXPECT_EQ(Written(REG_CALIB_PATTERN_START), std::vector<Bytes>{c.start});
    // The count is asserted first because the next check indexes the first write and its first
    // byte.
    ASSERT_EQ(Written(REG_LINEAR_FEED_COMPEN).size(), 1u);
    EXPECT_EQ(Written(REG_LINEAR_FEED_COMPEN)[0][0], c.byFeedOn);
    EXPECT_EQ(Written(REG_PRINT_HEAD_TABLE_C)[0], Bytes(16, 0)) << "the feed values are 0 here either way";
    EXPECT_TRUE(boxes.texts.empty());
}

// Pattern 2 sends its pass mode, 22, as the parameter, while 18 and 19 have pass mode 1 and send
// 0. The feed flag is 1 for 2 and 19 but 0 for 18, so it does not follow from the parameter.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternStartTest,
                         ::testing::Values(StartCase{2, 22, {2, 22, 0, 0}, 1}, StartCase{18, 1, {18, 0, 0, 0}, 0},
                                           StartCase{19, 1, {19, 0, 0, 0}, 1}));

TEST_F(CalibPrintDlgTest, APatternThatWasNotBuiltIsNotStartedAndEndsWithCancelAndItsMessage)
{
    struct Case {
        const char* what;
        int nPattern;
        int nPassMode;
        int nColor;
        bool bNoMemory;
        const char* message;
    };
    // Each of the first five rows denies the builder one thing it needs: memory, a feed mode, a
    // pass count or a usable colour. The last names a pattern without a layout.
    const Case cases[] = {
        {"no memory", 7, 0, 0, true, "Memory Allocation Error ! (pCalData)"},
        {"no feed mode", 2, 0, 0, false, "Feed adjustment pattern: no feed mode is set."},
        {"no pass count", 19, 0, 0, false, "Feed compensation pattern: no pass count is set."},
        {"a colour outside the heads", 15, 0, 8, false, "Bidirectional pattern: no colour is set."},
        {"a horizontal colour outside the heads", 23, 0, 8, false, "Horizontal pattern: no colour is set."},
        {"pattern 25", 25, 0, 0, false, "Pattern 25 has no layout."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        boxes.texts.clear();
        // Both state fields start idle, so the check at the end of the pass can show that the
        // failed build did not reach the print engine.
        g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStateIdle;
        CNoMemoryCalibPrintDlg noMemory;
        CCalibPrintDlg plain;
        // The reference is to the base class, but AllocPatternBuffer is virtual, so the override
        // that returns no memory still takes effect.
        CCalibPrintDlg& dlg = c.bNoMemory ? noMemory : plain;
        dlg.m_strPatternName = "P";
        dlg.m_nPattern = c.nPattern;
        dlg.m_nPassMode = c.nPassMode;
        // Pattern 15 takes its colour from the first field and 23 from the second; one value in
        // both serves either row.
        dlg.m_nBidirColor = dlg.m_nHoriColor = c.nColor;
        EXPECT_EQ(Run(dlg, [&](CDialog&) { EXPECT_TRUE(WaitEnd(dlg)); }), IDCANCEL);
        EXPECT_EQ(boxes.texts, std::vector<CString>{c.message});
        EXPECT_EQ(Requests(W, REG_CALIB_PATTERN_START), 0) << "nothing is started";
        EXPECT_EQ(Requests(R, REG_PRINT_STATE), 0);
        EXPECT_EQ(g_printOutput.m_nState, kJobStateIdle) << "nothing was handed over";
    }
}

// The pause takes effect after the head tables have gone out once and before the start. The resume
// returns to step 1, which repeats the tables but not the frequencies, the data type or the print
// parameters.
TEST_F(CalibPrintDlgTest, APauseInTheSetUpSendsTheHeadTablesAgainBeforeThePatternStarts)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        screens.pauseWaits.clear();
        // Set beforehand as if a print were paused. It must still be 1 while the dialog waits in
        // step 100 and 0 after the resume, which a flag starting at 0 could not show.
        screens.print.m_bPrintPaused = 1;
        CCalibPrintDlg dlg;
        dlg.m_strPatternName = "Horizontal";
        dlg.m_nPattern = 16;
        const INT_PTR nResult = Run(dlg, [&](CDialog&) {
            // Both conditions are needed: being in step 10 does not by itself mean that the button
            // can be clicked.
            ASSERT_TRUE(RunUntil([&] { return dlg.m_nStep == 10 && Enabled(dlg, IDC_CALIB_PRINT_PAUSE); }));
            // Called before the click, so the wait finds its answer ready. Each pause, resume and
            // confirmed cancel in these tests gets its own call.
            LetRun(); // the pause wait
            platform::test::Click(dlg, IDC_CALIB_PRINT_PAUSE);
            // The caption changes with the click, but the button stays disabled until step 100, so
            // a second click cannot ask for a resume before the pause has taken effect.
            EXPECT_EQ(Text(dlg, IDC_CALIB_PRINT_PAUSE), g_strResume[nLanguage]);
            EXPECT_FALSE(Enabled(dlg, IDC_CALIB_PRINT_PAUSE));
            ASSERT_TRUE(WaitStep(dlg, 100));
            EXPECT_EQ(dlg.m_nResumeStep, 1);
            EXPECT_TRUE(Enabled(dlg, IDC_CALIB_PRINT_PAUSE));
            Picture(dlg, "calib_print_paused");
            EXPECT_EQ(screens.print.m_bPrintPaused, 1) << "not resumed yet";
            LetRun(); // the resume wait
            platform::test::Click(dlg, IDC_CALIB_PRINT_PAUSE);
            EXPECT_TRUE(WaitEnd(dlg));
        });
        EXPECT_EQ(nResult, IDOK);
        // Seven set-up writes, the pause, the resume, four head table writes again and the start
        // make 14. The start appears once and last, since nothing was printing when the pause
        // came.
        EXPECT_EQ(WritesTrace(), Join({SetUpWrites(),
                                       {{W, REG_PRINT_PAUSE}, {W, REG_PRINT_RESUME}},
                                       HeadTableWrites(),
                                       {{W, REG_CALIB_PATTERN_START}}}));
        // The pause wait is recorded as 1 and the resume wait as 2.
        EXPECT_EQ(screens.pauseWaits, (std::vector<int>{1, 2}));
        EXPECT_EQ(screens.print.m_bPrintPaused, 0) << "a confirmed resume lets the print tick send again";
    }
}

TEST_F(CalibPrintDlgTest, APauseInThePrintStepResumesPollingByTheOperatorOrTheController)
{
    for (const bool bController : {false, true}) {
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        screens.pauseWaits.clear();
        SlowPattern(1500);
        CCalibPrintDlg dlg;
        dlg.m_strPatternName = "Bidirectional";
        dlg.m_nPattern = 0;
        const INT_PTR nResult = Run(dlg, [&](CDialog&) {
            ASSERT_TRUE(WaitStep(dlg, 20));
            LetRun();
            // The controller asks through its status bit, the operator through the button. From
            // step 100 on, both passes expect the same behaviour.
            if (bController)
                host.status.m_bCtrlStatusBit0 = 1;
            else
                platform::test::Click(dlg, IDC_CALIB_PRINT_PAUSE);
            ASSERT_TRUE(WaitStep(dlg, 100));
            // The request is withdrawn before the resume, so that the continued polling does not
            // meet the same pause request again.
            host.status.m_bCtrlStatusBit0 = 0;
            EXPECT_EQ(Text(dlg, IDC_CALIB_PRINT_PAUSE), "Resume");
            EXPECT_TRUE(Enabled(dlg, IDC_CALIB_PRINT_PAUSE));
            EXPECT_EQ(dlg.m_nResumeStep, 20);
            LetRun();
            platform::test::Click(dlg, IDC_CALIB_PRINT_PAUSE);
            ASSERT_TRUE(WaitStep(dlg, 20));
            EXPECT_EQ(Text(dlg, IDC_CALIB_PRINT_PAUSE), "Pause");
            EXPECT_TRUE(WaitEnd(dlg));
        });
        EXPECT_EQ(nResult, IDOK) << (bController ? "controller" : "operator");
        // Resuming at step 20 goes on with the poll. A second start here would mean that the
        // pattern is printed twice.
        EXPECT_EQ(Requests(W, REG_CALIB_PATTERN_START), 1);
        EXPECT_EQ(Requests(W, REG_PRINT_HEAD_TABLE_A), 1) << "the poll goes on without a new set-up";
        EXPECT_EQ(screens.pauseWaits, (std::vector<int>{1, 2}));
    }
}

TEST_F(CalibPrintDlgTest, CancelAskedAndDeclinedGoesOnAndConfirmedAbortsThePrint)
{
    for (const bool bConfirm : {false, true}) {
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        SlowPattern(1200);
        g_calibrationTabPattern.m_nCalibPrintState = 0;
        // A confirmed cancel sets this global, so it is cleared before the pass and again after
        // the checks; left at 1 it would carry over into later tests.
        g_bDmaThreadStop = 0;
        CCalibPrintDlg dlg;
        dlg.m_strPatternName = "Level";
        dlg.m_nPattern = 17;
        const INT_PTR nResult = Run(dlg, [&](CDialog&) {
            ASSERT_TRUE(WaitStep(dlg, 20));
            // The answer is queued before the click because the question is modal and opens from
            // the dialog's own step.
            platform::test::AnswerNextModal(bConfirm ? IDOK : IDCANCEL); // "Printing Cancel ?"
            if (bConfirm)
                LetRun(); // the cancel wait
            platform::test::Click(dlg, IDCANCEL);
            EXPECT_FALSE(Enabled(dlg, IDCANCEL));
            EXPECT_FALSE(platform::test::EndRequested(dlg)) << "Cancel only asks at the next step";
            if (!bConfirm) {
                // After a No, three signs show that the print goes on: Cancel is enabled again,
                // the request flag is cleared and the step is still 20.
                ASSERT_TRUE(RunUntil([&] { return Enabled(dlg, IDCANCEL); }));
                EXPECT_EQ(screens.calibration.m_bCalibCancelReq, 0);
                EXPECT_EQ(dlg.m_nStep, 20);
            }
            EXPECT_TRUE(WaitEnd(dlg));
        });
        EXPECT_EQ(nResult, bConfirm ? IDCANCEL : IDOK);
        // A confirmed stop writes a single abort, 1 1 0 0. A declined one writes none, so the
        // expected list is empty.
        const std::vector<Bytes> abort = bConfirm ? std::vector<Bytes>{{1, 1, 0, 0}} : std::vector<Bytes>{};
        EXPECT_EQ(Written(REG_PRINT_ABORT), abort);
        EXPECT_EQ(Requests(W, REG_PRINT_PAUSE), bConfirm ? 1 : 0) << "paused before the abort";
        EXPECT_EQ(g_bDmaThreadStop.load(), bConfirm ? 1 : 0) << "the sender is stopped before the abort";
        g_bDmaThreadStop = 0;
    }
}

TEST_F(CalibPrintDlgTest, AnAlarmWhilePausedEndsThePrintWithoutAResume)
{
    SlowPattern(1500);
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = "Prime";
    dlg.m_nPattern = 0;
    const INT_PTR nResult = Run(dlg, [&](CDialog&) {
        ASSERT_TRUE(WaitStep(dlg, 20));
        LetRun();
        platform::test::Click(dlg, IDC_CALIB_PRINT_PAUSE);
        ASSERT_TRUE(WaitStep(dlg, 100));
        // The alarm arrives in step 100, so the paused step has to watch the error word too;
        // otherwise the dialog would go on waiting for a resume click.
        host.status.m_ErrorWord = kCoverOpenBit;
        EXPECT_TRUE(WaitEnd(dlg, 1000));
    });
    host.status.m_ErrorWord = 0;
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(Requests(W, REG_PRINT_RESUME), 0);
    EXPECT_TRUE(boxes.texts.empty()) << "an alarm ends it without a message";
}

TEST_F(CalibPrintDlgTest, ALostLinkEndsThePrint)
{
    SlowPattern(3000);
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = "Prime";
    const INT_PTR nResult = Run(dlg, [&](CDialog&) {
        ASSERT_TRUE(WaitStep(dlg, 20));
        // Added only after step 20 is reached, so the set-up passes undisturbed and the connection
        // closes on a poll of the print state.
        AddFault({SimReplyFault::CloseConnection, WORD{REG_PRINT_STATE}, R, 1});
        EXPECT_TRUE(WaitEnd(dlg));
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(g_guiSocket.m_bConnected, 0);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CalibPrintDlgTest, AFailedWriteOfTheSetUpTheTablesOrTheStartEndsThePrintWithItsMessage)
{
    // One register from each stage: the set-up, the head tables and the start. A failure in any of
    // the three gives the same message and no polling.
    for (const WORD wFailing : {REG_PRINT_FREQUENCY, REG_PRINT_HEAD_TABLE_B, REG_CALIB_PATTERN_START}) {
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        boxes.texts.clear();
        AddFault({SimReplyFault::NoReply, wFailing, W, kOneTransaction});
        CCalibPrintDlg dlg;
        dlg.m_strPatternName = "Prime";
        dlg.m_nPattern = 16;
        EXPECT_EQ(Run(dlg, [&](CDialog&) { EXPECT_TRUE(WaitEnd(dlg, 20000)); }), IDCANCEL) << std::hex << wFailing;
        EXPECT_EQ(boxes.texts, std::vector<CString>{"Please retry Printing."}) << std::hex << wFailing;
        EXPECT_EQ(Requests(R, REG_PRINT_STATE), 0) << "never polled";
        // When the start itself fails, its request is still logged, so its absence can be expected
        // only for the two earlier registers.
        if (wFailing != REG_CALIB_PATTERN_START) {
            EXPECT_EQ(Requests(W, REG_CALIB_PATTERN_START), 0);
        }
    }
}

TEST_F(CalibPrintDlgTest, ARefusedReadinessCheckEndsItBeforeAnyWrite)
{
    host.status.m_bHeadUp = 1;
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = "Prime";
    // No script is passed, so the dialog has to end by itself. The empty trace then shows that the
    // check comes before the first write.
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"The Head Up state."});
    EXPECT_TRUE(WritesTrace().empty());
}

TEST_F(CalibPrintDlgTest, OpenedWhileAnotherPrintRunsItWritesAndFreesNothing)
{
    // The paused print tab job's data waits in the staging buffers.
    ASSERT_EQ(g_printOutput.AllocDataBuffers(4096), 1);
    // Eight bytes stand for the waiting job. The staged length must still be 8 after the refusal,
    // which it would not be if the dialog had freed the buffers or appended to them.
    const BYTE kStaged[8] = {'s', 't', 'a', 'g', 'e', 'd', '!', '!'};
    ASSERT_EQ(g_printOutput.AppendBytes(kStaged, sizeof kStaged), 0);
    g_printOutput.m_nState = g_printOutput.m_nNextState = kJobStateIdle;
    screens.print.m_bPrintRunning = 1;
    screens.print.m_bPrintPaused = 1;
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = "Bidirectional";
    dlg.m_nPattern = 7;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Another print is running."});
    EXPECT_TRUE(WritesTrace().empty());
    EXPECT_EQ(g_printOutput.m_nPciDataLen, sizeof kStaged) << "the paused job's data stays";
    EXPECT_EQ(g_printOutput.m_nState, kJobStateIdle);

    // The test print's own progress dialog follows the print tab's job: not refused.
    boxes.texts.clear();
    CCalibPrintDlg progress;
    progress.m_strPatternName = "Color Bar";
    progress.m_nPattern = 0;
    // This flag makes the difference: the running and paused flags are still set, yet the dialog
    // is not refused and runs to IDOK.
    progress.m_bReadyChecked = 1;
    EXPECT_EQ(Run(progress, [&](CDialog&) { EXPECT_TRUE(WaitEnd(progress)); }), IDOK);
    EXPECT_TRUE(boxes.texts.empty());
    // The print flags are cleared and the buffers allocated above are freed, so later tests do not
    // find a running job.
    screens.print = {};
    g_printOutput.FreeDataBuffers();
}

TEST_F(CalibPrintDlgTest, TheDialogChecksTheMachineAgainAfterTheOpenersCheck)
{
    // The cover opened after the opener's check passed.
    screens.ship.m_nSafetySensor = 1;
    host.status.m_bCoverOpen = 1;
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = "Prime";
    dlg.m_nPattern = 16;
    // The flag spares the dialog the refusal for a running print and the winder question, but not
    // the machine checks: the open cover still refuses.
    dlg.m_bReadyChecked = 1;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Cover Opened."});
    EXPECT_TRUE(WritesTrace().empty());
    host.status.m_bCoverOpen = 0;
}

TEST_F(CalibPrintDlgTest, AWinderQuestionTheOpenerAskedIsNotAskedAgainAndOtherwiseTheDialogAsks)
{
    // Answered in the opener's check: not asked again. Opened without that check, the dialog
    // asks it itself (here answered No).
    host.status.m_bWinderManual = 1;
    // Taking the list empties it, so the check after the run sees only the dialogs opened from
    // here on.
    pt::TakeOpenedModals();
    boxes.texts.clear();
    CCalibPrintDlg checked;
    checked.m_strPatternName = "Prime";
    checked.m_nPattern = 16;
    checked.m_bReadyChecked = 1;
    EXPECT_EQ(Run(checked, [&](CDialog&) { EXPECT_TRUE(WaitEnd(checked)); }), IDOK);
    EXPECT_EQ(pt::TakeOpenedModals(), std::vector<UINT>{IDD_CALIB_PRINT_DLG}) << "nothing asked";
    EXPECT_EQ(boxes.texts, std::vector<CString>{});

    Machine([](CSimMachine& m) { m.ClearRequests(); });
    pt::AnswerNextModal(IDCANCEL);
    CCalibPrintDlg unchecked;
    unchecked.m_strPatternName = "Prime";
    unchecked.m_nPattern = 16;
    EXPECT_EQ(unchecked.DoModal(), IDCANCEL);
    // The question is the sole entry: it is asked before the print dialog's own window opens, and
    // No makes DoModal return without opening it.
    EXPECT_EQ(pt::TakeOpenedModals(), std::vector<UINT>{IDD_MESSAGE_DLG});
    EXPECT_TRUE(WritesTrace().empty());
    host.status.m_bWinderManual = 0;
}

TEST_F(CalibPrintDlgTest, TheBuilderIsGivenTheOpenersColourTheInkTheDropSizeAndTheFeedMode)
{
    struct Case {
        int nPattern;
        int nPassMode;
        int nFeedMode;
        int nBidirColor;
        int nHoriColor;
        int nColorSeen;
    };
    screens.ship.m_nKindOfInk = 1;
    screens.ship.m_strPrinterSerialNo = "SN-7362";
    screens.calibration.m_nCalibDropSize = 2;
    // Pattern 15 must see the bidirectional colour 5 and 23 the horizontal colour 6. Pattern 2 has
    // no colour, -1, but feed mode 3. The distinct numbers would expose a mix-up of the fields.
    for (const Case& c : {Case{15, 0, -1, 5, 0, 5}, Case{23, 0, -1, 0, 6, 6}, Case{2, 24, 3, 0, 0, -1}}) {
        SCOPED_TRACE(c.nPattern);
        CCalibPrintDlg dlg;
        dlg.m_strPatternName = "P";
        dlg.m_nPattern = c.nPattern;
        dlg.m_nPassMode = c.nPassMode;
        dlg.m_nFeedMode = c.nFeedMode;
        dlg.m_nBidirColor = c.nBidirColor;
        dlg.m_nHoriColor = c.nHoriColor;
        int nCycles = 0;
        // Counts the raster cycles handed out by the builder. The counter is captured by
        // reference, so it has to outlive Run, and it is read only afterwards.
        dlg.SetRasterCapture([&](int, BYTE* const(&)[kHeadCount], DWORD) { ++nCycles; });
        EXPECT_EQ(Run(dlg, [&](CDialog&) { EXPECT_TRUE(WaitEnd(dlg, 60000)); }), IDOK);
        EXPECT_GT(nCycles, 0) << "built";
        EXPECT_EQ(dlg.m_nColor, c.nColorSeen);
        EXPECT_EQ(dlg.m_nKindOfInk, 1);
        EXPECT_EQ(dlg.m_nCalibDropSize, 2);
        EXPECT_EQ(dlg.m_nFeedDpiMode, c.nFeedMode);
        EXPECT_TRUE(boxes.texts.empty());
    }
}

// The repeats are over when the controller has printed 178, not when the engine has sent 178. The
// test moves the two counts separately to tell these moments apart.
TEST_F(CalibPrintDlgTest, TheFeedCompensationPatternEndsItsRepeatsWithOneJobEnd)
{
    SlowPattern(4000);
    CCalibPrintDlg dlg;
    dlg.m_strPatternName = "Feed Apply";
    dlg.m_nPattern = 19;
    dlg.m_nPassMode = 2;
    CMachineStatus& m = host.status;
    m.m_nPrintPhase = 0;
    const INT_PTR nResult = Run(dlg, [&](CDialog&) {
        ASSERT_TRUE(WaitStep(dlg, 20, 60000));
        ASSERT_EQ(g_calibrationTabPattern.m_nCalibPrintState, 178);
        EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternStart);

        // The engine has sent it 178 times, the controller printed 100: no job end yet.
        g_calibrationTabPattern.m_nCalibSendCount = 178;
        m.m_nPrintPhase = 100;
        ASSERT_TRUE(RunUntil([&] { return Text(dlg, IDC_CALIB_PRINT_COUNT) == "100"; }));
        EXPECT_EQ(g_calibrationTabPattern.m_nCalibPrintState, 178);

        // With the printed count at 178 as well, the dialog stages the job end, clears the repeat
        // state and puts the engine into its pattern end state.
        m.m_nPrintPhase = 178;
        ASSERT_TRUE(RunUntil([&] { return g_calibrationTabPattern.m_nCalibPrintState == 0; }));
        EXPECT_EQ(g_printOutput.m_nState, kJobStatePatternEnd);
        EXPECT_EQ(g_printOutput.m_nPciDataLen, 8u) << "only the job end is staged";
        EXPECT_EQ(Text(dlg, IDC_CALIB_PRINT_COUNT), "178");
        // A second job end would put the engine back into its job-end state.
        g_printOutput.m_nState = kJobStateIdle;
        // The dialog runs on for 400 ms with both counts still at 178. A repeated job end would
        // overwrite the idle state set just above.
        helmo_test::RunFor(400);
        EXPECT_EQ(g_printOutput.m_nState, kJobStateIdle) << "the job end is appended once";
        EXPECT_TRUE(WaitEnd(dlg, 10000));
    });
    EXPECT_EQ(nResult, IDOK);
    m.m_nPrintPhase = 0;
    EXPECT_EQ(Written(REG_CALIB_PATTERN_START), (std::vector<Bytes>{{19, 0, 0, 0}}));
}

} // namespace

namespace {

using namespace calibtest;

class PrintWidthTest : public CalibTest {};

TEST_F(PrintWidthTest, TheWidthCheckRefusesAPrintWiderThanTheMachine)
{
    screens.limits.m_dMaxPrintWidth = 1851.0;
    // The margin is in tenths of a millimetre: 17000 is 1700.0 mm. With an image of 151 the sum is
    // 1851, equal to the limit and accepted; with 152 it is 1852 and refused.
    screens.adjustment.m_nRightMarginApplied = 17000;
    CCalibPrintDlg dlg;
    dlg.m_nPattern = 9;
    for (const auto& [nImageWidth, nExpected] : {std::pair{151, 0}, std::pair{152, -1}}) {
        boxes.texts.clear();
        // Places the image width where the dialog reads it, low byte first: 152 becomes 98 00 00
        // 00. The init-capture copies the structured binding, which a lambda cannot capture
        // directly before C++20.
        Machine([w = nImageWidth](CSimMachine& m) {
            m.Registers().Write(REG_MEDIA_LENGTH_REMAIN, {BYTE(w), BYTE(w >> 8), 0, 0});
        });
        EXPECT_EQ(dlg.CheckPrintWidth(), nExpected) << nImageWidth;
        EXPECT_EQ(boxes.texts.size(), nExpected ? 1u : 0u);
    }
    // The boxes are cleared at the start of each pass and the refused width comes last, so its
    // message is still there after the loop.
    EXPECT_EQ(boxes.texts[0], " Maximum print width is exceeded. (1851 [mm]) \n\n Left margin = 1700.0 [mm] \n"
                              " Calib image width = 152.000 [mm] \n Print width = 1852.000 [mm] ");
    // The width is asked for by pattern: 9 goes out in byte 0 of the query.
    EXPECT_EQ(Written(REG_MEDIA_LENGTH_QUERY).back(), (Bytes{9, 0, 0, 0}));
    boxes.texts.clear();
    AddFault({SimReplyFault::NoReply, WORD{REG_MEDIA_LENGTH_REMAIN}, R, kOneTransaction});
    EXPECT_EQ(dlg.CheckPrintWidth(), -1);
    EXPECT_TRUE(boxes.texts.empty()) << "a failed read says nothing";
}

} // namespace
