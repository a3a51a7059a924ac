// Printing the job list through the main dialog against the simulated controller: the ordered
// jobs print one after the other from the Print button over the card and over USB, every
// readiness refusal, a job file that cannot be opened, pause and resume from the Pause button
// and from the machine's pause switch, the pause on a machine error, and abort answered Yes,
// No, and with a cancel that fails.

#include "job_print_fixture.h"

#include "engine_job_runner.h"
#include "platform/usb_sim_bus.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "screens/jobs/job_list.h"
#include "screens/jobs/print_cancel_wait_dlg.h"
#include "screens/jobs/print_param_wait_dlg.h"
#include "screens/jobs/print_pause_wait_dlg.h"
#include "screens/machine/error_disp_dlg.h"
#include "text/texts.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace pt = platform::test;

// Pause and Abort are checked apart from the machine buttons because they go the opposite way: on
// while a job is active, off once the run has ended.
constexpr UINT IDC_ABORT = 1017;
constexpr UINT IDC_PAUSE = 1018;
// The tests expect these ten to be enabled whenever no run is active. During a run and during a
// pause 1009 is left out of the checks, so its state then is not pinned down.
constexpr UINT kMachineButtons[] = {1004, 1006, 1009, 1617, 1011, 1013, 1014, 1026, 1016, 1618};
// Enabled while paused; the other machine buttons (Spiral aside) are off.
constexpr UINT kPausedOn[] = {1004, 1006, 1011};
// Together with kPausedOn this has to cover kMachineButtons except 1009: three on, six off. A
// button added to that list needs a place in one of these two as well.
constexpr UINT kPausedOff[] = {1617, 1013, 1014, 1026, 1016, 1618};

// The parameter picks the data path: true plugs a device into the simulated USB bus, false leaves
// the card as the only path.
class JobRunTest : public JobPrintMainTest, public ::testing::WithParamInterface<bool> {};

