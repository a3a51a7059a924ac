// Printing from the print tab and the test print tab through the main dialog against the
// simulated controller: a file opened on the print tab prints to its end; pause and resume
// from Start; cancel answered No and Yes; the width and socket refusals; the pause on a
// machine error; and a test print written, printed through the print tab and checked pixel by
// pixel where the controller received it.

#include "main_dialog_fixture.h"

#include "band_pass_decoder.h"
#include "engine_job_runner.h"
#include "screens/calibration/calib_print_dlg.h"
#include "print/engine/print_output.h"
#include "screens/jobs/print_param_wait_dlg.h"
#include "screens/machine/error_disp_dlg.h"
#include "text/texts.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace pt = platform::test;

constexpr UINT IDC_NOZZLE_TEST = 1617;

// nLines sets the number of bands, at 2558 lines to a band: 2558 + 100 lines make two bands, the
// second partly filled, and 2558 * 6 make exactly six.
engine_test::EngineJob PrintTabJob(unsigned nSeed, int nLines)
{
    engine_test::EngineJob job;
    job.nWidth = 24;
    job.nHeight = nLines;
    job.nPrintDir = 1;
    job.nSeed = nSeed;
    return job;
}

// Runs the main dialog with job files in the sandbox and answers its message dialogs through
// onModal. A test writes its file first, drives the dialog inside RunMainDialog, and reads the
// controller's counts and stream afterwards. Tests that meet other dialogs keep a copy of the
// handler set here, put their own in front and pass on what they don't handle.
class PrintTabMainTest : public MainDialogTest {
protected:
    // The base set-up runs first, and the folder is then derived from the sandbox's drive. The
    // test bodies open their files from this same folder.
    void SetUp() override
    {
        MainDialogTest::SetUp();
        m_strFolder = sandbox.driveD() + "/PX-7362/RIPFILE";
        std::filesystem::create_directories(m_strFolder);
        // Message dialogs are answered and recorded; the cancel question as bCancelYes says.
        onModal = [this](CDialog& d) {
            // The template is checked before the cast below, which is valid only for a
            // CMessageDlg. False reports the dialog as not answered here.
            if (d.GetTemplateID() != IDD_MESSAGE_DLG)
                return false;
            auto& box = static_cast<CMessageDlg&>(d);
            messages.push_back(box.m_strMessage);
            // The cancel question is known by its text in the language current at that moment, so
            // it is still found after a language switch. Only this question can be answered with
            // IDCANCEL, and only while bCancelYes is false; other messages get IDOK.
            const bool bQuestion = box.m_strMessage == g_strPrintingCancel[g_nLanguage];
            pt::Click(d, !bQuestion || bCancelYes ? IDOK : IDCANCEL);
            return true;
        };
    }
    void WriteJob(const std::string& name, const engine_test::EngineJob& job)
    {
        rtlgen::SaveBytes(m_strFolder + "/" + name, engine_test::JobFileBytes(job, 0));
    }
    // Looks for the text of language 0 only. The test that ends its print in language 1 has to
    // search boxTexts itself.
    bool Completed() const
    {
        return std::find(boxTexts.begin(), boxTexts.end(), CString(g_strPrintingCompleted[0])) != boxTexts.end();
    }
    // No print data reaches the controller for a while, once what was in flight has arrived.
    bool NothingArrives()
    {
        // A condition that is never true turns WaitFor into a plain wait. The first wait lets data
        // already on its way arrive, so that it isn't counted as sent during the second one, over
        // which the byte count must stand still.
        WaitFor([] { return false; }, 300);
        const ULONGLONG nBytes = Stats().bytes;
        WaitFor([] { return false; }, 400);
        return Stats().bytes == nBytes;
    }
    // The print tab's job has ended and the page is idle again.
    static void ExpectIdle(CHelmoDlg& d)
    {
        CPrintTab& tab = d.m_tabPrint;
        EXPECT_EQ(tab.m_bPrintRunning, 0);
        EXPECT_EQ(tab.m_bPrintPaused, 0);
        // The text is compared in language 0, so a test that has switched the language must switch
        // back and apply it before calling this.
        EXPECT_EQ(Text(tab, IDC_PRINT_START), g_strStart[0]);
        EXPECT_FALSE(Enabled(tab, IDC_PRINT_CANCEL));
        EXPECT_TRUE(Enabled(tab, IDC_PRINT_LEFT_MARGIN));
        EXPECT_TRUE(Enabled(d, IDC_NOZZLE_TEST));
        // The end of a job, whether printed or cancelled, must also have closed the reader of its
        // file.
        EXPECT_EQ(g_printTab.m_ripFileC1A.m_pFile, nullptr);
    }

