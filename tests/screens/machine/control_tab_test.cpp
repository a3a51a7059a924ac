// The control page on its own against the simulated controller: the hold-to-run motion
// messages with their payloads, their re-post while a transaction is pending and the run
// flag, and the buttons that open other subsystems' screens (the calibration page's
// factory setup and calibration table among them) through the host and its openers.

#include "link_sim_fixture.h"
#include "support/ui_fixture.h"

#include "link/async_gui_socket.h"
#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/machine/control_tab.h"
#include "screens/support/page_test.h"
#include "test_screen_host.h"
#include "text/texts.h"

#include <QTimer>

namespace {

namespace pt = platform::test;

class ControlTabTest : public screentest::PageTest<linktest::LinkSimTest> {
protected:
    ControlTabTest()
    {
        platform::test::TakeOpenedModals();
        // Answers left by an earlier test are dropped here, because the destructor checks that
        // this test's own answers were used.
        helmo_test::ForgetModalAnswers();
        // Both values must be in place before ShowPage, since the page fills its fields from them
        // when it opens.
        screens.calibration.m_nCalibPrintFreq = 10000;
        screens.adjustment.m_nRightMarginApplied = 155;
        EXPECT_TRUE(ShowPage(page, IDD_CONTROL_TAB));
        ConnectLink();
    }
    ~ControlTabTest() override { helmo_test::ExpectModalsAnswered(); }

    // Declared before the page so that it is built first and destroyed last; the page has its host
    // for its whole life.
    screentest::CTestScreenHost screens;
    CControlTab page;
};

TEST_F(ControlTabTest, OpensWithTheCalibrationValuesAndNoMotionRunning)
{
    EXPECT_EQ(Text(IDC_CONTROL_C_SPEED), "10000");
    // The margin is held in tenths: 155 is shown as 15.5.
    EXPECT_EQ(Text(IDC_CONTROL_LEFT_MARGIN), "15.5");
    EXPECT_EQ(page.m_bManualMotionOn, 0);
    EXPECT_EQ(page.m_bWinderMotorOn, 0);
    screens.calibration.m_nCalibPrintFreq = 12000;
    // A changed value reaches the field when the tab is activated, so 10000 gives way to 12000
    // without reopening the page.
    page.OnTabActivated();
    EXPECT_EQ(Text(IDC_CONTROL_C_SPEED), "12000");
}

TEST_F(ControlTabTest, TheUvModeShowsNormalGreyedAndAClickSendsNothing)
{
    EXPECT_EQ(Text(IDC_CONTROL_UV_MODE), "Normal");
    EXPECT_FALSE(page.GetDlgItem(static_cast<int>(IDC_CONTROL_UV_MODE))->IsWindowEnabled());
    pt::Click(page, IDC_CONTROL_UV_MODE);
    EXPECT_TRUE(pt::TakeOpenedModals().empty());
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Requests().size(); }), 0u);
}

TEST_F(ControlTabTest, WithTheLinkLostTheMachineActionsSaySoAndRunNothing)
{
    g_guiSocket.m_bConnected = 0;
    // Removes the requests recorded so far, so that the count of zero at the end speaks only for
    // the clicks.
    Machine([](CSimMachine& m) { m.ClearRequests(); });
    for (const UINT nID :
         {IDC_CONTROL_BELT_CLEANING, IDC_CONTROL_SPIRAL, IDC_CONTROL_GAP_SET, IDC_CONTROL_HEAD_UP_DOWN}) {
        // Emptied for each button, so every one of the four has to show the message itself.
        boxes.texts.clear();
        pt::Click(page, nID);
        EXPECT_EQ(boxes.texts, std::vector<CString>{g_strGuiCommunicationHasBeenDisconnected[0]}) << nID;
    }
    EXPECT_TRUE(pt::TakeOpenedModals().empty());
    EXPECT_EQ(Machine([](CSimMachine& m) { return m.Requests().size(); }), 0u);
}