// Runs three jobs from one Print click and checks them from three sides: the list and buttons
// while the dialog is open, the register writes, and the streams the controller decoded. Values
// noted inside the dialog are compared after it closes.
TEST_P(JobRunTest, ThreeOrderedJobsPrintInOrderEachAfterItsParameters)
{
    const bool bUsb = GetParam();
    // Has to come before RunMainDialog: the dialog's body reads g_nPrintInterface first thing,
    // without waiting for a change of path.
    if (bUsb)
        CUsbSimBus::Instance().Plug();
    // The second arguments all differ (2658, 300 and 5116), so that streams arriving in the wrong
    // order show up in the size comparison at the end.
    const std::vector<engine_test::EngineJob> jobs = {SmallJob(1, 2558 + 100), SmallJob(2, 300), SmallJob(3, 2558 * 2)};
    WriteJobs(jobs);
    const bool bYes = true;
    AnswerQuestions(bYes);
    // A copy of the handler that AnswerQuestions installed. The wrapper below is stored in onModal
    // itself, so calling onModal from inside it would recurse without end; for the same reason
    // AnswerQuestions has to run first.
    const auto onParam = onModal;
    // Where each job's parameters went out: the jobs the controller had received before.
    std::vector<std::size_t> jobsBeforeParameters;
    // Only takes a note when the parameter dialog appears, then leaves the answer to the copied
    // handler. With jobs sent strictly one after the other the notes read 0, 1, 2; parameters sent
    // too early would repeat a number.
    onModal = [&](CDialog& d) {
        if (d.GetTemplateID() == IDD_PRINT_PARAM_WAIT_DLG)
            jobsBeforeParameters.push_back(Stats().jobs.size());
        return onParam(d);
    };
    // This flag and the next start true and are only ever cleared, so a single wrong sample during
    // the run is enough to fail the test.
    bool bButtonsOffWhilePrinting = true;
    bool bPauseAbortOnWhilePrinting = true;
    std::vector<int> statusesAtFirstStart;
    bool bEnded = false;
    int nInterface = -1;
    int nInitsBefore = 0;
    int nInitsOfRun = 0;
    RunMainDialog([&](CHelmoDlg& d) {
        MarkLog();
        nInterface = g_nPrintInterface;
        OrderJobs(d, 3);
        CJobTab& tab = d.m_tabJob;
        // Baseline taken after the ordering and just before Print, so that path initialisations
        // done while the dialog started are not counted for the run.
        nInitsBefore = Writes(REG_DATA_PATH_INIT);
        ClickPrint(d);
        // Read as soon as the click returns, with no wait: the first job must already be printing
        // and the other two marked as waiting.
        statusesAtFirstStart = {Status(tab, 1), Status(tab, 2), Status(tab, 3)};
        // The condition also does the sampling: each time it is evaluated during the run it looks
        // at the buttons. It needs both the last job's status and the cleared active flag, because
        // the checks below expect the run to be closed and not just its last job printed.
        bEnded = WaitFor(
            [&] {
                if (tab.m_bJobActive == 1) {
                    for (const UINT nID : kMachineButtons)
                        if (nID != 1009 && Enabled(d, nID))
                            bButtonsOffWhilePrinting = false;
                    if (!Enabled(d, IDC_PAUSE) || !Enabled(d, IDC_ABORT))
                        bPauseAbortOnWhilePrinting = false;
                }
                return Status(tab, 3) == JOB_PRINTED && tab.m_bJobActive == 0;
            },
            60000);
        EXPECT_EQ(Status(tab, 1), JOB_PRINTED);
        EXPECT_EQ(Status(tab, 2), JOB_PRINTED);
        // Column 4 of the list holds the status text, so this checks what the operator sees and
        // not only the table.
        EXPECT_EQ(tab.m_listJob.GetItemText(RowOf(tab, 3), 4), g_strPrinted[0]);
        for (const UINT nID : kMachineButtons)
            EXPECT_TRUE(Enabled(d, nID)) << nID;
        EXPECT_FALSE(Enabled(d, IDC_PAUSE));
        EXPECT_FALSE(Enabled(d, IDC_ABORT));
        EXPECT_TRUE(Enabled(tab, IDC_JOB_PRINT));
        EXPECT_TRUE(Enabled(tab, IDC_JOB_SEARCH));
        EXPECT_TRUE(tab.m_listJob.IsWindowEnabled());
        EXPECT_EQ(g_bPrintFromPrintTab, 0);
        nInitsOfRun = Writes(REG_DATA_PATH_INIT) - nInitsBefore;
        // Log lines are counted only if LogHeld() says so; otherwise these checks are skipped and
        // the rest of the test still counts. Print Start is logged for each of the three jobs,
        // Print End once for the whole run.
        if (LogHeld()) {
            EXPECT_EQ(LogCount("------------ Print Start ------------"), 3);
            EXPECT_EQ(LogCount("Order Number : 3"), 1);
            EXPECT_EQ(LogCount("------------ Print End ------------"), 1);
        }
        d.CloseProgram(0);
    });
    // Done before the first ASSERT, which would leave the test on failure and keep the device
    // plugged into the shared bus for the tests that follow.
    CUsbSimBus::Instance().UnplugAll();
    EXPECT_EQ(nInterface, bUsb ? 2 : 1);
    ASSERT_TRUE(bEnded);
    EXPECT_EQ(statusesAtFirstStart, (std::vector<int>{JOB_PRINTING, JOB_PRINT_WAIT, JOB_PRINT_WAIT}));
    EXPECT_TRUE(bButtonsOffWhilePrinting);
    EXPECT_TRUE(bPauseAbortOnWhilePrinting);
    // Each job's parameters went out after the job before had all arrived, before its own stream.
    EXPECT_EQ(jobsBeforeParameters, (std::vector<std::size_t>{0, 1, 2}));
    // Nine initialisations for the three jobs together, counted from the baseline taken before
    // Print.
    EXPECT_EQ(nInitsOfRun, 9);
    EXPECT_EQ(Writes(REG_JOB_PRINT_PARAMS), 3);
    // The completion message belongs to the run, not to the job: three jobs, one message.
    ASSERT_EQ(std::count(messages.begin(), messages.end(), CString("\r\n\r\n") + g_strPrintingCompleted[0]), 1);

    // The controller decoded each stream as the engine stages it for the same job.
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 3u);
    // Each job is run again through the engine alone, in a folder of its own, and the size of that
    // stream is the expected value. Only the sizes are compared here; the content is covered by
    // the controller having decoded it with no errors.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_TRUE(stats.jobs[i].ended) << i;
        engine_test::JobFolder folder;
        const engine_test::JobOutput expected = engine_test::RunEngineJob(jobs[i], folder);
        EXPECT_EQ(stats.jobs[i].bytes, expected.stream.size()) << i;
    }
    // g_printTab is a global, so a file it still had open would stay open beyond this test.
    g_printTab.m_ripFileC1A.Close();
}

