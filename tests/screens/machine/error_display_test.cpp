// The error and event displays against the simulated controller: the lamps of the copied
// alarm word, the Error Clear with its endings, the refill status read and the event
// display that closes by itself.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/machine/error_disp_dlg.h"
#include "screens/machine/event_disp_dlg.h"
#include "screens/machine/main_ink_tank_empty_dlg.h"
#include "test_screen_host.h"

#include <QTimer>

namespace {

using linktest::RunUntil;

// Opens the error and event displays as real modal dialogs while a simulated controller answers
// the link. A test puts alarm bits or event flags into host.status, the copy the displays work
// from, and may set the controller's own word separately. Run then opens the dialog and hands it
// to a callback that looks at lamps, waits and clicks. Afterwards the test compares the dialog's
// result and the host's state with the requests the simulator recorded. The two words are
// independent: a clear can end well or badly depending on what the controller's word still holds.
class ErrorDisplayTest : public screentest::LinkDialogTest {
protected:
    ErrorDisplayTest() { ConnectLink(); }
    ~ErrorDisplayTest() override
    {
        // This body runs before screens and the base fixture are destroyed, so their teardown
        // finds no alarm or event still standing.
        host.status.m_ErrorWord = 0;
        host.status.m_byEventFlags = 0;
    }
    // The callback has to be registered before DoModal, which blocks until the dialog ends. It
    // runs while the dialog is open, and the dialog's end code is returned. A callback that does
    // not close the dialog relies on the dialog closing itself.
    INT_PTR Run(CDialog& dlg, std::function<void(CDialog&)> fn)
    {
        platform::test::OnNextModal(std::move(fn));
        return dlg.DoModal();
    }
    void SetMachineAlarm(ULONGLONG ullWord)
    {
        // The whole status block is read, changed in one field and stored again, so its other
        // fields keep their values. host.status.m_ErrorWord is not touched; a test that needs both
        // sides equal sets both.
        Machine([ullWord](CSimMachine& m) {
            SimStatusBlock b = m.GetStatusBlock();
            b.errorWord = ullWord;
            m.SetStatusBlock(b);
        });
    }
    // Resends are recorded as requests of their own, so an expected count of 1 also shows that
    // nothing was sent twice.
    int Writes(WORD address) { return Requests(sim::kCmdWrite, address); }
    int Reads(WORD address) { return Requests(sim::kCmdRead, address); }

