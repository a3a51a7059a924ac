// A job-list print whose controller turns faulty, behind a fault proxy: garbage, a stall and a
// close in the middle of a frame each lose the link as a silent controller does. The job ends
// as after an error of the print road, and then the console behaves as for a lost link while
// idle: it tells the operator and asks to close. A flood of frames with wrong checksums is a
// controller that answers: the link stays and the job ends as usual once the flood is over.

#include "fault_proxy_fixture.h"
#include "job_print_fixture.h"

#include "print/engine/print_output.h"
#include "text/texts.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

using helmo_test::ProxyFault;

// The keep-alive gives up after 25 unanswered requests of 152 ms, a transaction pending at the
// time after its resends: well below this.
constexpr int kLinkLossBoundMs = 12000;
constexpr UINT IDC_PAUSE = 1018;

class FaultProxyPrintTest : public WithFaultProxy<JobPrintMainTest> {};

class LinkFaultPrintTest : public FaultProxyPrintTest, public ::testing::WithParamInterface<ProxyFault> {
protected:
    void FaultDuringThePrint(bool bPaused);
};

// The fault comes while the job prints, or while it is paused (nothing of the print road then
// talks to the controller; only the keep-alive notices).
void LinkFaultPrintTest::FaultDuringThePrint(bool bPaused)
{
    WriteJobs({SmallJob(1, 2558 * 12)});
    // Slow enough that the job still prints when the controller turns faulty.
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    const bool bYes = true;
    AnswerQuestions(bYes);
    QElapsedTimer sinceFault;
    qint64 nLostAfterMs = -1;
    int nStateAtLoss = -1;
    int nActiveAtLoss = -1;
    bool bForced = false;
    // Ends a console that stays open, so the test fails instead of hanging.
    QTimer force;
    force.setSingleShot(true);
    QObject::connect(&force, &QTimer::timeout, [&] {
        bForced = true;
        if (g_pMainDlg)
            g_pMainDlg->EndDialog(IDCANCEL);
    });
    RunMainDialog([&](CHelmoDlg& d) {
        OrderJobs(d, 1);
        ClickPrint(d);
        ASSERT_TRUE(WaitFor([&] { return Stats().jobs.size() == 1 && !Stats().jobs[0].bandPasses.empty(); }, 20000));
        ASSERT_EQ(d.m_tabJob.m_bJobActive, 1);
        if (bPaused) {
            platform::test::Click(d, IDC_PAUSE);
            ASSERT_EQ(d.m_tabJob.m_bJobPaused, 1);
        }
        proxy.SetFault(GetParam());
        sinceFault.start();
        // The message of the lost link: the job has ended by then.
        onModal = [&, &d = d](CDialog& box) {
            if (box.GetTemplateID() == 0 && nLostAfterMs < 0
                && platform::test::MessageBoxText(box) == g_strGuiCommunicationHasBeenDisconnected[0]) {
                nLostAfterMs = sinceFault.elapsed();
                nStateAtLoss = g_printOutput.m_nState;
                nActiveAtLoss = d.m_tabJob.m_bJobActive;
            }
            if (box.GetTemplateID() != IDD_MESSAGE_DLG)
                return false;
            messages.push_back(static_cast<CMessageDlg&>(box).m_strMessage);
            platform::test::Click(box, IDOK);
            return true;
        };
        force.start(kLinkLossBoundMs + 8000);
    });
    EXPECT_FALSE(bForced) << "the console did not close by itself";
    std::printf("[ measured ] fault to the lost link's message: %lld ms\n", static_cast<long long>(nLostAfterMs));
    ASSERT_GE(nLostAfterMs, 0) << "the link was never lost";
    EXPECT_LT(nLostAfterMs, kLinkLossBoundMs);
    EXPECT_EQ(nStateAtLoss, kJobStateIdle);
    EXPECT_EQ(nActiveAtLoss, 0);
    EXPECT_NE(g_arrJobTable[0].nStatus, JOB_PRINTING) << "the job's row still says it prints";
    EXPECT_NE(std::find(messages.begin(), messages.end(), CString(g_strDoYouReallyWantExit[0])), messages.end())
        << "the console asks to close as for a lost link while idle";
}

TEST_P(LinkFaultPrintTest, ThePrintEndsAndTheConsoleClosesWithinTheLinkLossTime)
{
    FaultDuringThePrint(false);
}

TEST_P(LinkFaultPrintTest, APausedPrintEndsAndTheConsoleClosesWithinTheLinkLossTime)
{
    FaultDuringThePrint(true);
}

TEST_F(FaultProxyPrintTest, AFloodOfWrongChecksumsKeepsTheLinkAndTheJobEndsOnceItIsOver)
{
    WriteJobs({SmallJob(1, 2558 * 12)});
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    const bool bYes = true;
    AnswerQuestions(bYes);
    int nLinkRunInFlood = -1;
    RunMainDialog([&](CHelmoDlg& d) {
        OrderJobs(d, 1);
        ClickPrint(d);
        ASSERT_TRUE(WaitFor([&] { return Stats().jobs.size() == 1 && !Stats().jobs[0].bandPasses.empty(); }, 20000));
        ForgetRequests();
        proxy.SetFault(ProxyFault::BadChecksumFlood);
        // Past the 25 misses that lose the link.
        EXPECT_TRUE(WaitFor([&] { return StatusRequests() >= 40; }, 20000));
        nLinkRunInFlood = d.m_bLinkRun;
        proxy.SetFault(ProxyFault::None);
        EXPECT_TRUE(
            WaitFor([&] { return Status(d.m_tabJob, 1) == JOB_PRINTED && d.m_tabJob.m_bJobActive == 0; }, 30000));
        d.CloseProgram(0);
    });
    EXPECT_EQ(nLinkRunInFlood, 1);
    EXPECT_EQ(std::find(boxTexts.begin(), boxTexts.end(), CString(g_strGuiCommunicationHasBeenDisconnected[0])),
              boxTexts.end());
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkFaultPrintTest,
                         ::testing::Values(ProxyFault::Garbage, ProxyFault::StallMidFrame, ProxyFault::CloseMidFrame),
                         [](const auto& info) {
                             switch (info.param) {
                             case ProxyFault::Garbage: return std::string("Garbage");
                             case ProxyFault::StallMidFrame: return std::string("StallMidFrame");
                             default: return std::string("CloseMidFrame");
                             }
                         });

} // namespace