INSTANTIATE_TEST_SUITE_P(OverEachPath, JobRunTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Usb" : "Card"; });

// One reason for Print to refuse: set puts the dialog into that state, boxes lists the message
// boxes it must lead to. An empty list means that no box appears, as with the winder, which asks a
// question instead.
struct RefusalCase {
    const char* name;
    std::function<void(CHelmoDlg&)> set;
    std::vector<const char*> boxes; // English texts, in order
};

// The job is ordered once for all cases. That works because a refusal must leave it at
// JOB_STANDBY, so the next case can press Print again after the states have been reset.
TEST_F(JobPrintMainTest, EveryReadinessRefusalSaysWhyAndStartsNothing)
{
    WriteJobs({SmallJob(1, 100)});
    const bool bYes = false; // the winder question is answered No
    AnswerQuestions(bYes);
    const RefusalCase kCases[] = {
        {"HeadUp", [](CHelmoDlg& d) { d.m_bHeadUp = 1; }, {"The Head Up state."}},
        {"WinderNotAuto", [](CHelmoDlg& d) { d.m_bWinderManual = 1; }, {}},
        {"CoverOpen",
         [](CHelmoDlg& d) {
             // An open cover refuses only with the safety sensor setting at 1, so the case sets
             // both.
             d.m_tabShip.m_nSafetySensor = 1;
             d.m_bCoverOpen = 1;
         },
         {"Cover Opened."}},
        {"CoverOpenWithoutTheSafetySensorThenPauseSwitch",
         [](CHelmoDlg& d) {
             // With the setting at 0 the open cover must be passed over. The pause switch is set
             // too, so that its box proves the checks went on beyond the cover.
             d.m_tabShip.m_nSafetySensor = 0;
             d.m_bCoverOpen = 1;
             d.m_bCtrlPauseReq = 1;
         },
         {"Pause switch is pressed."}},
        {"NoNotificationLink", [](CHelmoDlg&) { g_pciSocket.m_bConnected = 0; }, {"Socket Error (PCI)"}},
        {"MainInkEmptyWarnsThenWasteTankRefuses",
         [](CHelmoDlg& d) {
             // Empty main ink warns without refusing. The full waste tank then stops the start,
             // which is why this case expects two boxes in this order.
             d.m_bMainInkEmpty = 1;
             d.m_bWasteTankFull = 1;
         },
         {"Main Ink Empty", "Waste Tank Full"}},
        {"MachineError", [](CHelmoDlg& d) { d.m_ErrorWord = 1ULL << 9; }, {"Please clear the error."}},
    };
    RunMainDialog([&](CHelmoDlg& d) {
        MarkLog();
        OrderJobs(d, 1);
        for (const RefusalCase& c : kCases) {
            // Cleared for each case, so that boxes and dialogs from the case before are not taken
            // for this one's.
            boxTexts.clear();
            messages.clear();
            opened.clear();
            c.set(d);
            ClickPrint(d);
            std::vector<CString> expected(c.boxes.begin(), c.boxes.end());
            EXPECT_EQ(boxTexts, expected) << c.name;
            EXPECT_EQ(Count(IDD_PRINT_PARAM_WAIT_DLG), 0) << c.name;
            EXPECT_EQ(d.m_tabJob.m_bJobActive, 0) << c.name;
            EXPECT_EQ(Status(d.m_tabJob, 1), JOB_STANDBY) << c.name;
            // Undoes whatever the cases set, since a state left on would refuse the next case for
            // the wrong reason. m_nSafetySensor is not reset: it stays at the 0 of the second
            // cover case, which makes no difference while the cover flag is 0.
            d.m_bHeadUp = d.m_bWinderManual = d.m_bCoverOpen = d.m_bCtrlPauseReq = 0;
            d.m_bMainInkEmpty = d.m_bWasteTankFull = 0;
            d.m_ErrorWord = 0;
            g_pciSocket.m_bConnected = 1;
        }
        // The winder question was asked, and its No refused.
        d.m_bWinderManual = 1;
        // The winder question arrives in messages, not in boxTexts, so the table could only show
        // that no box came up. Here the question itself is checked.
        messages.clear();
        ClickPrint(d);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], CString("\r\nWinder is not the AUTO mode.\r\nDo you want to Print?"));
        d.m_bWinderManual = 0;
        if (LogHeld()) {
            // Two cases opened the cover, but only the one with the safety sensor on may be
            // logged.
            EXPECT_EQ(LogCount("Cover Opened"), 1);
        }
        d.CloseProgram(0);
    });
    EXPECT_EQ(Writes(REG_JOB_PRINT_PARAMS), 0);
}

// A job that cannot print, made so just before Print, ordered first.
struct BadJobCase {
    const char* name;
    // Gets the path of the job's file and its row in the job table, so a case can spoil either the
    // file or the settings.
    std::function<void(const std::string& path, JobItem& row)> spoil;
    std::vector<CString> boxes; // the messages it shows, in order
    const char* log;            // what the run-time log gains about the job's file, or null
};

