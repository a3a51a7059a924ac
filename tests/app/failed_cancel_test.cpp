// A cancel that fails, on the print tab and in the job list by one table, through the main
// dialog against the simulated controller: the tab shows the job as it then is. A job that
// goes on keeps its pause (lamp lit, Resume offered, nothing sent) and is cancelled by a second
// try; a job that ended while the cancel waited leaves no pause (lamp off, Pause offered, flags
// cleared).

#include "job_print_fixture.h"

#include "app/status_panel_tables.h"
#include "link/register_map.h"
#include "screens/host/status_images.h"
#include "screens/jobs/print_cancel_wait_dlg.h"
#include "screens/jobs/print_tab.h"

#include <QTimer>

#include <functional>
#include <ostream>

namespace {

namespace pt = platform::test;

constexpr UINT IDC_ABORT = 1017;
constexpr UINT IDC_PAUSE = 1018;

class FailedCancelTest : public JobPrintMainTest {
public:
    using JobPrintMainTest::ClickPrint;
    using MainDialogTest::OpenOnPrintTab;

protected:
    void SetUp() override
    {
        JobPrintMainTest::SetUp();
        sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 80; });
        AnswerQuestions(m_bYes);
    }
    // The controller takes the abort but its reply never comes: the cancel fails.
    void FailCancels()
    {
        sim.WithMachine([](CSimMachine& m) {
            m.Faults().Add({SimReplyFault::NoReply, WORD{REG_PRINT_ABORT}, sim::kCmdWrite, -1});
        });
    }
    // The job's data has all arrived; the controller holds its end back for a minute.
    void HoldPrintEnd()
    {
        sim.WithMachine([](CSimMachine& m) { m.Timings().printEndDelayMs = 60000; });
    }
    // The controller drops the job at the abort and shows its end, but never reports the
    // abort done; once the console has ended the job, the cancel's state read goes unanswered.
    void FailCancelOnceEnded(QTimer& watch, const std::function<bool()>& ended)
    {
        sim.WithMachine([](CSimMachine& m) { m.SetActionOutcome(REG_PRINT_ABORT, 0); });
        QObject::connect(&watch, &QTimer::timeout, [this, &watch, ended] {
            if (!ended())
                return;
            watch.stop();
            sim.WithMachine([](CSimMachine& m) {
                m.Faults().Add({SimReplyFault::NoReply, WORD{REG_PRINT_STATE}, sim::kCmdRead, -1});
            });
        });
        watch.start(10);
    }
    void AnswerCancels()
    {
        sim.WithMachine([](CSimMachine& m) {
            m.Faults().Clear();
            m.SetActionOutcome(REG_PRINT_ABORT, 1);
        });
    }
    bool Printing(std::size_t nJob)
    {
        const SimStreamStats stats = Stats();
        return stats.jobs.size() > nJob && !stats.jobs[nJob].bandPasses.empty();
    }
    bool Arrived(std::size_t nJob)
    {
        const SimStreamStats stats = Stats();
        return stats.jobs.size() > nJob && stats.jobs[nJob].ended;
    }
    bool NothingArrives()
    {
        WaitFor([] { return false; }, 300);
        const ULONGLONG nBytes = InputBytes();
        WaitFor([] { return false; }, 400);
        return InputBytes() == nBytes;
    }
    static bool LampLit(CHelmoDlg& d)
    {
        auto* pLamp = static_cast<CStatic*>(d.GetDlgItem(static_cast<int>(IDC_PAUSE_LAMP)));
        return pLamp->GetBitmap() == d.StatusImage(kLampGreen);
    }
    // "Printing was completed.": the print tab's box or the job list's message.
    bool CompletedSaid() const
    {
        const std::string strCompleted = g_strPrintingCompleted[0];
        std::vector<CString> said = boxTexts;
        said.insert(said.end(), messages.begin(), messages.end());
        return std::any_of(said.begin(), said.end(),
                           [&](const CString& s) { return std::string(s.GetString()).ends_with(strCompleted); });
    }

public:
    // Job jN alone in the print order.
    void OrderOnly(CHelmoDlg& d, int n)
    {
        CJobTab& tab = d.m_tabJob;
        for (int i = 0; i < tab.m_nJobCount; ++i) {
            g_arrJobTable[i].nOrderNo = 0;
            g_arrJobTable[i].nStatus = JOB_STANDBY;
        }
        JobItem& row = g_arrJobTable[RowOf(tab, n)];
        row.bSettingDone = 1;
        row.nOrderNo = 1;
        tab.m_nOrderCount = 1;
        tab.FillJobList();
        tab.SelectJob(0);
    }

protected:
    bool m_bYes = true;
};

