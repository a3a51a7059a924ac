// The head temperature display and the low-temperature wait against the simulated
// controller: the texts for a table of reply bytes, the heads' places, the close at the next
// tick, the failed read; the wait's buttons and its readiness test.

#include "head_screen_fixture.h"

#include "link/register_map.h"
#include "screens/head/head_temp_low_wait_dlg.h"
#include "screens/head/head_temp_volt_disp_dlg.h"

namespace {

using namespace headtest;

// The value buttons left to right: Y, R, O, M, K, B, Gy, C.
constexpr UINT kValueButtons[] = {1258, 1259, 1260, 1263, 1262, 1265, 1264, 1266};

// Reads the texts in the order of kValueButtons, which is the order of the shown column in
// TempCase. The ids do not rise steadily (1263 stands before 1262, 1265 before 1264), so sorting
// the list would pair readings with the wrong heads.
std::vector<CString> Values(CWnd& d)
{
    std::vector<CString> v;
    for (UINT nID : kValueButtons)
        v.push_back(TextOf(d, nID));
    return v;
}

struct TempCase {
    const char* name;
    Bytes reply; // 20 bytes: eight temperatures Y, R, O, M, K, B, Gy, C, then four unused
    std::vector<CString> shown;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in a
// failure, instead of a dump of the structure's bytes.
void PrintTo(const TempCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a reply with the low byte of each temperature first: 325 is 0x0145 and becomes 0x45,
// 0x01. Eight temperatures take 16 bytes.
Bytes Reply(std::initializer_list<WORD> temps)
{
    Bytes b;
    for (WORD t : temps) {
        b.push_back(static_cast<BYTE>(t));
        b.push_back(static_cast<BYTE>(t >> 8));
    }
    // The four unused bytes are filled with 0xEE rather than zero, so a display that took one of
    // them for a temperature would show an odd number and not a plausible 0.0.
    b.resize(20, 0xEE);
    return b;
}

// The raw values are tenths of a degree. The second case fixes that they are unsigned: 0xFFFF is
// 65535 and shows as 6553.5, and 0x8000 shows as 3276.8, where a signed reading would give
// negative texts.
const TempCase kTempCases[] = {
    {"EachHeadUnderItsLetter",
     Reply({325, 326, 327, 328, 329, 330, 331, 332}),
     {"32.5", "32.6", "32.7", "32.8", "32.9", "33.0", "33.1", "33.2"}},
    {"ZeroAndTheLargestValue",
     Reply({0, 0xFFFF, 1, 9, 10, 999, 1000, 0x8000}),
     {"0.0", "6553.5", "0.1", "0.9", "1.0", "99.9", "100.0", "3276.8"}},
};

class HeadTempDisplayTest : public HeadScreenTest, public ::testing::WithParamInterface<TempCase> {};

TEST_P(HeadTempDisplayTest, ShowsTheRepliedTemperatures)
{
    const TempCase& c = GetParam();
    SetRegister(REG_HEAD_TEMP_VOLT, c.reply);
    CHeadTempVoltDispDlg dlg;
    std::vector<CString> shown;
    Run(dlg, [&](CDialog& d) {
        // The count rises with the request, which does not yet mean that the reply is on the
        // buttons. Waiting for a second request leaves time for the first reply to be shown.
        linktest::RunUntil([&] { return Reads(REG_HEAD_TEMP_VOLT) >= 2; });
        shown = Values(d);
        platform::test::Click(d, IDOK);
    });
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Replies, HeadTempDisplayTest, ::testing::ValuesIn(kTempCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadScreenTest, TheDisplayShowsZeroUntilItsFirstReadingAndCancelEndsItWithOk)
{
    SetRegister(REG_HEAD_TEMP_VOLT, Reply({325, 325, 325, 325, 325, 325, 325, 325}));
    CHeadTempVoltDispDlg dlg;
    std::vector<CString> first;
    CString strCaption, strGroup;
    int nReadsAtCancel = 0;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        // Taken before anything here waits for a reading. The register already holds 325, so an
        // early reply would show as 32.5 and not as the expected 0.0.
        first = Values(d);
        d.GetWindowText(strCaption);
        strGroup = TextOf(d, IDC_HEAD_TEMP_GROUP);
        linktest::RunUntil([&] { return Reads(REG_HEAD_TEMP_VOLT) >= 1; });
        platform::test::Click(d, IDCANCEL);
        // The count is taken right after the click and compared again once the dialog has closed,
        // so a read begun in between would fail the test.
        nReadsAtCancel = Reads(REG_HEAD_TEMP_VOLT);
        EXPECT_FALSE(platform::test::EndRequested(d)) << "the close waits for the next tick";
    });
    // Cancel and OK both give IDOK here; IDCANCEL is what a failed read returns, as the next test
    // shows.
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(first, std::vector<CString>(8, "0.0"));
    EXPECT_EQ(strCaption, "Head Temperature");
    EXPECT_EQ(strGroup, "Head Temperature (\u2103)");
    EXPECT_EQ(Reads(REG_HEAD_TEMP_VOLT), nReadsAtCancel) << "no read after the close was asked for";
}

TEST_F(HeadScreenTest, TheFirstFailedReadEndsTheDisplayWithCancel)
{
    // The count covers the send and all its resends. With one less, the last resend would be
    // answered and the display would stay open.
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_TEMP_VOLT}, R, kOneTransaction});
    CHeadTempVoltDispDlg dlg;
    EXPECT_EQ(Run(dlg), IDCANCEL);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(HeadScreenTest, TheSixthLabelFollowsTheInkKind)
{
    std::vector<CString> labels;
    for (int nKind : {0, 1, 2}) {
        screen.ship.m_nKindOfInk = nKind;
        CHeadTempVoltDispDlg dlg;
        Run(dlg, [&](CDialog& d) {
            // Both labels are joined into one text, so the check also proves that O stays put
            // while B turns to V for ink kind 1 and back to B for kind 2.
            labels.push_back(TextOf(d, IDC_HEAD_TEMP_LABEL_O) + TextOf(d, IDC_HEAD_TEMP_LABEL_B));
            platform::test::Click(d, IDOK);
        });
    }
    EXPECT_EQ(labels, (std::vector<CString>{"OB", "OV", "OB"}));
}