// Each case orders two jobs, spoils the first and presses Print once. The run must drop the bad
// job from the order and carry on to the good one without another click, and the list must be
// usable for the next case.
TEST_F(JobPrintMainTest, ABadJobLeavesTheOrderAbortedAndTheGoodJobAfterItPrintsToItsEnd)
{
    WriteJobs({SmallJob(1, 300), SmallJob(2, 100)});
    const bool bYes = true;
    AnswerQuestions(bYes);
    // The intact content of job 1's file. It restores the file before each case, and its first
    // half serves as the truncated file.
    const std::string strGood = engine_test::JobFileBytes(SmallJob(1, 300), 0);
    const BadJobCase kCases[] = {
        {"FileGone",
         [](const std::string& path, JobItem&) { std::filesystem::remove(path); },
         {g_strCanNotOpenRtlFile[0], "RTL Open Error !"},
         "RTL Open Error ! - D:\\PX-7362\\RIPFILE\\"},
        {"TextFileNamedRtl",
         [](const std::string& path, JobItem&) { rtlgen::SaveBytes(path, "not a job, only text\r\n"); },
         {g_strColor1RtlFileError[0], "RTL Open Error !"},
         "RTL Open Error ! - D:\\PX-7362\\RIPFILE\\"},
        {"Truncated",
         [&](const std::string& path, JobItem&) { rtlgen::SaveBytes(path, strGood.substr(0, strGood.size() / 2)); },
         // The job's first failure alone is shown; the stop it leads to is logged.
         {"File Read Error 6 ! - Device Line()"},
         "RIP file error ! - Device Line()"},
        {"WiderThanTheMachine",
         [](const std::string&, JobItem& row) {
             // The margin and the image width add up: 1 + 1850.5 = 1851.5 mm, the print width
             // quoted in the message. The file itself is untouched, so no log line about it is
             // expected. The message shows nRightMargin as the left margin.
             row.nRightMargin = 1;
             row.dSpecifiedWidth = 1850.5;
         },
         {" Maximum print width is exceeded. (1851 [mm]) \n\n Left margin = 1.0 [mm] \n Image width = 1850.500 [mm] "
          "\n Print width = 1851.500 [mm] "},
         nullptr},
    };
    RunMainDialog([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        for (const BadJobCase& c : kCases) {
            SCOPED_TRACE(c.name);
            // The file goes back to its good content before the ordering, and is spoilt only after
            // it, so that the fault is first met by Print and not by the ordering.
            rtlgen::SaveBytes(JobPath(1), strGood);
            OrderJobs(d, 2);
            c.spoil(JobPath(1), g_arrJobTable[RowOf(tab, 1)]);
            boxTexts.clear();
            messages.clear();
            // The controller's statistics add up over the cases, so each one measures from its own
            // starting count.
            const std::size_t nJobsBefore = Stats().jobs.size();
            MarkLog();
            ClickPrint(d);
            ASSERT_TRUE(WaitFor([&] { return Status(tab, 2) == JOB_PRINTED && tab.m_bJobActive == 0; }, 30000));
            if (c.log && LogHeld()) {
                EXPECT_EQ(LogCount(c.log), 1);
            }
            EXPECT_EQ(boxTexts, c.boxes);
            const JobItem& bad = g_arrJobTable[RowOf(tab, 1)];
            // The bad job gives up its place: order number 0, which column 5 of the list shows
            // too. The good job moves from second to first, leaving one job in the order.
            EXPECT_EQ(bad.nStatus, JOB_ABORT);
            EXPECT_EQ(bad.nOrderNo, 0);
            // The good job took the first place and printed to its end.
            EXPECT_EQ(g_arrJobTable[RowOf(tab, 2)].nOrderNo, 1);
            EXPECT_EQ(tab.m_nOrderCount, 1);
            EXPECT_EQ(tab.m_listJob.GetItemText(RowOf(tab, 1), 5), CString("0"));
            const SimStreamStats stats = Stats();
            // The count only has to grow, so a stream that the bad job may have begun does no
            // harm. The last stream is the good job's and must be complete.
            ASSERT_GT(stats.jobs.size(), nJobsBefore);
            EXPECT_TRUE(stats.jobs.back().ended);
            // One completion message in spite of the failed job, as messages was emptied at the
            // start of the case.
            EXPECT_EQ(std::count(messages.begin(), messages.end(), CString("\r\n\r\n") + g_strPrintingCompleted[0]), 1);
            // The list as after a cancel: Print for the job still ordered, All Clear Order, Search.
            EXPECT_TRUE(Enabled(tab, IDC_JOB_PRINT));
            EXPECT_TRUE(Enabled(tab, IDC_JOB_ALL_CLEAR_ORDER));
            EXPECT_TRUE(Enabled(tab, IDC_JOB_SEARCH));
            EXPECT_TRUE(tab.m_listJob.IsWindowEnabled());
            for (const UINT nID : kMachineButtons)
                EXPECT_TRUE(Enabled(d, nID)) << nID;
            EXPECT_FALSE(Enabled(d, IDC_PAUSE));
            EXPECT_FALSE(Enabled(d, IDC_ABORT));
            // Takes back the values of the too-wide case. Restoring the file would not do that,
            // because they live in the table row.
            g_arrJobTable[RowOf(tab, 1)].nRightMargin = 0;
            g_arrJobTable[RowOf(tab, 1)].dSpecifiedWidth = 1.0;
        }
        d.CloseProgram(0);
    });
}

