// One print at a time, through the main dialog against the simulated controller: while a
// print-tab job or a job-list job prints or is paused, every other start of a print (the job
// list's Print, the print tab's Start, a test print, a calibration pattern) is refused with
// "Another print is running." and changes nothing: no register is written, no job value, flag
// or reader of the running job is touched. The running job then prints to its end, alone.

#include "job_print_fixture.h"

#include "print/engine/print_globals.h"
#include "print/engine/print_screens.h"
#include "screens/calibration/calib_user_tab.h"
#include "screens/jobs/print_tab.h"
#include "screens/jobs/test_print_tab.h"

namespace {

namespace pt = platform::test;

constexpr UINT IDC_PAUSE = 1018;
constexpr BYTE kWinderManual = 0x20; // status byte 31 bit 5

// What a refused start must leave as it was.
struct RunningJob {
    int bPrintFromPrintTab;
    int nPrintMode;
    int nPassMode;
    int nRtlLeftMargin;
    int nBackCopyNumber;
    int bPrintByLength;
    int nLengthLines;
    int bRowLengthMode;
    int bRowColorBand;
    bool bReaderOpen;
    int bPrintRunning;
    int bPrintPaused;
    int bJobActive;
    int bJobPaused;
    bool operator==(const RunningJob&) const = default;
};

RunningJob RunningJobOf(CHelmoDlg& d)
{
    return {g_bPrintFromPrintTab,
            g_nPrintMode,
            g_nPassMode,
            g_printTab.m_nRtlLeftMargin,
            g_printTab.m_nBackCopyNumber,
            g_printTab.m_bPrintByLength,
            g_printTab.m_nLengthLines,
            g_pCurJobRow->m_bLengthMode,
            g_pCurJobRow->m_bColorBand,
            g_printTab.m_ripFileC1A.m_pFile != nullptr,
            d.m_tabPrint.m_bPrintRunning,
            d.m_tabPrint.m_bPrintPaused,
            d.m_tabJob.m_bJobActive,
            d.m_tabJob.m_bJobPaused};
}

// A start as the operator makes it; a button that the running print has greyed is pressed
// all the same, since the refusal must not hang on the button's state.
struct PrintStart {
    const char* what;
    void (*press)(CHelmoDlg& d);
};

void Press(CWnd& page, UINT nID)
{
    page.GetDlgItem(static_cast<int>(nID))->EnableWindow(TRUE);
    pt::Click(page, nID);
}

const PrintStart kJobListPrint{"job list Print", [](CHelmoDlg& d) { Press(d.m_tabJob, IDC_JOB_PRINT); }};
const PrintStart kPrintTabStart{"print tab Start", [](CHelmoDlg& d) { Press(d.m_tabPrint, IDC_PRINT_START); }};
const PrintStart kTestPrint{"test print", [](CHelmoDlg& d) { Press(d.m_tabTestPrint, IDC_TEST_PRINT_COLOR_BAR); }};
const PrintStart kPattern{"calibration pattern",
                          [](CHelmoDlg& d) { Press(d.m_tabCalibration.m_pageUser, IDC_CALIB_USER_HORIZONTAL); }};

class OnePrintAtATimeTest : public JobPrintMainTest {
protected:
    void SetUp() override
    {
        JobPrintMainTest::SetUp();
        // The winder question would come first if a start asked anything before refusing.
        SetStatus([](SimStatusBlock& b) { b.controlFlags |= kWinderManual; });
        sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 80; });
        AnswerQuestions(m_bYes);
    }

    // Each start refused alone with its message, nothing written, nothing of the job changed.
    void ExpectRefused(CHelmoDlg& d, const char* pszState, std::initializer_list<PrintStart> starts)
    {
        for (const PrintStart& start : starts) {
            SCOPED_TRACE(std::string(pszState) + ", " + start.what);
            const RunningJob before = RunningJobOf(d);
            sim.WithMachine([](CSimMachine& m) { m.ClearRequests(); });
            boxTexts.clear();
            messages.clear();
            opened.clear();
            start.press(d);
            EXPECT_EQ(boxTexts, std::vector<CString>{"Another print is running."});
            EXPECT_TRUE(messages.empty()) << "nothing asked";
            EXPECT_EQ(opened, std::vector<UINT>{0}) << "only the message box";
            EXPECT_TRUE(RunningJobOf(d) == before);
            EXPECT_EQ(RegisterWrites(), 0);
        }
    }
    int RegisterWrites()
    {
        return sim.WithMachine([](CSimMachine& m) {
            return static_cast<int>(std::count_if(m.Requests().begin(), m.Requests().end(),
                                                  [](const SimRequest& r) { return r.command == sim::kCmdWrite; }));
        });
    }
    bool Printing() { return !Stats().jobs.empty() && !Stats().jobs[0].bandPasses.empty(); }
    void ExpectOneJobPrinted()
    {
        const SimStreamStats stats = Stats();
        EXPECT_EQ(stats.errors, 0) << stats.lastError;
        ASSERT_EQ(stats.jobs.size(), 1u);
        EXPECT_TRUE(stats.jobs[0].ended);
    }

    bool m_bYes = true;
};

