// The user settings page's belt test against the simulated controller: the run it starts at
// once, the stop, and what a refused write leaves.

#include "link_sim_fixture.h"

#include "frame.h"

#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/machine/belt_test2_dlg.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"

namespace {

namespace pt = platform::test;

constexpr UINT IDC_BELT_TEST2_STOP = 1655;

class BeltTest2Test : public linktest::LinkSimTest {
protected:
    BeltTest2Test()
    {
        // Drops answers still queued, so that a test's first dialog gets the handler which that
        // test registers.
        pt::ClearModalAnswers();
        ConnectLink();
    }
    std::vector<std::vector<BYTE>> Motions() { return Written(REG_MANUAL_MOTION); }
    // Opens the dialog with the given direction and speed, waits for its start write, presses Stop
    // and returns what DoModal returned.
    INT_PTR Run(int nDirection, int nSpeed)
    {
        CBeltTest2Dlg dlg;
        dlg.m_nDirection = nDirection;
        dlg.m_nSpeed = nSpeed;
        // Writes pile up over the runs of a test, so the wait below needs the count from before
        // this run; otherwise an earlier start would satisfy it.
        const int nBefore = Requests(sim::kCmdWrite, REG_MANUAL_MOTION);
        // The handler has to be registered before DoModal, which doesn't return until the dialog
        // has closed.
        pt::OnNextModal([&](CDialog& d) {
            ASSERT_TRUE(linktest::RunUntil([&] { return Requests(sim::kCmdWrite, REG_MANUAL_MOTION) > nBefore; }));
            pt::Click(d, IDC_BELT_TEST2_STOP);
        });
        return dlg.DoModal();
    }

    screentest::CTestScreenHost screens;
};

TEST_F(BeltTest2Test, RunsAtOnceAndStopsOnStop)
{
    // Direction 0 runs with byte 1, while 1 and also 7 run with byte 2, so a nonzero direction
    // need not be exactly 1.
    struct Case {
        int nDirection;
        int nSpeed;
        BYTE byRun;
    } cases[] = {{1, 50, 2}, {0, 100, 1}, {7, 10, 2}};
    for (const Case& c : cases) {
        const std::size_t nBefore = Motions().size();
        EXPECT_EQ(Run(c.nDirection, c.nSpeed), IDOK);
        const std::vector<std::vector<BYTE>> motions = Motions();
        // Each run adds one start and one stop. The assertion also guards the two indexed reads
        // below.
        ASSERT_EQ(motions.size(), nBefore + 2);
        // The payload is the run byte, the speed and two zeros: direction 1 at speed 50 gives {2,
        // 50, 0, 0}.
        EXPECT_EQ(motions[nBefore], (std::vector<BYTE>{c.byRun, static_cast<BYTE>(c.nSpeed), 0, 0}));
        EXPECT_EQ(motions[nBefore + 1], (std::vector<BYTE>{0, 0, 0, 0}));
        EXPECT_EQ(screens.control.m_bManualMotionOn, 0);
    }
}

TEST_F(BeltTest2Test, PicturesInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        CBeltTest2Dlg dlg;
        dlg.m_nSpeed = 50;
        pt::OnNextModal([&](CDialog& d) {
            // The picture is taken inside the handler because the dialog is open only until Stop
            // is pressed.
            EXPECT_TRUE(
                pt::RenderToPng(d, pt::OutputFolder() + "/belt_test2_" + (nLanguage == 0 ? "en" : "ko") + ".png"));
            pt::Click(d, IDC_BELT_TEST2_STOP);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    // The language is a global, so it goes back to English for the tests that follow.
    g_nLanguage = 0;
}

TEST_F(BeltTest2Test, ARefusedStopIsReportedEndsWithCancelAndLeavesTheMotionMarked)
{
    // The start is taken; only the stop is refused.
    CBeltTest2Dlg dlg;
    dlg.m_nSpeed = 20;
    pt::OnNextModal([&](CDialog& d) {
        // Waits for the flag and not just for the write: the flag shows that the start has been
        // taken, so the fault added next can hit only the stop.
        ASSERT_TRUE(linktest::RunUntil([&] { return screens.control.m_bManualMotionOn == 1; }));
        AddFault({SimReplyFault::NoReply, REG_MANUAL_MOTION, sim::kCmdWrite, -1});
        pt::Click(d, IDC_BELT_TEST2_STOP);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The dialog closes although the stop got no reply, and the flag stays 1 as the record that
    // the belt may still be moving.
    EXPECT_EQ(screens.control.m_bManualMotionOn, 1) << "the error display stops it when it next opens";
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Belt Test : Stop Fail"});
    EXPECT_EQ(screens.logLines, std::vector<CString>{"Belt Test : Stop Fail.\n"});
}

} // namespace