// Differs from a bad file: when the controller does not answer the parameters, the run stops there
// instead of moving on to the next job. Job 2 stays ordered and prints only with a second click.
TEST_F(JobPrintMainTest, AStartTheControllerRefusesEndsTheRunAndLeavesTheOtherJobsOrdered)
{
    WriteJobs({SmallJob(1, 100), SmallJob(2, 100)});
    const bool bYes = true;
    AnswerQuestions(bYes);
    RunMainDialog([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        OrderJobs(d, 2);
        // The fault is limited to seven unanswered writes, enough for one transaction with its
        // retries. It is used up by the first Print, so the second one goes through without the
        // faults being cleared.
        sim.WithMachine([](CSimMachine& m) {
            // Every try of one transaction.
            m.Faults().Add({SimReplyFault::NoReply, WORD{REG_JOB_PRINT_PARAMS}, sim::kCmdWrite, 7});
        });
        ClickPrint(d);
        // Checked without a wait: the failed start must be settled by the time the click returns.
        EXPECT_EQ(tab.m_bJobActive, 0);
        EXPECT_EQ(Status(tab, 1), JOB_ABORT);
        EXPECT_EQ(g_arrJobTable[RowOf(tab, 1)].nOrderNo, 0);
        // Job 2 keeps its waiting status and moves up to order number 1.
        EXPECT_EQ(Status(tab, 2), JOB_PRINT_WAIT);
        EXPECT_EQ(g_arrJobTable[RowOf(tab, 2)].nOrderNo, 1);
        // Usable as after a cancel: the job still ordered prints with the next Print.
        EXPECT_TRUE(Enabled(tab, IDC_JOB_PRINT));
        EXPECT_TRUE(Enabled(tab, IDC_JOB_ALL_CLEAR_ORDER));
        EXPECT_TRUE(Enabled(tab, IDC_JOB_ORDER));
        EXPECT_TRUE(Enabled(tab, IDC_JOB_SEARCH));
        EXPECT_TRUE(tab.m_listJob.IsWindowEnabled());
        for (const UINT nID : kMachineButtons)
            EXPECT_TRUE(Enabled(d, nID)) << nID;
        EXPECT_EQ(boxTexts, std::vector<CString>{g_strPleaseRetryPrinting[0]});
        EXPECT_TRUE(messages.empty());
        ClickPrint(d);
        EXPECT_TRUE(WaitFor([&] { return Status(tab, 2) == JOB_PRINTED && tab.m_bJobActive == 0; }, 30000));
        d.CloseProgram(0);
    });
    // Only job 2 reached the controller; job 1 failed at its parameters, before any of its stream.
    EXPECT_EQ(Stats().jobs.size(), 1u);
}

TEST_F(JobPrintMainTest, PrintIsOnOnlyWhileARowIsOrdered)
{
    WriteJobs({SmallJob(1, 100), SmallJob(2, 100)});
    const bool bYes = true;
    AnswerQuestions(bYes);
    RunMainDialog([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        // A missing notification link is itself a reason for Print to refuse, so the link has to
        // be up before the rows are prepared by hand.
        ASSERT_TRUE(WaitFor([] { return g_pciSocket.m_bConnected == 1; }));
        for (int n = 1; n <= 2; ++n) {
            // Makes both rows confirmed jobs that could be ordered. The list shows them only after
            // FillJobList has been called.
            g_arrJobTable[RowOf(tab, n)].bSettingDone = 1;
            g_arrJobTable[RowOf(tab, n)].nStatus = JOB_STANDBY;
        }
        tab.FillJobList();
        // A confirmed job selected, none ordered.
        tab.SelectJob(RowOf(tab, 1));
        EXPECT_FALSE(Enabled(tab, IDC_JOB_PRINT));
        pt::Click(tab, IDC_JOB_ORDER);
        EXPECT_TRUE(Enabled(tab, IDC_JOB_PRINT));
        // The Order button toggles: the second click takes the order back, and Print goes off with
        // it.
        pt::Click(tab, IDC_JOB_ORDER);
        EXPECT_FALSE(Enabled(tab, IDC_JOB_PRINT));
        pt::Click(tab, IDC_JOB_SEARCH);
        EXPECT_FALSE(Enabled(tab, IDC_JOB_PRINT));
        // A print-tab cancel unlocks the list: still nothing to print.
        tab.OnPrintCancelled();
        EXPECT_FALSE(Enabled(tab, IDC_JOB_PRINT));
        // Pressed anyway, it checks nothing and starts nothing.
        d.m_bHeadUp = 1;
        // The raised head is a probe. If Print ran its readiness checks, the Head Up box would
        // appear; an empty boxTexts shows that they were not reached.
        ClickPrint(d);
        d.m_bHeadUp = 0;
        EXPECT_TRUE(boxTexts.empty());
        d.CloseProgram(0);
    });
    EXPECT_EQ(Count(IDD_PRINT_PARAM_WAIT_DLG), 0);
}

