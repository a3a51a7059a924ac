// The head lift dialogs against the simulated controller: the toggle both ways with its
// command bytes and status text, the one-way lift, and their failures.

#include "head_screen_fixture.h"

#include "link/register_map.h"
#include "screens/head/head_up_dn_wait_dlg.h"
#include "screens/head/head_up_wait_dlg.h"

#include <QTimer>

namespace {

using namespace headtest;

// One direction of the toggle: the state it starts from, the command and status text that state
// must lead to, and the state once the lift has stopped.
struct LiftCase {
    const char* name;
    BYTE byHeadsUp; // byte 0 of the lift state before
    Bytes command;
    const char* pszStatus;
    BYTE byHeadsUpAfter;
};

void PrintTo(const LiftCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class HeadLiftToggleTest : public HeadScreenTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(HeadLiftToggleTest, CommandsTheOtherPositionAndWaitsForTheLiftToStop)
{
    const LiftCase& c = GetParam();
    SetRegister(REG_HEAD_UPDOWN_STATE, {c.byHeadsUp, 0, 0, 0});
    // The delay keeps the lift moving long enough for the dialog to poll more than once.
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_HEAD_UPDOWN_START, 250); });
    CString strStatus;
    LetRun([&](CDialog& d) {
        // The status names a direction only after the state has been read, so the text is taken
        // once the command has gone out.
        linktest::RunUntil([&] { return Writes(REG_HEAD_UPDOWN_START) == 1; });
        strStatus = TextOf(d, IDC_WAIT_STATUS);
    });
    // Drops modals recorded earlier, so the check after the toggle sees only the dialog it opened.
    platform::test::TakeOpenedModals();
    RunHeadLiftToggle();
    EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>{IDD_HEAD_UP_DN_WAIT_DLG});
    EXPECT_EQ(strStatus, c.pszStatus);
    EXPECT_EQ(Written(REG_HEAD_UPDOWN_START), std::vector<Bytes>{c.command});
    // The closing read stands for the whole run of polls, which Trace gives as one entry; Reads
    // below counts them singly. Three is one read before the command and at least two after it.
    EXPECT_EQ(Trace(), (std::vector<Request>{
                           {R, REG_HEAD_UPDOWN_STATE}, {W, REG_HEAD_UPDOWN_START}, {R, REG_HEAD_UPDOWN_STATE}}));
    EXPECT_GE(Reads(REG_HEAD_UPDOWN_STATE), 3) << "polled while the lift moved";
    EXPECT_EQ(host.status.m_HeadUpDownState[0], c.byHeadsUpAfter);
}

// A lift that is down (0) gets a command starting with 1 and ends at 1; one that is up (1) gets 2
// and ends at 0.
INSTANTIATE_TEST_SUITE_P(Ways, HeadLiftToggleTest,
                         ::testing::Values(LiftCase{"Up", 0, {1, 1, 1, 0}, "Wait... (Head Up)", 1},
                                           LiftCase{"Down", 1, {2, 1, 1, 0}, "Wait... (Head Down)", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadScreenTest, TheToggleShowsWaitUntilItHasReadTheLift)
{
    // The late answer to the state read holds the dialog at its opening text, before it can know
    // which way to go.
    AddFault({SimReplyFault::LateReply, WORD{REG_HEAD_UPDOWN_STATE}, R, 1, 300});
    CHeadUpDnWaitDlg dlg;
    dlg.m_nLiftOption = 1;
    CString strCaption, strFirst;
    Run(dlg, [&](CDialog& d) {
        d.GetWindowText(strCaption);
        strFirst = TextOf(d, IDC_WAIT_STATUS);
    });
    EXPECT_EQ(strCaption, "Head Up/Down");
    EXPECT_EQ(strFirst, "Wait...");
}

TEST_F(HeadScreenTest, ALiftThatHasStoppedByTheFirstPollEndsAtOnce)
{
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_HEAD_UPDOWN_START, 0); });
    CHeadUpDnWaitDlg dlg;
    dlg.m_nLiftOption = 1;
    EXPECT_EQ(Run(dlg), IDOK);
    // One read to choose the direction and one poll that already finds the lift stopped.
    EXPECT_EQ(Reads(REG_HEAD_UPDOWN_STATE), 2);
}

struct ToggleFailure {
    const char* name;
    SimFaultRule fault;
};

void PrintTo(const ToggleFailure& c, std::ostream* os)
{
    *os << c.name;
}

class HeadLiftFailureTest : public HeadScreenTest, public ::testing::WithParamInterface<ToggleFailure> {};

TEST_P(HeadLiftFailureTest, EndsWithCancel)
{
    AddFault(GetParam().fault);
    CHeadUpDnWaitDlg dlg;
    dlg.m_nLiftOption = 1;
    EXPECT_EQ(Run(dlg), IDCANCEL);
}

// The first fault hits the state read that comes before the command, the second hits the command
// itself; a failing poll needs other timing and has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Faults, HeadLiftFailureTest,
    ::testing::Values(ToggleFailure{"StateRead",
                                    {SimReplyFault::NoReply, WORD{REG_HEAD_UPDOWN_STATE}, R, kOneTransaction}},
                      ToggleFailure{"Command", {SimReplyFault::NoReply, WORD{REG_HEAD_UPDOWN_START}, W, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadScreenTest, ATogglePollThatFailsEndsWithCancel)
{
    // The long delay makes sure the lift is still moving, and polls are still needed, when the
    // fault is added.
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_HEAD_UPDOWN_START, 5000); });
    CHeadUpDnWaitDlg dlg;
    dlg.m_nLiftOption = 1;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog&) {
                      // The fault may be added only after the command is written. Earlier it would
                      // hit the opening state read and repeat the StateRead case.
                      linktest::RunUntil([&] { return Writes(REG_HEAD_UPDOWN_START) == 1; });
                      AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_UPDOWN_STATE}, R, -1});
                  }),
              IDCANCEL);
}

TEST_F(HeadScreenTest, TheOneWayLiftWritesHeadUpAndPollsTheLiftState)
{
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_HEAD_UP_START, 250); });
    CHeadUpWaitDlg dlg;
    CString strCaption, strStatus;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                      d.GetWindowText(strCaption);
                      // No waiting is needed here: the direction is fixed, so the full status is
                      // there from the start.
                      strStatus = TextOf(d, IDC_WAIT_STATUS);
                  }),
              IDOK);
    EXPECT_EQ(strCaption, "Head Up");
    EXPECT_EQ(strStatus, "Wait... (Head Up)");
    EXPECT_EQ(Written(REG_HEAD_UP_START), std::vector<Bytes>{Bytes({1, 0, 0, 0})});
    // Unlike the toggle, the write comes first, with no state read before it; the two reads
    // required below are therefore both polls.
    EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_HEAD_UP_START}, {R, REG_HEAD_UPDOWN_STATE}}));
    EXPECT_GE(Reads(REG_HEAD_UPDOWN_STATE), 2);
}

} // namespace
