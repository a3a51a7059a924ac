// The wait-dialog step machine, through its model, the head cleaning, and the belt cleaning
// at power down (the same machine without the fault check), against the simulated controller.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "link/async_gui_socket.h"
#include "link/register_map.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "screens/machine/belt_clean_at_power_down_wait_dlg.h"
#include "screens/machine/cleaning_wait_dlg.h"

#include <QTimer>

#include <utility>

namespace {

using linktest::RunFor;

// Counts the two timers separately, which tells a tick that waited for the link from one that did
// a step. Counting comes before the base handler, so the tick that ends the dialog is included.
class CountingCleaningDlg : public CCleaningWaitDlg {
public:
    int nRetryTicks = 0;
    int nStepTicks = 0;

protected:
    void OnTimer(UINT_PTR nIDEvent) override
    {
        nRetryTicks += nIDEvent == TIMER_STEP_RETRY;
        nStepTicks += nIDEvent == TIMER_STEP;
        CCleaningWaitDlg::OnTimer(nIDEvent);
    }
};

// Fixture with the link already connected. Writes and Reads count every request on an address,
// repeats included, which is what the polling checks need.
class WaitStepTest : public screentest::LinkDialogTest {
protected:
    WaitStepTest() { ConnectLink(); }
    // The dialog runs on its own; fn, when given, runs as it opens.
    template <class Dlg>
    INT_PTR Run(Dlg& dlg, std::function<void(CDialog&)> fn = {})
    {
        platform::test::OnNextModal([fn = std::move(fn)](CDialog& d) {
            if (fn)
                fn(d);
        });
        return dlg.DoModal();
    }
    int Writes(WORD address) { return Requests(sim::kCmdWrite, address); }
    int Reads(WORD address) { return Requests(sim::kCmdRead, address); }
};

TEST_F(WaitStepTest, WritesTheStartThenPollsTheDoneRegisterUntilTheActionIsDone)
{
    // The cleaning takes 450 ms, long enough for at least three reads of the done register before
    // the dialog ends.
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_CLEANING_START, 450); });
    CCleaningWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDOK);
    EXPECT_EQ(Writes(REG_CLEANING_START), 1);
    EXPECT_GE(Reads(REG_CLEANING_DONE), 3) << "one read per tick while the cleaning runs";
    // The requests are copied out inside Machine, and an empty vector comes back if no start was
    // written, so the comparison fails instead of reading a request that is not there.
    const std::vector<BYTE> payload = Machine([](CSimMachine& m) {
        for (const SimRequest& r : m.Requests())
            if (r.command == sim::kCmdWrite && r.address == REG_CLEANING_START)
                return r.data;
        return std::vector<BYTE>{};
    });
    EXPECT_EQ(payload, (std::vector<BYTE>{1, 0, 0, 0}));
}