TEST_F(ControlTabTest, TheMotionMessagesWriteTheirDirectionAndTrackTheRun)
{
    struct Case {
        UINT message;
        // First byte of the payload: 1 runs forward, 2 runs in reverse and 0 stops. The other
        // three bytes stay zero.
        BYTE byDirection;
        int bRunningAfter;
    };
    const Case cases[] = {
        {WM_CONTROL_JOG_FORWARD_START, 1, 1},
        {WM_CONTROL_JOG_FORWARD_STOP, 0, 0},
        {WM_CONTROL_JOG_REVERSE_START, 2, 1},
        {WM_CONTROL_JOG_REVERSE_STOP, 0, 0},
    };
    for (const Case& c : cases) {
        // SendMessage returns only after the handler has run, so the flag can be checked at once.
        page.SendMessage(c.message, 0, 0);
        EXPECT_EQ(page.m_bManualMotionOn, c.bRunningAfter) << std::hex << c.message;
    }
    const std::vector<std::vector<BYTE>> expected = {{1, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(Written(REG_MANUAL_MOTION), expected);
}

TEST_F(ControlTabTest, AMotionMessageWaitsForThePendingTransaction)
{
    protocol.m_bBusy = 1;
    // Posted rather than sent, because the page puts the message back in the queue while a
    // transaction is pending. The message loop then has to run for it to come round again.
    page.PostMessage(WM_CONTROL_JOG_REVERSE_START, 0, 0);
    linktest::RunFor(100);
    EXPECT_TRUE(Written(REG_MANUAL_MOTION).empty());
    EXPECT_EQ(page.m_bManualMotionOn, 0);
    // Only the busy flag changes here. The write that follows comes from the message the page kept
    // re-posting, as the test posts no second one.
    protocol.m_bBusy = 0;
    EXPECT_TRUE(linktest::RunUntil([&] { return Written(REG_MANUAL_MOTION).size() == 1; }, 1000));
    EXPECT_EQ(Written(REG_MANUAL_MOTION).front(), (std::vector<BYTE>{2, 0, 0, 0}));
    EXPECT_EQ(page.m_bManualMotionOn, 1);
}

TEST_F(ControlTabTest, AFailedWriteLeavesTheRunFlagSet)
{
    // No request to the motion register gets a reply, so both the start and the stop below fail.
    AddFault({SimReplyFault::NoReply, WORD{REG_MANUAL_MOTION}, std::nullopt, -1});
    page.SendMessage(WM_CONTROL_JOG_FORWARD_START, 0, 0);
    // The flag is set even though the start was not answered: a missing reply doesn't prove that
    // the motion never began.
    EXPECT_EQ(page.m_bManualMotionOn, 1);
    page.SendMessage(WM_CONTROL_JOG_FORWARD_STOP, 0, 0);
    EXPECT_EQ(page.m_bManualMotionOn, 1) << "only an answered stop clears it";
}

TEST_F(ControlTabTest, TheSetupAndLiftButtonsOpenTheHostsScreensAndSendNothing)
{
    // Taken as a baseline, so that requests made before the clicks don't count.
    const std::size_t nRequests = Trace().size();
    for (const UINT nID : {IDC_CONTROL_SYSTEM_SET, IDC_CONTROL_GAP_SET, IDC_CONTROL_HEAD_UP_DOWN, IDC_CONTROL_LANGUAGE,
                           IDC_CONTROL_HEAD_INFORMATION, IDC_CONTROL_FACTORY_SET, IDC_CONTROL_CALIB_TABLE})
        pt::Click(page, nID);
    // The host records each screen by name in the order of the clicks, so a button wired to the
    // wrong screen shows up as a wrong entry.
    EXPECT_EQ(screens.screensRun,
              (std::vector<std::string>{"system setup", "head gap set", "head lift toggle", "language",
                                        "head information", "factory setup", "calibration table"}));
    pt::Click(page, IDC_CONTROL_EXIT);
    EXPECT_EQ(screens.closeRequests, std::vector<int>{1});
    EXPECT_EQ(Trace().size(), nRequests);
    EXPECT_EQ(screens.logLines.size(), 0u);
}

TEST_F(ControlTabTest, CSpeedGoesThroughTheCalibrationPagesHandlerAndShowsTheNewSpeed)
{
    // This answer is a trap: a key pad opened by the page would use it up instead of blocking the
    // test.
    pt::OnNextModal([](CDialog& d) { d.EndDialog(IDCANCEL); }); // no key pad of its own
    screens.calibration.m_nCalibPrintFreq = 14000;              // as the calibration page's pad leaves it
    pt::Click(page, IDC_CONTROL_C_SPEED);
    EXPECT_EQ(screens.screensRun, std::vector<std::string>{"calibration c-speed"});
    // The page has to read the speed again after the host's handler returns; the field showed
    // 10000 until then.
    EXPECT_EQ(Text(IDC_CONTROL_C_SPEED), "14000");
    // The trap was not used, so it must be removed before the destructor looks for unanswered
    // dialogs.
    pt::ClearModalAnswers();
    EXPECT_TRUE(pt::TakeOpenedModals().empty());
}

TEST_F(ControlTabTest, TheAlignPrintButtonsRunTheCalibrationUserPagesButtonsOfTheirIds)
{
    const std::size_t nRequests = Trace().size();
    const std::vector<UINT> buttons = {IDC_CONTROL_PRIME,           IDC_CONTROL_FEED,
                                       IDC_CONTROL_HORIZONTAL,      IDC_CONTROL_BIDIRECTIONAL,
                                       IDC_CONTROL_HORI_INTERLEAVE, IDC_CONTROL_BIDIR_INTERLEAVE};
    for (const UINT nID : buttons)
        pt::Click(page, nID);
    // Matched by position with the buttons above. The ids don't simply count up: the horizontal
    // interleave button gives 1297 and the bidirectional one 1296.
    EXPECT_EQ(screens.calibUserButtons, (std::vector<UINT>{1292, 1293, 1294, 1295, 1297, 1296}));
    EXPECT_EQ(Trace().size(), nRequests) << "the page itself sends nothing";
    EXPECT_TRUE(screens.logLines.empty());
}

} // namespace
