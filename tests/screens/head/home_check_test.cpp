// The home check notice and the home cover dialog against the simulated controller: the
// check's end values, its home sensor line, its end on a pending error display and the
// bring-up it asks for however it ends; the cover's command, its time-out and failures.

#include "head_screen_fixture.h"

#include "link/link_messages.h"
#include "link/register_map.h"
#include "screens/head/home_check_dlg.h"
#include "screens/head/home_cover_dlg.h"

#include <QTimer>

namespace {

using namespace headtest;

class HomeCheckTest : public HeadScreenTest {
protected:
    // Counts the posted link messages that carry zero in both parameters, each true comparison
    // adding 1. The same message with other parameters is left out, so a wrong bring-up request
    // fails the tests.
    int BringUps() const
    {
        int n = 0;
        for (const linktest::PostedMessage& m : host.posted)
            n += m.message == WM_LINK_CONNECTED && m.wParam == 0 && m.lParam == 0;
        return n;
    }
};

TEST_F(HomeCheckTest, TheCheckEndsOnlyWhenTheControllerReportsItComplete)
{
    // The third byte decides here: with 0 the check goes on, while 1 in this test and 3 in the
    // next one end it.
    SetRegister(REG_HOME_CHECK_STATE, {2, 2, 0, 0});
    CHomeCheckDlg dlg;
    CString strCaption, strText;
    int nReadsWhileOpen = 0;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        d.GetWindowText(strCaption);
        strText = TextOf(d, IDC_HOME_CHECK_TEXT);
        linktest::RunUntil([&] { return Reads(REG_HOME_CHECK_STATE) >= 3; });
        nReadsWhileOpen = Reads(REG_HOME_CHECK_STATE);
        EXPECT_FALSE(platform::test::EndRequested(d)) << "2, 2, 0 is not complete";
        // Set as the last act of the callback. The dialog then goes on in its own loop, reads the
        // new state and closes without a click.
        SetRegister(REG_HOME_CHECK_STATE, {2, 2, 1, 0});
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_GE(nReadsWhileOpen, 3);
    EXPECT_EQ(strCaption, "Home Check...");
    EXPECT_EQ(strText, "Wait... (Home Check)");
    EXPECT_EQ(BringUps(), 1);
}

TEST_F(HomeCheckTest, TheHomeSensorAlarmIsShownWhileItLasts)
{
    // A state that is not complete, so the dialog stays open while the alarm comes and goes.
    SetRegister(REG_HOME_CHECK_STATE, {1, 0, 0, 0});
    // Bit 24 of the error word is the one that brings up the home sensor line. The line is still
    // empty when the dialog opens and appears once the state has been read.
    host.status.m_ErrorWord = 1ULL << 24;
    CHomeCheckDlg dlg;
    CString strAtFirst, strWithAlarm, strAfter;
    Run(dlg, [&](CDialog& d) {
        strAtFirst = TextOf(d, IDC_WAIT_STATUS);
        linktest::RunUntil([&] { return Reads(REG_HOME_CHECK_STATE) >= 1; });
        strWithAlarm = TextOf(d, IDC_WAIT_STATUS);
        host.status.m_ErrorWord = 0;
        // The count is taken after the alarm was cleared, so the wait below ends with a request
        // made when the alarm was already gone.
        const int nReads = Reads(REG_HOME_CHECK_STATE);
        linktest::RunUntil([&] { return Reads(REG_HOME_CHECK_STATE) > nReads; });
        strAfter = TextOf(d, IDC_WAIT_STATUS);
        SetRegister(REG_HOME_CHECK_STATE, {2, 2, 3, 0});
    });
    EXPECT_EQ(strAtFirst, "");
    EXPECT_EQ(strWithAlarm, "== Home Sensor Error == ");
    EXPECT_EQ(strAfter, "");
}

TEST_F(HomeCheckTest, APendingErrorDisplayEndsTheCheckAndStillBringsTheLinkUp)
{
    // Set before the dialog opens, so the check ends without a single read of the state. It still
    // returns IDOK and posts its bring-up.
    host.status.m_bErrorDlgOpen = 1;
    CHomeCheckDlg dlg;
    EXPECT_EQ(Run(dlg), IDOK);
    EXPECT_EQ(Reads(REG_HOME_CHECK_STATE), 0);
    EXPECT_EQ(BringUps(), 1);
    host.status.m_bErrorDlgOpen = 0;
}

TEST_F(HomeCheckTest, FailedReadsAreReadAgainAndTheCloseBoxEndsTheWait)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HOME_CHECK_STATE}, R, kOneTransaction});
    // This state never completes the check, so the close box is all that can end the dialog, and
    // the result has to be IDCANCEL.
    SetRegister(REG_HOME_CHECK_STATE, {2, 2, 0, 0});
    CHomeCheckDlg dlg;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        linktest::RunUntil([&] { return Reads(REG_HOME_CHECK_STATE) >= 3; });
        platform::test::CloseBox(d);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(BringUps(), 1);
}