TEST_F(WaitStepTest, WaitsWithoutAFrameWhileAnotherTransactionIsPending)
{
    CountingCleaningDlg dlg;
    // Starts at -1 so that the check for 0 also fails if the timer below never fired.
    int nRequestsWhileBusy = -1;
    const INT_PTR nResult = Run(dlg, [&](CDialog&) {
        // Marks the link busy before the first step tick. The single shot runs inside the dialog's
        // own modal loop, takes the count while the link is still busy, and only then frees it.
        protocol.m_bBusy = 1;
        QTimer::singleShot(400, [&] {
            nRequestsWhileBusy = Writes(REG_CLEANING_START) + Reads(REG_CLEANING_DONE);
            protocol.m_bBusy = 0;
        });
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(nRequestsWhileBusy, 0);
    // The first tick found the link busy; from then on only the 27 ms timer ran.
    EXPECT_GE(dlg.nRetryTicks, 5);
    // 400 / 27 is 14 in whole numbers, so at most 16 retry ticks fit; the 2 allow for ticks at
    // either end.
    EXPECT_LE(dlg.nRetryTicks, 400 / 27 + 2);
    EXPECT_EQ(Writes(REG_CLEANING_START), 1);
}

// One reason to abort: a bit in the status error word or a link that is down. LinkDown keeps the
// word at 0, so that row depends on the connection flag alone.
struct FaultCase {
    const char* name;
    ULONGLONG ullErrorWord;
    bool bLinkDown;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class WaitStepAbortTest : public WaitStepTest, public ::testing::WithParamInterface<FaultCase> {};

// The fault is in place before the dialog opens, so the check must come ahead of the first step:
// neither the start nor a poll may be sent.
TEST_P(WaitStepAbortTest, EndsWithCancelBeforeAnyTransaction)
{
    host.status.m_ErrorWord = GetParam().ullErrorWord;
    if (GetParam().bLinkDown)
        g_guiSocket.m_bConnected = 0;
    CCleaningWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_EQ(Writes(REG_CLEANING_START) + Reads(REG_CLEANING_DONE), 0);
    host.status.m_ErrorWord = 0;
}

INSTANTIATE_TEST_SUITE_P(Faults, WaitStepAbortTest,
                         ::testing::Values(FaultCase{"CoverOpen", 1ULL << 2, false},
                                           FaultCase{"Collision", 1ULL << 3, false}, FaultCase{"LinkDown", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cleaning would run for 5000 ms and the fault appears at 350 ms, so IDCANCEL can only come
// from the fault check made during polling. At least one read shows that polling had begun.
TEST_F(WaitStepTest, AFaultAppearingWhilePollingEndsTheCleaning)
{
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_CLEANING_START, 5000); });
    CCleaningWaitDlg dlg;
    const INT_PTR nResult
        = Run(dlg, [&](CDialog&) { QTimer::singleShot(350, [&] { host.status.m_ErrorWord = 1ULL << 3; }); });
    EXPECT_EQ(nResult, IDCANCEL);
    const int nReads = Reads(REG_CLEANING_DONE);
    EXPECT_GE(nReads, 1);
    host.status.m_ErrorWord = 0;
}

TEST_F(WaitStepTest, AStartThatGetsNoValidReplyCancelsWithoutPolling)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_CLEANING_START}, std::nullopt, -1});
    CCleaningWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_EQ(Reads(REG_CLEANING_DONE), 0);
}

// The belt cleaning does not look at the closed link beforehand, so here the cancel comes from the
// failed send. Nothing reaches the controller, hence a count of 0.
TEST_F(WaitStepTest, AStartThatCannotBeSentCancels)
{
    // Without the fault check the dialog tries, and sending fails on the closed link.
    g_guiSocket.m_bConnected = 0;
    g_guiSocket.m_bPeerClosed = 1;
    CBeltCleanAtPowerDownWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_EQ(Writes(REG_BELT_CLEAN_POWER_DOWN_START) + Reads(REG_BELT_CLEAN_POWER_DOWN_DONE), 0);
}

// With a 60 second action only the close box can end the dialog. The start count stays at 1, so
// closing does not write the start register again.
TEST_F(WaitStepTest, ACleaningThatNeverEndsCanBeClosedWithoutAWrite)
{
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_CLEANING_START, 60000); });
    CCleaningWaitDlg dlg;
    const INT_PTR nResult
        = Run(dlg, [](CDialog& d) { QTimer::singleShot(450, [&d] { platform::test::CloseBox(d); }); });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(Writes(REG_CLEANING_START), 1);
    EXPECT_GE(Reads(REG_CLEANING_DONE), 2);
}

TEST_F(WaitStepTest, EnterAndEscapeDoNotEndAWaitDialog)
{
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_CLEANING_START, 400); });
    CCleaningWaitDlg dlg;
    // Starts as true, so the test fails if the callback never runs. The value is read while the
    // 400 ms action is still going, and the later IDOK shows that the dialog ended through the
    // action and not through a key.
    bool bEndedByKey = true;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        platform::test::PressKey(d, VK_ESCAPE);
        platform::test::PressKey(d, VK_RETURN);
        bEndedByKey = platform::test::EndRequested(d);
    });
    EXPECT_FALSE(bEndedByKey);
    EXPECT_EQ(nResult, IDOK);
}

} // namespace