    // Grows over the whole test. Clear it before checking the messages of one step by count or
    // position.
    std::vector<CString> messages;
    // Read when the question appears, so a test can change the answer between two clicks on
    // Cancel.
    bool bCancelYes = true;

private:
    std::string m_strFolder;
};

TEST_F(PrintTabMainTest, AFileOpenedOnThePrintTabPrintsToItsEnd)
{
    WriteJob("p.rtl", PrintTabJob(1, 2558 + 100));
    // Filled while the job prints and checked after the dialog has closed.
    bool bLockedWhilePrinting = false;
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "p.rtl");
        CPrintTab& tab = d.m_tabPrint;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_EQ(tab.m_bPrintRunning, 1);
        EXPECT_EQ(g_bPrintFromPrintTab, 1);
        EXPECT_EQ(Text(tab, IDC_PRINT_START), g_strPause[0]);
        bLockedWhilePrinting = Enabled(tab, IDC_PRINT_CANCEL) && !Enabled(tab, IDC_PRINT_LEFT_MARGIN)
                               && !Enabled(d, IDC_NOZZLE_TEST) && !Enabled(tab.m_rtlPageC1A, IDC_RTL_OPEN);
        // A default CTime stands for no time recorded. A start that is refused or fails must leave
        // the start time at that value.
        EXPECT_NE(d.m_ctPrintStartTime, CTime());
        ASSERT_TRUE(WaitFor([&] { return tab.m_bPrintRunning == 0; }, 60000));
        ExpectIdle(d);
        EXPECT_TRUE(Enabled(tab.m_rtlPageC1A, IDC_RTL_OPEN));
        EXPECT_NE(d.m_ctPrintEndTime, CTime());
        d.CloseProgram(0);
    });
    EXPECT_TRUE(bLockedWhilePrinting);
    EXPECT_TRUE(Completed());
    // Start sends the parameters once. A resume would send them again and raise the count to 2.
    EXPECT_EQ(Writes(REG_JOB_PRINT_PARAMS), 1);
    const SimStreamStats stats = Stats();
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_TRUE(stats.jobs[0].ended);
    EXPECT_EQ(stats.jobs[0].bandPasses.size(), 2u);
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
}

// The bar and the percentage both follow the bands the controller has printed, so they agree
// all through the print and end full at 100 %.
TEST_F(PrintTabMainTest, TheBarAndThePercentageFollowThePrintedBandsToAHundred)
{
    // Six full bands give the bar several positions to pass through, and the delay below spreads
    // them out so that the polling can see them one by one.
    WriteJob("p.rtl", PrintTabJob(1, 2558 * 6));
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 60; });
    std::vector<std::pair<int, CString>> seen; // bar position, percentage text
    int nMax = 0;
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "p.rtl");
        CPrintTab& tab = d.m_tabPrint;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        // The condition also takes the samples: each time it is called it reads bar and text
        // together and keeps the pair if it differs from the last one. It ends the wait when the
        // job is no longer running.
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::pair<int, CString> now{tab.m_ctrlProgress.GetPos(), Text(tab, IDC_PRINT_PROGRESS_TEXT)};
                // seen.empty() has to be tested first, because back() on an empty vector is
                // undefined. Pairs read after the job has ended are not kept.
                if (tab.m_bPrintRunning == 1 && (seen.empty() || seen.back() != now))
                    seen.push_back(now);
                return tab.m_bPrintRunning == 0;
            },
            60000));
        nMax = g_printTab.m_nProgressMax;
        d.CloseProgram(0);
    });
    // Asserted rather than expected, since nMax is the divisor in the loop below and must not be
    // zero there.
    ASSERT_EQ(nMax, 6); // six bands, no flush band at 600 dpi along in one pass
    ASSERT_GT(seen.size(), 3u);
    for (const auto& [nPos, strPercent] : seen) {
        CString strExpected;
        // The percentage is cut, not rounded: 1 of 6 bands gives 16%, 5 of 6 gives 83%, and only 6
        // of 6 gives 100%.
        strExpected.Format("%d%%", nPos * 100 / nMax);
        EXPECT_EQ(strPercent, strExpected) << "at " << nPos;
    }
    // The full bar must be on show while m_bPrintRunning is still 1, because the sampling above
    // drops whatever comes later.
    EXPECT_EQ(seen.back(), (std::pair<int, CString>{nMax, "100%"}));
}

