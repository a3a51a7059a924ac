// The jet test and the ink pump test against the simulator: the bytes they write per tick,
// the jet test's state texts, and how each ends.

#include "head_screen_fixture.h"

#include "link/async_gui_socket.h"
#include "link/register_map.h"
#include "screens/head/ink_pump_test_dlg.h"
#include "screens/head/jet_test_dlg.h"
#include "screens/head/jet_test_wait_dlg.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using Payloads = std::vector<std::vector<BYTE>>;
using headtest::Bytes;
using headtest::W;

// Runs the jet test and ink pump dialogs against the simulated controller and checks the payloads
// that reach its registers. The jet wait dialog writes the head selection to the start register,
// then follows the state register until its first byte is 1. The pump dialog writes one byte of
// pump bits on every tick and ends with a write of zeros. Tests set registers or add faults
// beforehand, and inside the callback RunUntil lets the dialog go on until a condition holds.
class JetPumpTest : public headtest::HeadScreenTest {};

// In the state bytes, the first is 1 once the test has finished, the second selects the text, and
// the fifth and sixth carry the count, low byte first.
struct StateCase {
    const char* name;
    std::vector<BYTE> state; // the state register's eight bytes once the test has finished
    CString strStatus;
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

// In the last case 0x2B and 0x0A make 0x0A2B, which is 2603.
const StateCase kStateCases[] = {
    {"Empty", {1, 0, 0, 0, 0, 0, 0, 0}, ""},
    {"DcFanOff", {1, 1, 0, 0, 0, 0, 0, 0}, g_strDcFanOff[0]},
    {"HomeCoverClose", {1, 2, 0, 0, 0, 0, 0, 0}, g_strHomeCoverClose[0]},
    {"JettingCount", {1, 3, 0, 0, 0x2B, 0x0A, 0, 0}, "Jetting Count : 2603"},
};

class JetTestStateTest : public JetPumpTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(JetTestStateTest, TheFinishingReplyShowsItsStateThenEndsWithOk)
{
    SetRegister(REG_JET_TEST_STATE, GetParam().state);
    CJetTestWaitDlg dlg;
    dlg.m_nHeadSelect = 100;
    // Text left from before, so the case with code 0 proves that the status is emptied and not
    // just left alone.
    dlg.m_strStatus = "stale";
    EXPECT_EQ(Run(dlg), IDOK);
    EXPECT_EQ(dlg.m_strStatus, GetParam().strStatus);
    EXPECT_EQ(Written(REG_JET_TEST_START), (Payloads{{100, 0, 0, 0}}));
}

INSTANTIATE_TEST_SUITE_P(States, JetTestStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JetPumpTest, AnUnknownStateCodeKeepsTheTextShown)
{
    // The first byte is 0, so the test is still running and the dialog goes on asking while it
    // shows a count of 5.
    SetRegister(REG_JET_TEST_STATE, {0, 3, 0, 0, 5, 0, 0, 0});
    CJetTestWaitDlg dlg;
    dlg.m_nHeadSelect = 1;
    CString strShown;
    Run(dlg, [&](CDialog& d) {
        ASSERT_TRUE(helmo_test::RunUntil([&] { return dlg.m_strStatus == "Jetting Count : 5"; }));
        // Finished, with a code that has no text and a count of 6. Had the dialog used the count
        // regardless of the code, a 6 would show.
        SetRegister(REG_JET_TEST_STATE, {1, 4, 0, 0, 6, 0, 0, 0});
        // Once the end is requested the last reply has been handled, so the text read next is the
        // final one.
        ASSERT_TRUE(helmo_test::RunUntil([&] { return platform::test::EndRequested(dlg); }));
        d.GetDlgItemText(IDC_JET_TEST_STATUS, strShown);
    });
    EXPECT_EQ(strShown, "Jetting Count : 5");
}

TEST_F(JetPumpTest, AFailedTransactionEndsTheWaitWithCancel)
{
    for (const WORD wRegister : {REG_JET_TEST_START, REG_JET_TEST_STATE}) {
        // Removes the fault of the round before. Otherwise the start write would fail again and
        // the second round would not reach the state register.
        Machine([](CSimMachine& m) { m.Faults().Clear(); });
        AddFault({SimReplyFault::NoReply, wRegister, std::nullopt, -1});
        CJetTestWaitDlg dlg;
        dlg.m_nHeadSelect = 1;
        EXPECT_EQ(Run(dlg), IDCANCEL) << std::hex << wRegister;
    }
}

TEST_F(JetPumpTest, EachHeadButtonStartsItsHeadsWithItsTitle)
{
    // With this ink kind the sixth head is labelled V, which the button text and the wait title
    // below rely on.
    screen.ship.m_nKindOfInk = 1;
    // The state says finished from the start, so each wait dialog ends by itself after its first
    // state reply.
    SetRegister(REG_JET_TEST_STATE, {1, 0, 0, 0, 0, 0, 0, 0});
    const struct {
        UINT nID;
        BYTE bySelect;
        const char* pszTitle;
    } buttons[] = {{1287, 1, "Wait... (Y)"}, {1009, 6, "Wait... (V)"}, {1012, 100, "Wait... (ALL)"}};
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        CJetTestDlg dlg;
        Run(dlg, [&](CDialog& d) {
            headtest::PictureInLanguage(d, "jet_test");
            CString strB;
            d.GetDlgItemText(1009, strB);
            EXPECT_EQ(strB, "V");
            for (const auto& b : buttons) {
                CString strTitle;
                // Has to be set before the click, because the click opens the wait dialog. The
                // title is copied while that dialog exists and compared after it has closed.
                platform::test::OnNextModal([&](CDialog& wait) {
                    wait.GetDlgItemText(IDC_WAIT_STATUS, strTitle);
                    if (b.nID == 1012)
                        headtest::PictureInLanguage(wait, "jet_test_wait");
                });
                platform::test::Click(d, b.nID);
                // The table holds the titles of language 0 only; the other round checks the
                // pictures and the bytes written.
                if (nLanguage == 0) {
                    EXPECT_EQ(strTitle, b.pszTitle);
                }
            }
            platform::test::Click(d, IDOK);
        });
    }
    // The same three selections twice, once for each language.
    EXPECT_EQ(Written(REG_JET_TEST_START),
              (Payloads{{1, 0, 0, 0}, {6, 0, 0, 0}, {100, 0, 0, 0}, {1, 0, 0, 0}, {6, 0, 0, 0}, {100, 0, 0, 0}}));
}