// Follows one long job through a pause and a resume. While paused, the sending must stop with a
// buffer kept ready; after the resume the same stream must go on to its end, not start again.
TEST_F(JobPrintMainTest, PauseAndResumeFromThePauseButtonHoldTheSendingAndFollowTheJobInEnglishAndKorean)
{
    WriteJobs({SmallJob(1, 2558 * 12)});
    // Slows the simulated controller down so that the job is still running when Pause is clicked.
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    const bool bYes = true;
    AnswerQuestions(bYes);
    bool bEnded = false;
    RunMainDialog([&](CHelmoDlg& d) {
        MarkLog();
        OrderJobs(d, 1);
        CJobTab& tab = d.m_tabJob;
        ClickPrint(d);
        // Waits for the first band pass to be decoded, so that the pause hits a job which is
        // really printing and not just started.
        ASSERT_TRUE(WaitFor([&] { return Stats().jobs.size() == 1 && !Stats().jobs[0].bandPasses.empty(); }, 20000));
        pt::Click(d, IDC_PAUSE);
        EXPECT_EQ(tab.m_bJobPaused, 1);
        EXPECT_EQ(Status(tab, 1), JOB_PAUSE);
        EXPECT_EQ(tab.m_listJob.GetItemText(RowOf(tab, 1), 4), g_strPause[0]);
        EXPECT_EQ(Text(d, IDC_PAUSE), g_strResume[0]);
        for (const UINT nID : kPausedOn)
            EXPECT_TRUE(Enabled(d, nID)) << nID;
        for (const UINT nID : kPausedOff)
            EXPECT_FALSE(Enabled(d, nID)) << nID;
        // The close of the program is refused while the job is active.
        d.SendMessage(WM_CLOSE);
        // With the run active no message dialog may open for the close, so the operator is not
        // even asked.
        EXPECT_EQ(Count(IDD_MESSAGE_DLG), 0);

        // Nothing goes out while paused but the buffer already in flight; the next buffer is
        // staged and waits.
        WaitFor([] { return g_printOutput.m_bPciDataFull == 1; }, 3000);
        // A condition that is always false turns WaitFor into a pause of fixed length. The first
        // lets the buffer in flight arrive; after the second the byte count must be unchanged.
        WaitFor([] { return false; }, 300);
        const ULONGLONG nBytes = InputBytes();
        WaitFor([] { return false; }, 400);
        EXPECT_EQ(InputBytes(), nBytes);
        // Still full after the wait: the staged buffer is held for the resume, neither sent nor
        // dropped.
        EXPECT_EQ(g_printOutput.m_bPciDataFull, 1);
        for (const int nLanguage : {0, 1}) {
            g_nLanguage = nLanguage;
            d.ApplyLanguage();
            EXPECT_TRUE(pt::RenderToPng(
                d.m_tabJob,
                pt::OutputFolder() + (nLanguage == 0 ? "/job_tab_printing_en.png" : "/job_tab_printing_ko.png")));
        }
        // Back to English before going on, as the texts below are compared with entry 0 of each
        // string.
        g_nLanguage = 0;
        d.ApplyLanguage();

        // A resume must not initialise the data path again, so the count is taken just before it
        // and compared after. The parameters are written once more, though: one write for the
        // start and one for the resume make 2.
        const int nInits = Writes(REG_DATA_PATH_INIT);
        pt::Click(d, IDC_PAUSE);
        EXPECT_EQ(tab.m_bJobPaused, 0);
        EXPECT_EQ(Status(tab, 1), JOB_PRINTING);
        EXPECT_EQ(Text(d, IDC_PAUSE), g_strPause[0]);
        EXPECT_EQ(Writes(REG_DATA_PATH_INIT), nInits);
        EXPECT_EQ(Writes(REG_PRINT_RESUME), 1);
        EXPECT_EQ(Writes(REG_JOB_PRINT_PARAMS), 2);
        bEnded = WaitFor([&] { return Status(tab, 1) == JOB_PRINTED; }, 60000);
        if (LogHeld()) {
            EXPECT_EQ(LogCount("Printing - Pause."), 1);
            EXPECT_EQ(LogCount("Printing - Resume."), 1);
        }
        d.CloseProgram(0);
    });
    EXPECT_TRUE(bEnded);
    EXPECT_EQ(Writes(REG_PRINT_PAUSE), 1);
    // One job in the statistics, and ended: the part sent after the resume continued the first
    // stream instead of opening a second.
    EXPECT_TRUE(Stats().jobs.size() == 1 && Stats().jobs[0].ended);
}