TEST_F(PrintTabMainTest, DoubleStrikeAndTheInterleaveChoicePrintThroughTheStartsHeaderRead)
{
    const engine_test::EngineJob file = PrintTabJob(8, 2558 + 100);
    WriteJob("p.rtl", file);
    int nDoubleStrike = 0;
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "p.rtl");
        CPrintTab& tab = d.m_tabPrint;
        // The file has no interleave; the operator ticks Double Strike and Interleave 1.
        ASSERT_TRUE(pt::Click(tab.m_rtlPageC1A, IDC_RTL_DOUBLE_STRIKE));
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_INTERLEAVE1));
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_EQ(tab.m_bPrintRunning, 1);
        // Taken from the reader while the job runs, after Start has gone through. Together with
        // the checks that follow it shows that the operator's choices outlast the start, although
        // the file itself asks for neither.
        nDoubleStrike = g_printTab.m_ripFileC1A.m_nDoubleStrike;
        EXPECT_EQ(tab.m_rtlPageC1A.IsDlgButtonChecked(IDC_RTL_DOUBLE_STRIKE), BST_CHECKED);
        EXPECT_EQ(tab.InterleaveOfBoxes(), 1);
        EXPECT_EQ(g_nPassMode, 1);
        ASSERT_TRUE(WaitFor([&] { return tab.m_bPrintRunning == 0; }, 60000));
        d.CloseProgram(0);
    });
    EXPECT_EQ(nDoubleStrike, 3);
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_TRUE(stats.jobs[0].ended);
    // The controller got the stream of the file in interleave 1 with Double Strike.
    engine_test::EngineJob printed = file;
    // The expected job is the same file with the operator's two choices applied to it. The engine
    // is run on it directly, without the dialog, and the length of its output is compared with
    // what the controller received; the bytes themselves are not.
    printed.nPassMode = 1;
    engine_test::JobFolder folder;
    const engine_test::JobOutput expected = engine_test::RunEngineJob(engine_test::DoubleStrike(printed), folder);
    EXPECT_EQ(stats.jobs[0].bytes, expected.stream.size());
    // Closes the global reader while folder still exists, as folder is destroyed only when the
    // test body ends.
    g_printTab.m_ripFileC1A.Close();
}

// The one Start button starts, pauses and resumes, depending on the state it finds, and its text
// names the next action: Pause while printing, Resume while paused. Each click here therefore
// relies on the state left by the one before.
TEST_F(PrintTabMainTest, StartPausesAndResumesAndNothingIsSentWhilePaused)
{
    // Twelve bands and a delay on the controller leave plenty of the job to print when the first
    // band pass is seen, so the pause falls in the middle of it.
    WriteJob("p.rtl", PrintTabJob(2, 2558 * 12));
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "p.rtl");
        CPrintTab& tab = d.m_tabPrint;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        // The emptiness check guards jobs[0], as no job is listed until the first data has come
        // in.
        ASSERT_TRUE(WaitFor([&] { return !Stats().jobs.empty() && !Stats().jobs[0].bandPasses.empty(); }, 20000));
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        EXPECT_EQ(tab.m_bPrintPaused, 1);
        EXPECT_EQ(Text(tab, IDC_PRINT_START), g_strResume[0]);
        // Paused, the margins across may change; the main dialog's lamp shows the pause.
        EXPECT_TRUE(Enabled(tab, IDC_PRINT_LEFT_MARGIN));
        EXPECT_FALSE(Enabled(tab, IDC_PRINT_TOP_MARGIN));
        EXPECT_TRUE(NothingArrives());

        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        EXPECT_EQ(tab.m_bPrintPaused, 0);
        EXPECT_EQ(Text(tab, IDC_PRINT_START), g_strPause[0]);
        EXPECT_EQ(Writes(REG_PRINT_RESUME), 1);
        // The resume sends the parameters again, without a new data path.
        EXPECT_EQ(Writes(REG_JOB_PRINT_PARAMS), 2);
        ASSERT_TRUE(WaitFor([&] { return tab.m_bPrintRunning == 0; }, 60000));
        ExpectIdle(d);
        d.CloseProgram(0);
    });
    EXPECT_EQ(Writes(REG_PRINT_PAUSE), 1);
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(Stats().jobs.size() == 1 && Stats().jobs[0].ended);
}