// The wait for warm heads: a readiness test that says not ready until told otherwise.
class HeadTempWaitTest : public HeadScreenTest {
protected:
    // Captures the fixture and looks at nReady on each call, so a test can change the answer while
    // the wait dialog is already running.
    HeadTempReadyTest ready = [this] { return nReady; };
    int nReady = 0;
};

TEST_F(HeadTempWaitTest, ReadyHeadsNeedNoWait)
{
    nReady = 1;
    // Empties the record of opened dialogs, so that the check below sees only what the wait itself
    // opened.
    platform::test::TakeOpenedModals();
    EXPECT_EQ(WaitHeadTempReady(ready), 0);
    EXPECT_TRUE(platform::test::TakeOpenedModals().empty());
    // Even heads that are ready cost one read: the temperatures are fetched before the readiness
    // test decides whether a dialog is needed.
    EXPECT_EQ(Reads(REG_HEAD_TEMP_VOLT), 1);
}

TEST_F(HeadTempWaitTest, AnUnreadableTemperatureIsMinusTwo)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_TEMP_VOLT}, R, kOneTransaction});
    EXPECT_EQ(WaitHeadTempReady(ready), -2);
}

TEST_F(HeadTempWaitTest, TheWaitGoesOnWhenTheHeadsWarmOrTheOperatorIgnores)
{
    // Nothing is clicked in this first wait. It ends by itself once a reading finds nReady set to
    // 1.
    LetRun([&](CDialog&) {
        linktest::RunUntil([&] { return Reads(REG_HEAD_TEMP_VOLT) >= 3; });
        nReady = 1;
    });
    EXPECT_EQ(WaitHeadTempReady(ready), 0);

    // Back to not ready; otherwise the second call would return at once, as in
    // ReadyHeadsNeedNoWait, and the dialog scripted below would never open.
    nReady = 0;
    CString strText, strCaption;
    LetRun([&](CDialog& d) {
        d.GetWindowText(strCaption);
        strText = TextOf(d, IDC_WAIT_STATUS);
        platform::test::Click(d, IDC_HEAD_TEMP_IGNORE);
    });
    EXPECT_EQ(WaitHeadTempReady(ready), 0);
    EXPECT_EQ(strCaption, "Wait... (Temperature)");
    EXPECT_EQ(strText, "Temperature is Low.");
}

TEST_F(HeadTempWaitTest, PrintCancelEndsTheWaitAndIgnoreCannotUndoIt)
{
    bool bIgnoreEnabled = true;
    LetRun([&](CDialog& d) {
        platform::test::Click(d, IDC_HEAD_TEMP_PRINT_CANCEL);
        bIgnoreEnabled = IsEnabled(d, IDC_HEAD_TEMP_IGNORE);
    });
    // The three results are distinct: 0 goes on, -1 is the operator's print cancel and -2 an
    // unreadable temperature.
    EXPECT_EQ(WaitHeadTempReady(ready), -1);
    EXPECT_FALSE(bIgnoreEnabled);
}

TEST_F(HeadTempWaitTest, TheButtonsWaitForAReadThatSucceeds)
{
    CHeadTempLowWaitDlg dlg(ready);
    // Starts as true, so the test fails if the callback never gets as far as setting it.
    bool bEndedDuringFailures = true;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        linktest::RunUntil([&] { return Reads(REG_HEAD_TEMP_VOLT) >= 1; });
        // Added only after one good read has been seen, so the failure falls into the time around
        // the click. It spends itself after one transaction; a later read then succeeds and lets
        // the pending Ignore close the dialog with IDOK.
        AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_TEMP_VOLT}, R, kOneTransaction});
        platform::test::Click(d, IDC_HEAD_TEMP_IGNORE);
        const int nReads = Reads(REG_HEAD_TEMP_VOLT);
        // The read that failed has ended; the next tick is still to come.
        linktest::RunUntil([&] { return Reads(REG_HEAD_TEMP_VOLT) > nReads && protocol.m_bBusy == 0; });
        bEndedDuringFailures = platform::test::EndRequested(d);
    });
    EXPECT_FALSE(bEndedDuringFailures);
    EXPECT_EQ(nResult, IDOK);
}

} // namespace