// The switch works by level: setting its bit in the status block pauses the job, clearing it
// resumes, with no click in the dialog. Both take effect through a status the dialog receives,
// hence the waits.
TEST_F(JobPrintMainTest, ThePauseSwitchPausesAndResumesTheJob)
{
    WriteJobs({SmallJob(1, 2558 * 12)});
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    const bool bYes = true;
    AnswerQuestions(bYes);
    RunMainDialog([&](CHelmoDlg& d) {
        MarkLog();
        OrderJobs(d, 1);
        CJobTab& tab = d.m_tabJob;
        ClickPrint(d);
        ASSERT_TRUE(WaitFor([&] { return !Stats().jobs.empty(); }, 20000));
        SetStatus([](SimStatusBlock& b) { b.controlFlags |= 0x02; });
        EXPECT_TRUE(WaitFor([&] { return tab.m_bJobPaused == 1; }, 5000));
        SetStatus([](SimStatusBlock& b) { b.controlFlags &= static_cast<BYTE>(~0x02); });
        EXPECT_TRUE(WaitFor([&] { return tab.m_bJobPaused == 0 && Writes(REG_PRINT_RESUME) == 1; }, 5000));
        // The request must be back at 0 once it is carried out; left standing, it could be acted
        // on again.
        EXPECT_EQ(d.m_nJobStateReq, 0);
        // The result is not checked; the wait lets the job finish so that the dialog is not closed
        // in the middle of a run.
        WaitFor([&] { return Status(tab, 1) == JOB_PRINTED; }, 60000);
        d.CloseProgram(0);
    });
    EXPECT_EQ(Writes(REG_PRINT_PAUSE), 1);
}

// Three errors are raised in turn: bit 1 alone, bit 9 added to it, then bit 12 after a clear. Each
// must open the error dialog, but only the second has a running job to pause.
TEST_F(JobPrintMainTest, AMachineErrorPausesTheJobOnceButBit1Alone)
{
    WriteJobs({SmallJob(1, 2558 * 12)});
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    const bool bYes = true;
    AnswerQuestions(bYes);
    std::vector<int> pausedAtDisplay;
    const auto answer = onModal;
    // Notes whether the job is already paused when the error dialog opens, which shows that the
    // pause comes before the display. The dialog is then dismissed; others go to the handler
    // copied above.
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() == IDD_ERROR_DISP_DLG) {
            pausedAtDisplay.push_back(g_pMainDlg->m_tabJob.m_bJobPaused);
            pt::Click(dlg, IDCANCEL);
            return true;
        }
        return answer(dlg);
    };
    RunMainDialog([&](CHelmoDlg& d) {
        MarkLog();
        OrderJobs(d, 1);
        CJobTab& tab = d.m_tabJob;
        ClickPrint(d);
        ASSERT_TRUE(WaitFor([&] { return !Stats().jobs.empty(); }, 20000));
        SetStatus([](SimStatusBlock& b) { b.errorWord = 1ULL << 1; });
        ASSERT_TRUE(WaitFor([&] { return pausedAtDisplay.size() == 1; }, 5000));
        // Bit 1 stays set and bit 9 joins it, so the word goes from 2 to 514. The added bit must
        // bring up the display again and, this time, pause the job.
        SetStatus([](SimStatusBlock& b) { b.errorWord = (1ULL << 1) | (1ULL << 9); });
        ASSERT_TRUE(WaitFor([&] { return pausedAtDisplay.size() == 2; }, 5000));
        EXPECT_EQ(tab.m_bJobPaused, 1);
        SetStatus([](SimStatusBlock& b) { b.errorWord = 0; });
        // The dialog has to see the cleared word first, so that bit 12 arrives as a new error and
        // not as a change to the old ones.
        WaitFor([&] { return d.m_ErrorWord == 0; }, 3000);
        SetStatus([](SimStatusBlock& b) { b.errorWord = 1ULL << 12; });
        ASSERT_TRUE(WaitFor([&] { return pausedAtDisplay.size() == 3; }, 5000));
        SetStatus([](SimStatusBlock& b) { b.errorWord = 0; });
        // Cleaned up by an abort.
        const bool bAbort = true;
        AnswerQuestions(bAbort);
        pt::Click(d, IDC_ABORT);
        EXPECT_EQ(tab.m_bJobActive, 0);
        d.CloseProgram(0);
    });
    // 0 for bit 1, which leaves the job running; 1 for bit 9, which pauses it; 1 for bit 12, where
    // the job was paused already. The single pause write confirms the last.
    EXPECT_EQ(pausedAtDisplay, (std::vector<int>{0, 1, 1}));
    // The job paused already is not paused again.
    EXPECT_EQ(Writes(REG_PRINT_PAUSE), 1);
}