TEST_F(PrintTabMainTest, ALanguageSwitchDuringAPauseKeepsThePrintWhichThenResumesToItsEnd)
{
    WriteJob("p.rtl", PrintTabJob(10, 2558 * 12));
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "p.rtl");
        CPrintTab& tab = d.m_tabPrint;
        CRtlColor1Tab& page = tab.m_rtlPageC1A;
        // Ticked before the start so that a page rebuilt with its default values would show up
        // after the language switch, both in the check box and in the reader.
        ASSERT_TRUE(pt::Click(page, IDC_RTL_VERT_MIRROR));
        const CString strPath = page.m_strFilePath;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_TRUE(WaitFor([&] { return !Stats().jobs.empty() && !Stats().jobs[0].bandPasses.empty(); }, 20000));
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_EQ(tab.m_bPrintPaused, 1);

        // Setting the number alone does not renew the texts already on show; ApplyLanguage does
        // that for the open pages.
        g_nLanguage = 1;
        d.ApplyLanguage();
        // The pause, its buttons and the file stay; the texts are Korean.
        EXPECT_EQ(tab.m_bPrintRunning, 1);
        EXPECT_EQ(tab.m_bPrintPaused, 1);
        EXPECT_EQ(Text(tab, IDC_PRINT_START), g_strResume[1]);
        EXPECT_TRUE(Enabled(tab, IDC_PRINT_START));
        EXPECT_TRUE(Enabled(tab, IDC_PRINT_CANCEL));
        EXPECT_TRUE(Enabled(tab, IDC_PRINT_LEFT_MARGIN));
        EXPECT_FALSE(Enabled(tab, IDC_PRINT_TOP_MARGIN));
        EXPECT_FALSE(Enabled(page, IDC_RTL_OPEN));
        EXPECT_TRUE(Enabled(page, IDC_RTL_C_SPEED));
        EXPECT_EQ(page.m_strFilePath, strPath);
        EXPECT_EQ(Text(page, IDC_RTL_FILE_PATH), strPath);
        CString strWidth;
        // The width text is made anew from the reader's value with the format of language 1, so it
        // also shows that the reader kept its file.
        strWidth.Format(g_strWidthMm[1], g_printTab.m_ripFileC1A.m_dWidthMm);
        EXPECT_EQ(Text(page, IDC_RTL_WIDTH), strWidth);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_RTL_VERT_MIRROR), BST_CHECKED);
        EXPECT_EQ(g_printTab.m_ripFileC1A.m_bVertMirror, 1);
        // Nothing goes out while the controller holds the pause.
        EXPECT_TRUE(NothingArrives());

        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        EXPECT_EQ(tab.m_bPrintPaused, 0);
        EXPECT_EQ(Text(tab, IDC_PRINT_START), g_strPause[1]);
        ASSERT_TRUE(WaitFor([&] { return tab.m_bPrintRunning == 0; }, 60000));
        // ExpectIdle compares with the texts of language 0, and the language is a global that
        // would otherwise stay changed after this test. The completion message came before this,
        // which is why it is looked up in language 1 below.
        g_nLanguage = 0;
        d.ApplyLanguage();
        ExpectIdle(d);
        d.CloseProgram(0);
    });
    EXPECT_EQ(Writes(REG_PRINT_RESUME), 1);
    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_TRUE(stats.jobs[0].ended);
    EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), CString(g_strPrintingCompleted[1])), boxTexts.end());
}