    // Holds the state outside the dialog that the tests set or read, such as the print flag and
    // the reset counter. A test that declares its own local screens hides this one.
    screentest::CTestScreenHost screens;
};

TEST_F(ErrorDisplayTest, ActiveBitsLightRedAndBlinkEveryHalfSecond)
{
    // Bits 0 and 29 are checked for red and the unset bit 1 for grey. Bit 40 is set as well, but
    // no lamp is checked for it.
    host.status.m_ErrorWord = (1ULL << 0) | (1ULL << 29) | (1ULL << 40);
    CErrorDispDlg dlg;
    bool bLitAtOpen = false;
    bool bDark = false;
    bool bLitAgain = false;
    Run(dlg, [&](CDialog& d) {
        auto& e = static_cast<CErrorDispDlg&>(d);
        bLitAtOpen = e.m_stcLamp[0].GetBitmap() == e.m_hBmpLampRed && e.m_stcLamp[29].GetBitmap() == e.m_hBmpLampRed
                     && e.m_stcLamp[1].GetBitmap() == e.m_hBmpLampGrey;
        // One second leaves room for two half-second blink steps. Waiting for grey first and then
        // for red proves a full blink; red alone would also be seen on a lamp that never changes.
        bDark = RunUntil([&] { return e.m_stcLamp[0].GetBitmap() == e.m_hBmpLampGrey; }, 1000);
        bLitAgain = RunUntil([&] { return e.m_stcLamp[0].GetBitmap() == e.m_hBmpLampRed; }, 1000);
        platform::test::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(bLitAtOpen);
    EXPECT_TRUE(bDark);
    EXPECT_TRUE(bLitAgain);
    EXPECT_EQ(Writes(REG_ERROR_CLEAR), 0) << "Cancel sends nothing";
}

TEST_F(ErrorDisplayTest, ACoverOrCollisionDuringAPrintTabJobResetsThePrintTabOnce)
{
    // Bits 2 and 3 reset the print tab only together with a running print: bit 9 with a print
    // gives 0 resets, and so does bit 2 without one.
    const struct {
        ULONGLONG ullWord;
        int bPrintActive;
        int nResets;
    } cases[] = {
        {1ULL << 2, 1, 1}, // cover open
        {1ULL << 3, 1, 1}, // collision sensor
        {1ULL << 9, 1, 0},
        {1ULL << 2, 0, 0}, // no print-tab job
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ullWord);
        host.status.m_ErrorWord = c.ullWord;
        screens.print.m_bPrintRunning = c.bPrintActive;
        // The same screens object serves every row, so the counter must start at zero again or a
        // reset from an earlier row would be counted here.
        screens.nPrintTabResets = 0;
        CErrorDispDlg dlg;
        Run(dlg, [&](CDialog& d) {
            // Lit, dark and lit again: the reset comes with the lit lamps, once.
            RunUntil([] { return false; }, 1100);
            platform::test::Click(d, IDCANCEL);
        });
        EXPECT_EQ(screens.nPrintTabResets, c.nResets);
    }
}

TEST_F(ErrorDisplayTest, ErrorClearWritesTheCopiedWordAndEndsWithOkWhenTheWordIsZero)
{
    // The word goes out with its low byte first: bit 9 is bit 1 of byte 1, giving 0x02, and bit 42
    // is bit 2 of byte 5, giving 0x04. Having a bit in each half shows that all eight bytes are
    // sent.
    const ULONGLONG ullWord = (1ULL << 9) | (1ULL << 42);
    SetMachineAlarm(ullWord);
    host.status.m_ErrorWord = ullWord;
    CErrorDispDlg dlg;
    const INT_PTR nResult = Run(dlg, [](CDialog& d) { platform::test::Click(d, IDOK); });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(host.status.m_ErrorWord, 0u);
    // Takes the data of the first clear request. Without one the empty vector fails the
    // comparison, so a missing write is reported as a plain mismatch.
    EXPECT_EQ(Machine([](CSimMachine& m) {
                  for (const SimRequest& r : m.Requests())
                      if (r.command == sim::kCmdWrite && r.address == REG_ERROR_CLEAR)
                          return r.data;
                  return std::vector<BYTE>{};
              }),
              (std::vector<BYTE>{0, 0x02, 0, 0, 0, 0x04, 0, 0}));
    // The single read is the check after the clear; its zero word is what lets the dialog end with
    // OK.
    EXPECT_EQ(Reads(REG_ERROR_WORD), 1);
    EXPECT_EQ(protocol.m_bResendOnTimeout, 1);
}

TEST_F(ErrorDisplayTest, AnErrorThatStaysEndsTheClearWithCancel)
{
    // The controller keeps reporting the alarm: its clear changes nothing.
    host.status.m_ErrorWord = 1ULL << 9;
    // The copy holds bit 9 but the controller holds bit 10, so the word read back after the clear
    // is not zero. The write itself is answered; the remaining alarm alone turns the ending into
    // Cancel.
    SetMachineAlarm(1ULL << 10);
    CErrorDispDlg dlg;
    EXPECT_EQ(Run(dlg, [](CDialog& d) { platform::test::Click(d, IDOK); }), IDCANCEL);
    EXPECT_EQ(Writes(REG_ERROR_CLEAR), 1);
}

TEST_F(ErrorDisplayTest, AClearWithoutReplyIsNotSentAgainAndEndsWithCancel)
{
    host.status.m_ErrorWord = 1ULL << 9;
    // The nullopt leaves the command open and -1 sets no limit on the count, so a resent clear
    // would go unanswered too and would show up in the count below.
    AddFault({SimReplyFault::NoReply, WORD{REG_ERROR_CLEAR}, std::nullopt, -1});
    CErrorDispDlg dlg;
    EXPECT_EQ(Run(dlg, [](CDialog& d) { platform::test::Click(d, IDOK); }), IDCANCEL);
    EXPECT_EQ(Writes(REG_ERROR_CLEAR), 1);
    // With no reply to the clear the dialog ends at once, without reading the error word back.
    EXPECT_EQ(Reads(REG_ERROR_WORD), 0);
    // Resending must be on again after this failed ending too, or later requests on the link would
    // get a single try.
    EXPECT_EQ(protocol.m_bResendOnTimeout, 1);
}

TEST_F(ErrorDisplayTest, AnOverrunRefillOpensTheRefillDialogOnceWhileTheRefillOvertimeBitIsSet)
{
    // The first status byte is the overrun: 1 opens the refill dialog, and the inner callback sets
    // it back to 0 so that dialog can close.
    Machine([](CSimMachine& m) {
        const BYTE abyStatus[4] = {1, 0, 0, 0};
        m.Registers().Write(REG_REFILL_STATUS, abyStatus, 4);
    });
    host.status.m_ErrorWord = 1ULL << 4;
    CErrorDispDlg dlg;
    int nRefillDialogs = 0;
    Run(dlg, [&](CDialog& d) {
        auto& e = static_cast<CErrorDispDlg&>(d);
        // The refill dialog closes by itself once the controller reports no overrun.
        platform::test::OnNextModal([&](CDialog& refill) {
            ++nRefillDialogs;
            EXPECT_EQ(refill.GetTemplateID(), IDD_REFILL_OVERTIME_DLG);
            EXPECT_EQ(e.m_bRefillDlgPending, 1);
            Machine([](CSimMachine& m) {
                const BYTE abyStatus[4] = {0, 0, 0, 0};
                m.Registers().Write(REG_REFILL_STATUS, abyStatus, 4);
            });
        });
        // Either condition will do: the refill dialog can open and close inside this wait, so the
        // count may already be 1 when the condition is next tested.
        RunUntil([&] { return e.m_bRefillActive == 1 || nRefillDialogs == 1; }, 1000);
        RunUntil([&] { return nRefillDialogs == 1 && e.m_bRefillDlgPending == 0; }, 3000);
        // Dropping the alarm bit must let the display return m_bRefillActive to 0, so the dialog
        // has to stay open until that is seen.
        host.status.m_ErrorWord = 0;
        RunUntil([&] { return e.m_bRefillActive == 0; }, 1000);
        platform::test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(nRefillDialogs, 1);
    EXPECT_EQ(dlg.m_bRefillActive, 0);
    EXPECT_GE(Reads(REG_REFILL_STATUS), 3);
    EXPECT_GE(Reads(REG_ERROR_WORD), 1);
}

TEST_F(ErrorDisplayTest, TheEventDisplayClosesItselfOnceTheEventsAreGone)
{
    host.status.m_byEventFlags = 0x01;
    CEventDispDlg dlg;
    bool bInkBlue = false;
    bool bWhiteGrey = false;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        auto& e = static_cast<CEventDispDlg&>(d);
        auto lamp = [&](UINT nID) { return static_cast<CStatic*>(d.GetDlgItem(int(nID)))->GetBitmap(); };
        bInkBlue = lamp(IDC_EVENT_LAMP_INK) == e.m_hBmpLampBlue;
        bWhiteGrey = lamp(IDC_EVENT_LAMP_WHITE) == e.m_hBmpLampGrey;
        // Nothing clicks a button here. The timer fires in the dialog's own event loop after this
        // callback has returned, and the IDOK below can then come only from the dialog closing
        // itself.
        QTimer::singleShot(300, [this] { host.status.m_byEventFlags = 0; });
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_TRUE(bInkBlue);
    EXPECT_TRUE(bWhiteGrey);
    EXPECT_EQ(Machine([](CSimMachine& m) {
                  int n = 0;
                  for (const SimRequest& r : m.Requests())
                      n += r.command == sim::kCmdWrite;
                  return n;
              }),
              0)
        << "the events are cleared without telling the controller";
}

TEST_F(ErrorDisplayTest, MainInkTankEmptyOpensTheTankNoticeOnlyWhileItsEventStands)
{
    Machine([](CSimMachine& m) { m.Registers().Write(REG_MAIN_INK_TANK_STATUS, {0x01, 0, 0, 0}); });
    for (const BYTE byEvents : {BYTE{0x01}, BYTE{0x02}}) {
        host.status.m_byEventFlags = byEvents;
        std::vector<UINT> opened;
        CEventDispDlg dlg;
        Run(dlg, [&](CDialog& d) {
            // Discards what has been recorded so far, so that the second call returns only dialogs
            // opened by the click.
            platform::test::TakeOpenedModals();
            if (byEvents & 0x01) {
                // The notice ends itself once the controller reports every tank refilled.
                platform::test::OnNextModal([this](CDialog&) {
                    Machine([](CSimMachine& m) { m.Registers().Write(REG_MAIN_INK_TANK_STATUS, {0, 0, 0, 0}); });
                });
            }
            platform::test::Click(d, IDC_EVENT_MAIN_INK_TANK_EMPTY);
            opened = platform::test::TakeOpenedModals();
            platform::test::Click(d, IDCANCEL);
        });
        EXPECT_EQ(opened, (byEvents & 0x01 ? std::vector<UINT>{IDD_MAIN_INK_TANK_EMPTY_DLG} : std::vector<UINT>{}))
            << int(byEvents);
    }
    EXPECT_GE(Reads(REG_MAIN_INK_TANK_STATUS), 2);
}

TEST_F(ErrorDisplayTest, AMaskedBitBlinksYellowAndErrorClearEmptiesTheMask)
{
    screentest::CTestScreenHost screens;
    // Bit 5 is set only in the mask and bit 9 only in the alarm word, so the yellow lamp must come
    // from the mask. The clear has to empty the mask as well as the word.
    screens.dwErrorMask = 1u << 5;
    host.status.m_ErrorWord = 1ULL << 9;
    CErrorDispDlg dlg;
    bool bYellow = false;
    bool bRed = false;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                      auto& e = static_cast<CErrorDispDlg&>(d);
                      bYellow = e.m_stcLamp[5].GetBitmap() == e.m_hBmpLampYellow;
                      bRed = e.m_stcLamp[9].GetBitmap() == e.m_hBmpLampRed;
                      platform::test::Click(d, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(bYellow);
    EXPECT_TRUE(bRed);
    EXPECT_EQ(screens.dwErrorMask, 0u);
}

// One motion that can be left on: pFlag selects its flag in the control tab's values, address is
// the register its stop is written to, and stop is the exact data expected there.
struct LeftMotionCase {
    const char* name;
    int ControlTabValues::*pFlag;
    WORD address;
    std::vector<BYTE> stop;
};

// googletest finds this by its name and signature and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LeftMotionCase& c, std::ostream* os)
{
    *os << c.name;
}

class LeftMotionTest : public ErrorDisplayTest, public ::testing::WithParamInterface<LeftMotionCase> {};

TEST_P(LeftMotionTest, TheFirstStepStopsAMotionLeftRunningAndSendsTheStopOnce)
{
    const LeftMotionCase& c = GetParam();
    screentest::CTestScreenHost screens;
    screens.control.*c.pFlag = 1;
    // A standing event keeps the display from closing itself before the stop has been seen.
    host.status.m_byEventFlags = 0x01;
    CEventDispDlg dlg;
    Run(dlg, [&](CDialog& d) {
        RunUntil([&] { return screens.control.*c.pFlag == 0; }, 2000);
        // Waits on after the flag has dropped, so that a second stop, if one were sent, would be
        // in the count below.
        linktest::RunFor(300);
        platform::test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(screens.control.*c.pFlag, 0);
    EXPECT_EQ(Writes(c.address), 1) << "a stopped motion is not stopped again";
    EXPECT_EQ(Machine([&](CSimMachine& m) {
                  for (const SimRequest& r : m.Requests())
                      if (r.command == sim::kCmdWrite && r.address == c.address)
                          return r.data;
                  return std::vector<BYTE>{};
              }),
              c.stop);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, LeftMotionTest,
    ::testing::Values(
        LeftMotionCase{"ManualBelt", &ControlTabValues::m_bManualMotionOn, REG_MANUAL_MOTION, {0, 0, 0, 0}},
        LeftMotionCase{"Winder", &ControlTabValues::m_bWinderMotorOn, REG_WINDER_MOTOR, {0, 4, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