TEST_F(OnePrintAtATimeTest, WhileAPrintTabJobPrintsOrIsPausedEveryOtherStartIsRefused)
{
    WriteJobs({SmallJob(1, 300)});
    engine_test::EngineJob file = SmallJob(2, 2558 * 16);
    file.bColourBand = false;
    rtlgen::SaveBytes(sandbox.driveD() + "/PX-7362/RIPFILE/p.rtl", engine_test::JobFileBytes(file, 0));
    RunMainDialog([&](CHelmoDlg& d) {
        OrderJobs(d, 1);
        OpenOnPrintTab(d, "p.rtl");
        CPrintTab& tab = d.m_tabPrint;
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_TRUE(WaitFor([&] { return Printing(); }, 20000));
        ExpectRefused(d, "printing", {kJobListPrint, kTestPrint, kPattern});
        ASSERT_EQ(tab.m_bPrintRunning, 1);
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_EQ(tab.m_bPrintPaused, 1);
        ExpectRefused(d, "paused", {kJobListPrint, kTestPrint, kPattern});
        EXPECT_EQ(Status(d.m_tabJob, 1), JOB_STANDBY);

        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_TRUE(WaitFor([&] { return tab.m_bPrintRunning == 0; }, 60000));
        d.CloseProgram(0);
    });
    ExpectOneJobPrinted();
}

TEST_F(OnePrintAtATimeTest, WhileAJobListJobPrintsOrIsPausedEveryOtherStartIsRefused)
{
    WriteJobs({SmallJob(1, 2558 * 16)});
    rtlgen::SaveBytes(sandbox.driveD() + "/PX-7362/RIPFILE/p.rtl", engine_test::JobFileBytes(SmallJob(2, 300), 0));
    RunMainDialog([&](CHelmoDlg& d) {
        OpenOnPrintTab(d, "p.rtl");
        OrderJobs(d, 1);
        CJobTab& tab = d.m_tabJob;
        ClickPrint(d);
        ASSERT_TRUE(WaitFor([&] { return Printing(); }, 20000));
        ExpectRefused(d, "printing", {kPrintTabStart, kTestPrint, kPattern});
        ASSERT_EQ(tab.m_bJobActive, 1);
        ASSERT_TRUE(pt::Click(d, IDC_PAUSE));
        ASSERT_EQ(tab.m_bJobPaused, 1);
        ExpectRefused(d, "paused", {kPrintTabStart, kTestPrint, kPattern});

        ASSERT_TRUE(pt::Click(d, IDC_PAUSE));
        ASSERT_TRUE(WaitFor([&] { return Status(tab, 1) == JOB_PRINTED && tab.m_bJobActive == 0; }, 60000));
        d.CloseProgram(0);
    });
    ExpectOneJobPrinted();
}

} // namespace