TEST_F(JetPumpTest, PumpsWriteTheirBitsOnEveryTickAndOkSwitchesThemOff)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        // The record of writes runs on over both rounds, so this index marks the first write of
        // the present round.
        const std::size_t nFirst = Written(REG_INK_PUMP).size();
        CInkPumpTestDlg dlg;
        const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
            EXPECT_FALSE(d.GetDlgItem(IDC_PUMP_ON_Y)->IsWindowEnabled()) << "nothing before the first write of 0";
            // OK becomes available after the first write of zeros, which makes it the sign that
            // the pump buttons can be used.
            ASSERT_TRUE(helmo_test::RunUntil([&] { return d.GetDlgItem(IDOK)->IsWindowEnabled(); }));
            EXPECT_EQ(Written(REG_INK_PUMP).at(nFirst), (std::vector<BYTE>{0, 0, 0, 0}));
            headtest::PictureInLanguage(d, "ink_pump_test");
            platform::test::Click(d, IDC_PUMP_ON_Y);
            // A second press of the same button leaves the bit set: on and off are separate
            // buttons, not a toggle.
            platform::test::Click(d, IDC_PUMP_ON_Y);
            // The buttons come in pairs of on and off, so the offset halved is the bit: C on is
            // 14, bit 7, 0x80. Together with Y at bit 0 this gives 0x81.
            platform::test::Click(d, IDC_PUMP_ON_Y + 14); // C on
            platform::test::Click(d, IDC_PUMP_ON_Y + 3);  // R off: it was off
            const int nBefore = Writes(REG_INK_PUMP);
            // A write may already have been under way during the clicks; waiting for two more
            // ensures that the last one carries the new bits.
            ASSERT_TRUE(helmo_test::RunUntil([&] { return Writes(REG_INK_PUMP) >= nBefore + 2; }));
            EXPECT_EQ(Written(REG_INK_PUMP).back(), (std::vector<BYTE>{0x81, 0, 0, 0}));
            platform::test::Click(d, IDC_PUMP_ON_Y + 1); // Y off
            const int nAfter = Writes(REG_INK_PUMP);
            ASSERT_TRUE(helmo_test::RunUntil([&] { return Writes(REG_INK_PUMP) >= nAfter + 2; }));
            EXPECT_EQ(Written(REG_INK_PUMP).back(), (std::vector<BYTE>{0x80, 0, 0, 0}));
            platform::test::Click(d, IDOK);
            // The pump buttons are locked as soon as OK is pressed, so no pump can be switched on
            // during the closing write.
            EXPECT_FALSE(d.GetDlgItem(IDC_PUMP_ON_Y + 14)->IsWindowEnabled());
        });
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(Written(REG_INK_PUMP).back(), (std::vector<BYTE>{0, 0, 0, 0}));
    }
}

TEST_F(JetPumpTest, TheCloseBoxAlsoSwitchesThePumpsOff)
{
    CInkPumpTestDlg dlg;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        ASSERT_TRUE(helmo_test::RunUntil([&] { return d.GetDlgItem(IDOK)->IsWindowEnabled(); }));
        // Offset 4 is bit 2, so a pump really is on when the box is closed.
        platform::test::Click(d, IDC_PUMP_ON_Y + 4); // O on
        const int nBefore = Writes(REG_INK_PUMP);
        ASSERT_TRUE(helmo_test::RunUntil([&] { return Writes(REG_INK_PUMP) >= nBefore + 2; }));
        platform::test::CloseBox(d);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(Written(REG_INK_PUMP).back(), (std::vector<BYTE>{0, 0, 0, 0})) << "no pump is left running";
}