TEST_F(HeadScreenTest, TheHomeCoverOpensOnItsCommandAndWaitsForTheInput)
{
    // The cover takes 250 ms to report open and the status text is taken about 120 ms after the
    // command, so the text is read while the cover is still opening.
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_HOME_COVER_CMD, 250); });
    CHomeCoverDlg dlg;
    CString strStatus;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        linktest::RunUntil([&] { return Writes(REG_HOME_COVER_CMD) == 1; });
        linktest::RunFor(120);
        strStatus = TextOf(d, IDC_WAIT_STATUS);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(strStatus, "Wait... (Home Cover Opening)");
    EXPECT_EQ(Written(REG_HOME_COVER_CMD), std::vector<Bytes>{Bytes({8, 1, 0, 0})});
    // The trace lists the state read once although the next check finds at least two, so repeated
    // requests count as one here. What it proves is the order: inputs first, then the command,
    // then the state.
    EXPECT_EQ(Trace(),
              (std::vector<Request>{{R, REG_DIGITAL_INPUTS}, {W, REG_HOME_COVER_CMD}, {R, REG_HOME_COVER_STATE}}));
    EXPECT_GE(Reads(REG_HOME_COVER_STATE), 2);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(HeadScreenTest, AHomeCoverThatDoesNotOpenInTimeIsAFailureWithItsMessage)
{
    // A minute is far beyond the dialog's ten seconds, so the open input cannot arrive and turn
    // the result into a success.
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_HOME_COVER_CMD, 60000); });
    CHomeCoverDlg dlg;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        linktest::RunUntil([&] { return Reads(REG_HOME_COVER_STATE) >= 1; });
        // The ten seconds' timer, run out.
        d.SendMessage(WM_TIMER, TIMER_HOME_COVER_TIMEOUT, 0);
    });
    EXPECT_EQ(nResult, IDCANCEL) << "a cover that did not open is never reported as done";
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Home Cover Operation Timeout Error !"});
}

TEST_F(HeadScreenTest, ARefusedCoverCommandEndsWithCancelAndNoMessage)
{
    // Without an accepted command there is nothing to wait for, so the cover's state is never
    // read. The box stays away too, as the message belongs to the time-out alone.
    AddFault({SimReplyFault::NoReply, WORD{REG_HOME_COVER_CMD}, W, -1});
    CHomeCoverDlg dlg;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_EQ(Reads(REG_HOME_COVER_STATE), 0);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(HeadScreenTest, AFailedInputReadEndsTheCoverDialogBeforeAnyCommand)
{
    // The inputs are read before the command goes out. When that read fails the dialog closes, and
    // the cover must not have been told to move.
    AddFault({SimReplyFault::NoReply, WORD{REG_DIGITAL_INPUTS}, R, kOneTransaction});
    CHomeCoverDlg dlg;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_EQ(Writes(REG_HOME_COVER_CMD), 0);
}

} // namespace