TEST_F(PrintTabMainTest, CancelAnsweredNoTakesBackOnlyItsOwnPauseAndYesCancels)
{
    WriteJob("p.rtl", PrintTabJob(3, 2558 * 12));
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "p.rtl");
        CPrintTab& tab = d.m_tabPrint;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_TRUE(WaitFor([&] { return !Stats().jobs.empty(); }, 20000));

        // No: the pause the Cancel button made is taken back.
        bCancelYes = false;
        // Cancel first pauses the job and then asks. After No it resumes what it paused itself,
        // which accounts for one pause and one resume on the controller and no abort.
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_CANCEL));
        EXPECT_EQ(messages, std::vector<CString>{g_strPrintingCancel[0]});
        EXPECT_EQ(tab.m_bPrintRunning, 1);
        EXPECT_EQ(tab.m_bPrintPaused, 0);
        EXPECT_EQ(Writes(REG_PRINT_PAUSE), 1);
        EXPECT_EQ(Writes(REG_PRINT_RESUME), 1);
        EXPECT_EQ(Writes(REG_PRINT_ABORT), 0);

        // No for the operator's pause: it stays.
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_EQ(tab.m_bPrintPaused, 1);
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_CANCEL));
        EXPECT_EQ(tab.m_bPrintPaused, 1);
        // The two pauses are the one from the first Cancel and the one from Start. Cancel on a job
        // that is already paused sends no pause of its own, so after No there is nothing to take
        // back and the resume count stays at 1.
        EXPECT_EQ(Writes(REG_PRINT_PAUSE), 2);
        EXPECT_EQ(Writes(REG_PRINT_RESUME), 1);

        // Yes: cancelled on the controller and on the console.
        bCancelYes = true;
        // The two questions answered No are still recorded. Without them the list holds just the
        // question and the confirmation of this click.
        messages.clear();
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_CANCEL));
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], g_strPrintingCancel[0]);
        EXPECT_EQ(messages[1], CString("\r\n\r\n") + g_strPrintingCancelled[0]);
        EXPECT_EQ(Writes(REG_PRINT_ABORT), 1);
        EXPECT_EQ(tab.m_bPausedForCancel, 0);
        ExpectIdle(d);
        EXPECT_EQ(g_printOutput.m_nState, 0);
        d.CloseProgram(0);
    });
    EXPECT_FALSE(Completed());
}

TEST_F(PrintTabMainTest, TheWidthAndTheNotificationLinkRefuseAStart)
{
    WriteJob("narrow.rtl", PrintTabJob(4, 100));
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "narrow.rtl");
        CPrintTab& tab = d.m_tabPrint;
        // Three copies of the 24 pixels fit beside the margin, four do not.
        const double dImageWidth = g_printTab.m_ripFileC1A.m_dWidthMm;
        // The margin is held in tenths of a millimetre, hence the factor 10. It leaves room for
        // 3.5 image widths: three copies take 3 of them and fit, four would take 4 and do not.
        tab.m_nRtlLeftMargin = static_cast<int>((d.m_dMaxPrintWidth - 3.5 * dImageWidth) * 10);
        const double dMargin = tab.m_nRtlLeftMargin / 10.0;
        tab.m_nSideCopyNumber = 4;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        CString strWidth;
        // The message gives the limit in whole millimetres, the margin, the width of one copy and
        // the right edge that four copies would reach.
        strWidth.Format(g_strMaximumPrintWidthExceededMm[0], static_cast<int>(d.m_dMaxPrintWidth), dMargin, dImageWidth,
                        dMargin + 4 * dImageWidth);
        EXPECT_EQ(boxTexts, std::vector<CString>{strWidth});
        EXPECT_EQ(tab.m_bPrintRunning, 0);
        EXPECT_EQ(Writes(REG_JOB_PRINT_PARAMS), 0);
        // Lowered in the job block, which is where CheckPrintWidth takes the number from. The
        // page's own entry stays at 4.
        g_printTab.m_nSideCopyNumber = 3;
        EXPECT_EQ(tab.CheckPrintWidth(), 0);

        boxTexts.clear();
        // Cleared by hand to act as a lost link, and set again before the dialog closes. The
        // refusal must come before any parameters are written or a start time is recorded.
        g_pciSocket.m_bConnected = 0;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        EXPECT_EQ(boxTexts, std::vector<CString>{"Socket Error (PCI)"});
        EXPECT_EQ(tab.m_bPrintRunning, 0);
        EXPECT_EQ(d.m_ctPrintStartTime, CTime());
        g_pciSocket.m_bConnected = 1;
        d.CloseProgram(0);
    });
    EXPECT_EQ(Writes(REG_JOB_PRINT_PARAMS), 0);
    EXPECT_TRUE(Stats().jobs.empty());
}

