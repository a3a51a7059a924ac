// A pattern print after a paused and aborted job-list job prints to its end by itself.

#include "job_print_fixture.h"

#include "screens/calibration/calib_print_dlg.h"
#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/jobs/print_cancel_wait_dlg.h"

#include <QTimer>

namespace {

namespace pt = platform::test;

constexpr UINT IDC_ABORT = 1017;
constexpr UINT IDC_PAUSE = 1018;
constexpr UINT kNozzleTestButton = 1617;

class JobAbortMainTest : public JobPrintMainTest {
protected:
    void SetUp() override
    {
        JobPrintMainTest::SetUp();
        StoreCleanings(0);
    }
};

TEST_F(JobAbortMainTest, ANozzleTestAfterAPausedJobWasAbortedPrintsToItsEnd)
{
    WriteJobs({SmallJob(1, 2558 * 12)});
    // Slows the simulated machine so that the job is still printing when Pause is clicked.
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    // A named variable, because AnswerQuestions keeps a reference to it; a temporary would be gone
    // by the time a dialog asks.
    const bool bYes = true;
    AnswerQuestions(bYes);
    // A copy of the handler, since onModal is replaced next; calling onModal from inside the new
    // handler would recurse.
    const auto answerQuestions = onModal;
    CCalibPrintDlg* pPattern = nullptr;
    // The pattern dialog is just remembered and no button is clicked, so it must reach its end
    // unaided. Other dialogs go to the saved handler.
    onModal = [&](CDialog& d) {
        if (auto* p = dynamic_cast<CCalibPrintDlg*>(&d)) {
            pPattern = p;
            return true;
        }
        return answerQuestions(d);
    };
    bool bWedged = false;
    bool bPatternRan = false;
    RunMainDialog([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        OrderJobs(d, 1);
        ClickPrint(d);
        // At least one band pass must have arrived, so that the pause meets a job already on the
        // paper and not one still being set up.
        ASSERT_TRUE(WaitFor([&] { return Stats().jobs.size() == 1 && !Stats().jobs[0].bandPasses.empty(); }, 20000));
        pt::Click(d, IDC_PAUSE);
        ASSERT_EQ(tab.m_bJobPaused, 1);
        pt::Click(d, IDC_ABORT);
        ASSERT_EQ(tab.m_bJobActive, 0);
        ASSERT_EQ(Status(tab, 1), JOB_ABORT);
        const int nCancelsBefore = Count(IDD_PRINT_CANCEL_WAIT_DLG);
        const int nProgressAtAbort = g_arrJobTable[RowOf(tab, 1)].nProgress;

        // A pattern that waits for an operator's Resume is wedged: then it is cancelled, so
        // that the test ends.
        QTimer watch;
        int nTicks = 0;
        // The click that starts the pattern returns when its modal dialog has closed, so the
        // watching has to be done by a timer that fires in that dialog's event loop.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            CDialog* pActive = pt::ActiveModal();
            if (!pPattern || pActive != pPattern)
                return;
            CString strPause;
            pPattern->GetDlgItemText(IDC_CALIB_PRINT_PAUSE, strPause);
            // The pause button showing the Resume text means the pattern stands paused. Ticks
            // count only while the pattern is the active dialog; the 601st at 50 ms each, after
            // some 30 seconds, cancels it as well.
            if (strPause == g_strResume[0] || ++nTicks > 600) {
                bWedged = true;
                pt::Click(*pPattern, IDCANCEL);
            }
        });
        watch.start(50);
        const std::size_t nJobsBefore = Stats().jobs.size();
        pt::Click(d, kNozzleTestButton);
        watch.stop();
        bPatternRan = pPattern != nullptr;
        EXPECT_EQ(Count(IDD_PRINT_CANCEL_WAIT_DLG), nCancelsBefore);
        // The prime pattern's job goes out whole.
        EXPECT_TRUE(
            WaitFor([&] { return Stats().jobs.size() == nJobsBefore + 1 && Stats().jobs.back().ended; }, 10000));
        EXPECT_EQ(Stats().errors, 0) << Stats().lastError;
        // The pattern's print leaves the aborted job's progress as it stopped.
        EXPECT_EQ(g_arrJobTable[RowOf(tab, 1)].nProgress, nProgressAtAbort);
        d.CloseProgram(0);
    });
    // Checked outside the lambda because a failed ASSERT in there returns from the lambda alone;
    // the flag then stays false and the test still reports that no pattern ran.
    EXPECT_TRUE(bPatternRan);
    EXPECT_FALSE(bWedged);
    g_printTab.m_ripFileC1A.Close();
}

} // namespace