TEST_F(JetPumpTest, FailedPumpWritesAreRepeatedWithoutAMessage)
{
    // One write gets no reply. Reaching four writes shows that the ticks go on after it.
    AddFault({SimReplyFault::NoReply, REG_INK_PUMP, std::nullopt, 1});
    CInkPumpTestDlg dlg;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog& d) {
                      ASSERT_TRUE(helmo_test::RunUntil([&] { return Writes(REG_INK_PUMP) >= 4; }));
                      platform::test::Click(d, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(JetPumpTest, OkPressedWhileAPumpWriteAwaitsItsReplyStillEndsWithTheZeroWrite)
{
    CInkPumpTestDlg dlg;
    QTimer watch;
    // Records that OK was pressed during an open exchange. Without it the test could pass on an
    // ordinary close.
    bool bPressedWhilePending = false;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        ASSERT_TRUE(helmo_test::RunUntil([&] { return d.GetDlgItem(IDOK)->IsWindowEnabled(); }));
        platform::test::Click(d, IDC_PUMP_ON_Y);
        // The pump bit has to have arrived first, so that the write held back next carries 1 and
        // differs from the closing zeros.
        ASSERT_TRUE(helmo_test::RunUntil([&] { return LastWritten(REG_INK_PUMP) == Bytes{1, 0, 0, 0}; }));
        const int nBefore = Writes(REG_INK_PUMP);
        AddFault({SimReplyFault::LateReply, REG_INK_PUMP, W, 1, 200});
        // OK from inside the wait of the next write: the controller has it, its reply is held.
        watch.callOnTimeout([&] {
            // Busy, with one more write counted than before: the controller has the bytes and the
            // dialog still waits for the reply.
            if (protocol.m_bBusy && Writes(REG_INK_PUMP) > nBefore) {
                // Stopped before the click, so a later timeout cannot press OK a second time.
                watch.stop();
                bPressedWhilePending = true;
                platform::test::Click(d, IDOK);
            }
        });
        watch.start(2);
    });
    ASSERT_TRUE(bPressedWhilePending);
    EXPECT_EQ(nResult, IDOK);
    const std::vector<Bytes> writes = Written(REG_INK_PUMP);
    EXPECT_EQ(writes.back(), (Bytes{0, 0, 0, 0})) << "the pumps are left off";
    // Shows the order as well: the held write was completed first and the zeros followed it, so
    // the pump bits cannot arrive last.
    EXPECT_EQ(writes.at(writes.size() - 2), (Bytes{1, 0, 0, 0})) << "the held write was the pump bits";
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(JetPumpTest, AZeroWriteThatFailsIsReportedAsAStopThatFailed)
{
    struct Case {
        const char* name;
        bool bCloseBox;
        bool bLinkDown; // else the controller does not answer
    };
    // The link stays down after the second case.
    for (const Case& c : {Case{"ok, no reply", false, false}, Case{"close box, link down", true, true}}) {
        boxes.texts.clear();
        screen.logLines.clear();
        Machine([](CSimMachine& m) { m.Faults().Clear(); });
        CInkPumpTestDlg dlg;
        const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
            ASSERT_TRUE(helmo_test::RunUntil([&] { return d.GetDlgItem(IDOK)->IsWindowEnabled(); }));
            platform::test::Click(d, IDC_PUMP_ON_Y + 6); // M on
            // M on has offset 6, which is bit 3 and so the value 8.
            ASSERT_TRUE(helmo_test::RunUntil([&] { return LastWritten(REG_INK_PUMP) == Bytes{8, 0, 0, 0}; }));
            if (c.bLinkDown) {
                // Setting the shared socket's flags makes the link count as lost, so the closing
                // write fails without a reply being awaited.
                g_guiSocket.m_bConnected = 0;
                g_guiSocket.m_bPeerClosed = 1;
            } else {
                AddFault({SimReplyFault::NoReply, REG_INK_PUMP, W, -1});
            }
            if (c.bCloseBox)
                platform::test::CloseBox(d);
            else
                platform::test::Click(d, IDOK);
        });
        // The failed stop does not change the result, which still tells how the dialog was closed.
        EXPECT_EQ(nResult, c.bCloseBox ? IDCANCEL : IDOK) << c.name;
        // Exactly one message box and one log line per failed stop; the log text adds a full stop
        // and a line end.
        EXPECT_EQ(boxes.texts, (std::vector<CString>{"Ink Pump : Stop Fail"})) << c.name;
        EXPECT_EQ(screen.logLines, (std::vector<CString>{"Ink Pump : Stop Fail.\n"})) << c.name;
    }
}

} // namespace