TEST_F(PrintTabMainTest, AStartWhoseFileCannotBeReadAgainFailsAndRecordsNoStartTime)
{
    WriteJob("gone.rtl", PrintTabJob(6, 100));
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "gone.rtl");
        // The file is removed after the page has read it, so opening succeeds and only the second
        // read, made by Start, can fail.
        std::filesystem::remove(sandbox.driveD() + "/PX-7362/RIPFILE/gone.rtl");
        CPrintTab& tab = d.m_tabPrint;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        // The parameters went out; the header read before the engine start failed.
        EXPECT_EQ(boxTexts, std::vector<CString>{g_strCanNotOpenRtlFile[0]});
        EXPECT_EQ(Writes(REG_JOB_PRINT_PARAMS), 1);
        EXPECT_EQ(tab.m_bPrintRunning, 0);
        EXPECT_EQ(Text(tab, IDC_PRINT_START), g_strStart[0]);
        EXPECT_FALSE(Enabled(tab, IDC_PRINT_CANCEL));
        EXPECT_EQ(d.m_ctPrintStartTime, CTime());
        EXPECT_EQ(g_printOutput.m_nState, 0);
        d.CloseProgram(0);
    });
    EXPECT_TRUE(Stats().jobs.empty());
}

TEST_F(PrintTabMainTest, AMachineErrorPausesThePrintTabJobBeforeItsDisplay)
{
    WriteJob("p.rtl", PrintTabJob(5, 2558 * 12));
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    std::vector<int> pausedAtDisplay;
    // A copy, because onModal is replaced next. Calling onModal from inside the new handler would
    // call that handler again without end.
    const auto answer = onModal;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() == IDD_ERROR_DISP_DLG) {
            // Notes the pause flag at the moment the display opens, which proves the order: a
            // pause made only afterwards would be recorded as 0.
            pausedAtDisplay.push_back(g_pMainDlg->m_tabPrint.m_bPrintPaused);
            pt::Click(dlg, IDCANCEL);
            return true;
        }
        return answer(dlg);
    };
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "p.rtl");
        CPrintTab& tab = d.m_tabPrint;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_TRUE(WaitFor([&] { return !Stats().jobs.empty(); }, 20000));
        // Bit 1 alone pauses nothing; another bit pauses the job before the display opens.
        SetStatus([](SimStatusBlock& b) { b.errorWord = 1ULL << 1; });
        // The first display must have opened before the status changes again, or the console might
        // see only the second error word and the list would lack its first entry.
        ASSERT_TRUE(WaitFor([&] { return pausedAtDisplay.size() == 1; }, 5000));
        SetStatus([](SimStatusBlock& b) { b.errorWord = 1ULL << 9; });
        ASSERT_TRUE(WaitFor([&] { return pausedAtDisplay.size() == 2; }, 5000));
        EXPECT_EQ(pausedAtDisplay, (std::vector<int>{0, 1}));
        EXPECT_EQ(Text(tab, IDC_PRINT_START), g_strResume[0]);
        SetStatus([](SimStatusBlock& b) { b.errorWord = 0; });
        ASSERT_TRUE(WaitFor([&] { return d.m_ErrorWord == 0; }, 3000));
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_CANCEL));
        ExpectIdle(d);
        d.CloseProgram(0);
    });
    // The machine error made this one pause. The Cancel that follows finds the job already paused
    // and adds none.
    EXPECT_EQ(Writes(REG_PRINT_PAUSE), 1);
}

// ---- the test print ----

// The bars of K and Y, drop 1, 10 mm across: 236 pixels, rows of 59 bytes, bars of 7 bytes.
int TestBarPixel(int nPlane, int, int nColumn)
{
    // Translates the plane's position into the number of its colour button, which also gives the
    // place of its bar. Plane 3 is colour 0 and plane 2 is colour 3, the two that are ticked.
    constexpr int kColourOfPlane[8] = {1, 2, 3, 0, 4, 5, 6, 7}; // C M Y K R O B Gy
    const int nColour = kColourOfPlane[nPlane];
    const bool bTicked = nColour == 0 || nColour == 3;
    const int nByte = nColumn / 4;
    // A byte holds four pixels, so a bar of 7 bytes is 28 columns wide. Colour 0 fills bytes 0 to
    // 6, columns 0 to 27; colour 3 fills bytes 21 to 27, columns 84 to 111. The line number plays
    // no part, as the bars run straight along the print.
    return bTicked && nByte >= nColour * 7 && nByte < nColour * 7 + 7 ? 1 : 0;
}