// What a tab offers for its job: its start, its pause button (which shows the pause face) and
// its cancel button, and its job's flags.
struct TabUnderTest {
    const char* name;
    void (*start)(FailedCancelTest& t, CHelmoDlg& d, int nJob); // job jN of the job folder
    CWnd& (*buttons)(CHelmoDlg& d);                             // where the two buttons are
    UINT nPause;
    UINT nCancel;
    const char* const* pszEndedFace; // the pause button once no job runs
    int (*running)(CHelmoDlg& d);
    int (*paused)(CHelmoDlg& d);
    int (*pausedForCancel)(CHelmoDlg& d);
};

void PrintTo(const TabUnderTest& tab, std::ostream* os)
{
    *os << tab.name;
}

const TabUnderTest kTabs[] = {
    {"PrintTab",
     [](FailedCancelTest& t, CHelmoDlg& d, int nJob) {
         t.OpenOnPrintTab(d, "j" + std::to_string(nJob) + ".rtl");
         pt::Click(d.m_tabPrint, IDC_PRINT_START);
     },
     [](CHelmoDlg& d) -> CWnd& { return d.m_tabPrint; }, IDC_PRINT_START, IDC_PRINT_CANCEL, g_strStart,
     [](CHelmoDlg& d) { return d.m_tabPrint.m_bPrintRunning; },
     [](CHelmoDlg& d) { return d.m_tabPrint.m_bPrintPaused; },
     [](CHelmoDlg& d) { return d.m_tabPrint.m_bPausedForCancel; }},
    {"JobList",
     [](FailedCancelTest& t, CHelmoDlg& d, int nJob) {
         t.OrderOnly(d, nJob);
         t.ClickPrint(d);
     },
     [](CHelmoDlg& d) -> CWnd& { return d; }, IDC_PAUSE, IDC_ABORT, g_strPause,
     [](CHelmoDlg& d) { return d.m_tabJob.m_bJobActive; }, [](CHelmoDlg& d) { return d.m_tabJob.m_bJobPaused; },
     [](CHelmoDlg& d) { return d.m_tabJob.m_bPausedForAbort; }},
};

class FailedCancelTabTest : public FailedCancelTest, public ::testing::WithParamInterface<TabUnderTest> {};

TEST_P(FailedCancelTabTest, AJobThatGoesOnKeepsItsPauseAndOneThatEndedLeavesNone)
{
    const TabUnderTest& tab = GetParam();
    WriteJobs({SmallJob(1, 2558 * 16), SmallJob(2, 100)});
    RunMainDialog([&](CHelmoDlg& d) {
        CWnd& buttons = tab.buttons(d);
        ASSERT_TRUE(WaitFor([] { return g_pciSocket.m_bConnected == 1; }));
        tab.start(*this, d, 1);
        ASSERT_TRUE(WaitFor([&] { return Printing(0); }, 20000));

        // Cancel pauses the job, Yes, and the cancel fails: the job goes on, held.
        FailCancels();
        ASSERT_TRUE(pt::Click(buttons, tab.nCancel));
        EXPECT_EQ(Writes(REG_PRINT_PAUSE), 1);
        EXPECT_EQ(tab.running(d), 1);
        EXPECT_EQ(tab.paused(d), 1);
        EXPECT_EQ(tab.pausedForCancel(d), 0);
        EXPECT_EQ(Text(buttons, tab.nPause), g_strResume[0]);
        EXPECT_TRUE(Enabled(buttons, tab.nCancel));
        EXPECT_TRUE(LampLit(d));
        EXPECT_TRUE(NothingArrives());
        // Cancelled again, it ends.
        AnswerCancels();
        ASSERT_TRUE(pt::Click(buttons, tab.nCancel));
        EXPECT_EQ(tab.running(d), 0);
        EXPECT_FALSE(LampLit(d));

        // A paused job whose end comes while its cancel fails.
        HoldPrintEnd();
        tab.start(*this, d, 2);
        ASSERT_TRUE(WaitFor([&] { return Arrived(1); }, 20000));
        ASSERT_TRUE(pt::Click(buttons, tab.nPause));
        ASSERT_EQ(tab.paused(d), 1);
        QTimer watch;
        FailCancelOnceEnded(watch, [&] { return tab.running(d) == 0; });
        boxTexts.clear();
        messages.clear();
        ASSERT_TRUE(pt::Click(buttons, tab.nCancel));
        EXPECT_TRUE(CompletedSaid()) << "ended while the cancel waited";
        EXPECT_EQ(tab.running(d), 0);
        EXPECT_EQ(tab.paused(d), 0);
        EXPECT_EQ(tab.pausedForCancel(d), 0);
        EXPECT_EQ(Text(buttons, tab.nPause), tab.pszEndedFace[0]);
        EXPECT_FALSE(Enabled(buttons, tab.nCancel));
        EXPECT_FALSE(LampLit(d));
        AnswerCancels();
        d.CloseProgram(0);
    });
    EXPECT_EQ(Count(IDD_PRINT_CANCEL_WAIT_DLG), 3);
}

INSTANTIATE_TEST_SUITE_P(BothTabs, FailedCancelTabTest, ::testing::ValuesIn(kTabs),
                         [](const ::testing::TestParamInfo<TabUnderTest>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