// Clicks Abort four times on the same run: No while running, No while paused by the operator, Yes
// with a cancel that fails, and Yes with one that works. The counts at the end depend on that
// order.
TEST_F(JobPrintMainTest, AbortAnsweredNoResumesOnlyTheJobItPausedAndYesAbortsTheRun)
{
    WriteJobs({SmallJob(1, 2558 * 12), SmallJob(2, 100)});
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    // Not const, unlike in the other tests: the answer handler reads this variable when a question
    // appears, so changing it later turns No into Yes without installing a new handler.
    bool bYes = false;
    AnswerQuestions(bYes);
    RunMainDialog([&](CHelmoDlg& d) {
        MarkLog();
        OrderJobs(d, 2);
        CJobTab& tab = d.m_tabJob;
        ClickPrint(d);
        ASSERT_TRUE(WaitFor([&] { return !Stats().jobs.empty(); }, 20000));

        // No for a running job: paused for the question, resumed after it.
        pt::Click(d, IDC_ABORT);
        // The click itself wrote one pause and one resume. m_bPausedForAbort marks a pause made
        // for the question, and must be cleared again afterwards.
        EXPECT_EQ(Writes(REG_PRINT_PAUSE), 1);
        EXPECT_EQ(Writes(REG_PRINT_RESUME), 1);
        EXPECT_EQ(tab.m_bJobPaused, 0);
        EXPECT_EQ(tab.m_bPausedForAbort, 0);
        // No for a job the operator paused: it stays paused.
        pt::Click(d, IDC_PAUSE);
        ASSERT_EQ(tab.m_bJobPaused, 1);
        pt::Click(d, IDC_ABORT);
        EXPECT_EQ(tab.m_bJobPaused, 1);
        // Still the one resume from before: answering No must not undo a pause that the operator
        // asked for.
        EXPECT_EQ(Writes(REG_PRINT_RESUME), 1);

        // Yes, but the cancel fails: the job stays held, nothing is sent.
        bYes = true;
        // A count of -1 keeps the fault in force through all retries until Clear() is called,
        // unlike the fixed count of 7 used for the refused start.
        sim.WithMachine([](CSimMachine& m) {
            m.Faults().Add({SimReplyFault::NoReply, WORD{REG_PRINT_ABORT}, sim::kCmdWrite, -1});
        });
        pt::Click(d, IDC_ABORT);
        // After a failed cancel the run is still active and paused, and the button offers Resume,
        // so the operator can go on or try the abort again.
        EXPECT_EQ(tab.m_bJobActive, 1);
        EXPECT_EQ(tab.m_bJobPaused, 1);
        EXPECT_EQ(Text(d, IDC_PAUSE), g_strResume[0]);
        WaitFor([] { return false; }, 300);
        const ULONGLONG nBytes = InputBytes();
        WaitFor([] { return false; }, 300);
        EXPECT_EQ(InputBytes(), nBytes);

        // Yes: the run ends aborted.
        sim.WithMachine([](CSimMachine& m) { m.Faults().Clear(); });
        // Emptied so that the cancellation message looked for below can only come from this last
        // abort.
        messages.clear();
        pt::Click(d, IDC_ABORT);
        EXPECT_EQ(tab.m_bJobActive, 0);
        EXPECT_EQ(tab.m_bJobPaused, 0);
        EXPECT_EQ(Status(tab, 1), JOB_ABORT);
        // Job 2 had not begun, yet it is aborted too: an abort ends the whole run, whereas a
        // refused start leaves the later jobs waiting.
        EXPECT_EQ(Status(tab, 2), JOB_ABORT);
        EXPECT_TRUE(Enabled(tab, IDC_JOB_PRINT));
        EXPECT_TRUE(Enabled(tab, IDC_JOB_SEARCH));
        EXPECT_TRUE(tab.m_listJob.IsWindowEnabled());
        EXPECT_FALSE(Enabled(d, IDC_PAUSE));
        EXPECT_EQ(g_printOutput.m_nState, 0);
        EXPECT_NE(std::find(messages.begin(), messages.end(), CString("\r\n\r\n") + g_strPrintingCancelled[0]),
                  messages.end());
        if (LogHeld()) {
            // Two lines for four clicks: the abort is logged for the two Yes answers and not for
            // No. Only the second cancel worked, so the cancellation is logged once.
            EXPECT_EQ(LogCount("Printing - Abort."), 2);
            EXPECT_EQ(LogCount("Printing was cancelled."), 1);
        }
        d.CloseProgram(0);
    });
    // The cancel dialog opens once for each Yes, including the one whose cancel fails.
    EXPECT_EQ(Count(IDD_PRINT_CANCEL_WAIT_DLG), 2);
}

} // namespace