TEST_F(PrintTabMainTest, ATestPrintRunsThroughThePrintTabAndPrintsItsBars)
{
    std::vector<std::pair<int, std::vector<BYTE>>> blocks;
    sim.WithMachine([&](CSimMachine& m) {
        // Keeps a copy of each block with its pass number, because the pixels are checked only
        // after the dialog has closed.
        m.PrintInput().SetBlockObserver([&blocks](int, int pass, char, const BYTE* data, std::size_t n) {
            blocks.emplace_back(pass, std::vector<BYTE>(data, data + n));
        });
    });
    const std::string testFile = sandbox.driveD() + "/PX-7362/TestPrint.rtl";
    bool bFileWhilePrinting = false;
    const auto answer = onModal;
    onModal = [&](CDialog& dlg) {
        // The test print's file must exist when the progress dialog opens and be gone once the
        // print is over, so its presence is noted here. The dialog itself is passed on unanswered
        // and runs to its own end.
        if (dlg.GetTemplateID() == IDD_CALIB_PRINT_DLG)
            bFileWhilePrinting = std::filesystem::exists(testFile);
        return answer(dlg);
    };
    RunMainDialog([&](CHelmoDlg& d) {
        ASSERT_TRUE(WaitFor([] { return g_pciSocket.m_bConnected == 1; }));
        CTestPrintTab& page = d.m_tabTestPrint;
        // An arbitrary value that the test print must leave in place.
        d.m_tabAdjustment.m_nRightMarginApplied = 55;
        ASSERT_TRUE(pt::Click(page, IDC_TEST_COLOR_K));
        ASSERT_TRUE(pt::Click(page, IDC_TEST_COLOR_K + 3));
        ASSERT_TRUE(pt::Click(page, IDC_TEST_PRINT_COLOR_BAR));
        // The handler returns once the progress dialog has seen the print to its end.
        EXPECT_TRUE(Completed());
        EXPECT_EQ(d.m_tabPrint.m_bPrintRunning, 0);
        EXPECT_EQ(d.m_tabAdjustment.m_nRightMarginApplied, 55);
        EXPECT_FALSE(std::filesystem::exists(testFile));
        EXPECT_TRUE(Enabled(page, IDC_TEST_PRINT_COLOR_BAR));
        d.CloseProgram(0);
    });
    EXPECT_TRUE(bFileWhilePrinting);
    EXPECT_EQ(Writes(REG_CALIB_PATTERN_START), 1);
    EXPECT_EQ(Writes(REG_CALIB_PRINT_PARAMS), 1);

    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 1u);
    EXPECT_TRUE(stats.jobs[0].ended);
    // Describes what the controller should have received: one band of 23 lines printed ten times,
    // with TestBarPixel giving the expected value of each pixel.
    engine_test::EngineJob job;
    job.nResolutionCode = 0;
    job.nWidth = 236;
    job.nHeight = 23;
    job.nPrintDir = 0;
    job.nCopies = 10;
    job.pixels = TestBarPixel;
    engine_test::StreamRead received;
    for (const auto& [nPass, data] : blocks) {
        // Pass numbers count from 1 and are expected in order. The first block of pass 1 finds 1 >
        // 0 and opens an entry, further blocks of pass 1 join it, and pass 2 opens the next.
        if (static_cast<std::size_t>(nPass) > received.bandPasses.size())
            received.bandPasses.emplace_back();
        engine_test::HeadBlockRead block;
        // Heads are lettered by their order of arrival within the pass: the first block is A, the
        // second B. The head given to the observer is not used.
        block.chHead = static_cast<char>('A' + received.bandPasses.back().size());
        block.data.assign(data.begin(), data.end());
        received.bandPasses.back().push_back(std::move(block));
    }
    const engine_test::LineIdCheck check = engine_test::CheckLineIds(job, received);
    EXPECT_EQ(check.nFaults, 0);
    for (const std::string& e : check.errors)
        ADD_FAILURE() << e;
    // Every pixel of the eight planes of the ten copies of the band was found in its place.
    EXPECT_EQ(check.nPixelsPrinted, 8LL * 236 * 23 * 10);
}

TEST_F(PrintTabMainTest, ACoverOpenedDuringATestPrintCancelsItsJob)
{
    const std::string testFile = sandbox.driveD() + "/PX-7362/TestPrint.rtl";
    // Starts at -1 so that a display that never opened cannot pass for one that found the print
    // stopped.
    int nRunningAtDisplay = -1;
    const auto answer = onModal;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() == IDD_CALIB_PRINT_DLG) {
            // The cover opens once the print data flows.
            QTimer::singleShot(0, [this] {
                // Run from a timer so that the handler can return first and let the progress
                // dialog open. The wait then makes sure that the error meets a job whose data is
                // already arriving.
                WaitFor([&] { return !Stats().jobs.empty(); }, 20000);
                SetStatus([](SimStatusBlock& b) { b.errorWord = 1ULL << 2; });
            });
            return false;
        }
        if (dlg.GetTemplateID() == IDD_ERROR_DISP_DLG) {
            nRunningAtDisplay = g_pMainDlg->m_tabPrint.m_bPrintRunning;
            pt::Click(dlg, IDCANCEL);
            return true;
        }
        return answer(dlg);
    };
    RunMainDialog([&](CHelmoDlg& d) {
        ASSERT_TRUE(WaitFor([] { return g_pciSocket.m_bConnected == 1; }));
        CTestPrintTab& page = d.m_tabTestPrint;
        // Makes the test print long, so that it is still going when the cover opens.
        page.m_nPrintLength = 2000;
        ASSERT_TRUE(pt::Click(page, IDC_TEST_COLOR_K));
        ASSERT_TRUE(pt::Click(page, IDC_TEST_PRINT_FULL_COLOR));
        // The error display stopped the print tab; the test print still cancelled the job.
        EXPECT_EQ(messages.back(), CString("\r\n\r\n") + g_strPrintingCancelled[0]);
        EXPECT_EQ(g_printOutput.m_nState, 0);
        EXPECT_EQ(g_printTab.m_ripFileC1A.m_pFile, nullptr);
        EXPECT_EQ(d.m_tabPrint.m_bPrintRunning, 0);
        EXPECT_FALSE(std::filesystem::exists(testFile));
        EXPECT_TRUE(Enabled(page, IDC_TEST_PRINT_FULL_COLOR));
        SetStatus([](SimStatusBlock& b) { b.errorWord = 0; });
        ASSERT_TRUE(WaitFor([&] { return d.m_ErrorWord == 0; }, 3000));
        d.CloseProgram(0);
    });
    // The error display had stopped the print tab before the test print's dialog ended.
    EXPECT_EQ(nRunningAtDisplay, 0);
    EXPECT_FALSE(Completed());
}

TEST_F(PrintTabMainTest, ATestPrintWhoseStartIsRefusedSendsNoCalibrationSetUp)
{
    RunMainDialog([&](CHelmoDlg& d) {
        // The link comes up during the run. Waiting for it first keeps a late connection from
        // overwriting the 0 set next.
        ASSERT_TRUE(WaitFor([] { return g_pciSocket.m_bConnected == 1; }));
        g_pciSocket.m_bConnected = 0;
        ASSERT_TRUE(pt::Click(d.m_tabTestPrint, IDC_TEST_PRINT_FULL_COLOR));
        EXPECT_EQ(boxTexts, std::vector<CString>{"Socket Error (PCI)"});
        g_pciSocket.m_bConnected = 1;
        EXPECT_FALSE(std::filesystem::exists(sandbox.driveD() + "/PX-7362/TestPrint.rtl"));
        d.CloseProgram(0);
    });
    // The progress dialog must not open for a refused start, and neither of the two calibration
    // registers may have been written.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), IDD_CALIB_PRINT_DLG), 0);
    EXPECT_EQ(Writes(REG_CALIB_PRINT_PARAMS), 0);
    EXPECT_EQ(Writes(REG_CALIB_PATTERN_START), 0);
}

} // namespace
