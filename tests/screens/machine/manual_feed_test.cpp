// The manual feed dialog against the simulated controller: the unit cycling with its limits
// and clamping, the distances Feed Move sends for a table of entries and units, and the
// media thickness dialog's two key pads.

#include "screens/support/link_dialog_test.h"

#include "link/register_map.h"
#include "platform/byte_order.h"
#include "platform/test_seam.h"
#include "screens/machine/feed_move_wait_dlg.h"
#include "screens/machine/manual_feed_dlg.h"
#include "screens/machine/media_thickness_dlg.h"
#include "key_pad_typing.h"
#include "test_screen_host.h"
#include "text/language.h"
#include "screens/input/keypad_multi_dlg.h"
#include "support/dialog_text.h"

namespace {

namespace pt = platform::test;
using helmo_test::Text;

using screentest::TypeOnKeyPad;

// Opens the dialogs with the link up and reads the feed distances back from the simulator's log,
// so the tests check what was really sent and not only what is displayed.
class ManualFeedTest : public screentest::LinkDialogTest {
protected:
    ManualFeedTest() { ConnectLink(); }
    // Takes the first four bytes of each start write, low byte first. The unsigned value is cast
    // to int to get backward distances back as negative numbers.
    std::vector<int> FeedDistancesSent()
    {
        std::vector<int> out;
        for (const std::vector<BYTE>& d : Written(REG_FEED_MOVE_START))
            out.push_back(static_cast<int>(LoadLE32(d.data())));
        return out;
    }

    screentest::CTestScreenHost screens;
};

TEST_F(ManualFeedTest, TheUnitCyclesKeepingTheNumberWithinTheNewLimits)
{
    CManualFeedDlg dlg;
    pt::OnNextModal([&](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_MANUAL_FEED_VALUE), "0");
        EXPECT_EQ(Text(d, IDC_MANUAL_FEED_UNIT), "[um]");
        // The key pad opens from within the click below, so its callback must be registered first.
        pt::OnNextModal([](CDialog& pad) { TypeOnKeyPad(pad, "5000"); });
        pt::Click(d, IDC_MANUAL_FEED_VALUE);
        struct Step {
            const char* unit;
            const char* value;
            int nMin;
            int nMax;
        };
        // The number itself is not converted when the unit changes, only clamped. 5000 stays 5000
        // in millimetres, is cut to 10 by the metre limit, and remains 10 when the wider limits
        // return.
        const Step steps[] = {
            {"[mm]", "5000", -10000, 10000},
            {"[m]", "10", -10, 10},
            {"[um]", "10", -1000000, 10000000},
            {"[mm]", "10", -10000, 10000},
        };
        for (const Step& s : steps) {
            pt::Click(d, IDC_MANUAL_FEED_UNIT);
            EXPECT_EQ(Text(d, IDC_MANUAL_FEED_UNIT), CString(s.unit));
            EXPECT_EQ(Text(d, IDC_MANUAL_FEED_VALUE), CString(s.value)) << s.unit;
            EXPECT_EQ(dlg.m_nFeedMin, s.nMin) << s.unit;
            EXPECT_EQ(dlg.m_nFeedMax, s.nMax) << s.unit;
        }
        pt::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ManualFeedTest, TheKeyPadTakesTheMicrometreLimits)
{
    CManualFeedDlg dlg;
    pt::OnNextModal([&](CDialog& d) {
        pt::OnNextModal([](CDialog& pad) {
            // The cast is unchecked and relies on the value field opening this kind of key pad.
            auto& keypad = static_cast<CKeyPadMultiDlg&>(pad);
            EXPECT_EQ(keypad.m_nMin, -1000000);
            EXPECT_EQ(keypad.m_nMax, 10000000);
            EXPECT_EQ(keypad.m_nDecimals, 0);
            // The lowest permitted value itself must be accepted.
            TypeOnKeyPad(pad, "-1000000");
        });
        pt::Click(d, IDC_MANUAL_FEED_VALUE);
        EXPECT_EQ(dlg.m_nFeedValue, -1000000);
        EXPECT_EQ(Text(d, IDC_MANUAL_FEED_VALUE), "-1000000");
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(ManualFeedTest, FeedMoveSendsTheDistanceInMicrometresAndStaysOpen)
{
    Machine([](CSimMachine& m) {
        // Without delays both phases of each move finish quickly, and the wait dialog closes by
        // itself.
        m.SetActionDelay(REG_FEED_MOVE_START, 0);
        m.SetActionDelay(REG_FEED_MOVE2_START, 0);
    });
    struct Case {
        const char* typed;
        // 0 stays in micrometres, 1 selects millimetres and 2 metres, so the entry is multiplied
        // by 1, 1000 or 1000000: -35 with one click is sent as -35000.
        int nUnitClicks;
        int nMicrometres;
    };
    // clang-format off
    const Case cases[] = {
        {"0", 0, 0},
        {"250", 0, 250},
        {"-1000000", 0, -1000000},
        {"10000000", 0, 10000000},
        {"-35", 1, -35000},
        {"10000", 1, 10000000},
        {"-10", 2, -10000000},
        {"3", 2, 3000000},
    };
    // clang-format on
    CManualFeedDlg dlg;
    pt::OnNextModal([&](CDialog& d) {
        for (const Case& c : cases) {
            // One dialog serves all the cases, so each must begin in micrometres. The loop at the
            // end clicks on to the next multiple of three: twice more after one click, once more
            // after two. The number left behind does not matter, because the next case types its
            // own.
            for (int i = 0; i < c.nUnitClicks; ++i)
                pt::Click(d, IDC_MANUAL_FEED_UNIT);
            pt::OnNextModal([&](CDialog& pad) { TypeOnKeyPad(pad, c.typed); });
            pt::Click(d, IDC_MANUAL_FEED_VALUE);
            pt::OnNextModal([](CDialog& move) { EXPECT_EQ(move.GetTemplateID(), IDD_FEED_MOVE_WAIT_DLG); });
            pt::Click(d, IDC_MANUAL_FEED_MOVE);
            // Back to micrometres for the next case.
            for (int i = c.nUnitClicks; i % 3 != 0; ++i)
                pt::Click(d, IDC_MANUAL_FEED_UNIT);
        }
        EXPECT_TRUE(::IsWindow(d.GetSafeHwnd()));
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::vector<int> expected;
    for (const Case& c : cases)
        expected.push_back(c.nMicrometres);
    EXPECT_EQ(FeedDistancesSent(), expected);
    // One second-phase write per case shows that each move ran through both phases.
    EXPECT_EQ(Requests(sim::kCmdWrite, REG_FEED_MOVE2_START), static_cast<int>(std::size(cases)));
}

TEST_F(ManualFeedTest, AFeedMoveThatIsNotAnsweredLeavesTheDialogOpen)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_FEED_MOVE_START}, std::nullopt, -1});
    CManualFeedDlg dlg;
    pt::OnNextModal([&](CDialog& d) {
        // Does nothing, as the wait dialog ends by itself when its start write fails.
        pt::OnNextModal([](CDialog&) {});
        pt::Click(d, IDC_MANUAL_FEED_MOVE);
        // The second phase must not start when the first was not answered.
        EXPECT_EQ(Requests(sim::kCmdWrite, REG_FEED_MOVE2_START), 0);
        for (const int nLanguage : {0, 1}) {
            g_nLanguage = nLanguage;
            // The dialog is already open, so its captions have to be set again after the language
            // changes.
            d.ApplyCaptions();
            EXPECT_TRUE(
                pt::RenderToPng(d, pt::OutputFolder() + "/manual_feed_" + (nLanguage == 0 ? "en" : "ko") + ".png"));
        }
        g_nLanguage = 0;
        pt::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ManualFeedTest, MediaThicknessTakesBothValuesInTenthsOfAMillimetre)
{
    // The limits are in tenths too: 0 to 150 is 0.0 to 15.0, which leaves room for the 14.5 typed
    // below.
    screens.limits.m_nGapRangeMin = 0;
    screens.limits.m_nGapRangeMax = 150;
    CMediaThicknessDlg dlg;
    dlg.m_nThicknessEntry = 3;
    dlg.m_nGapRefEntry = 12;
    pt::OnNextModal([&](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_MEDIA_THICKNESS_VALUE), "0.3");
        EXPECT_EQ(Text(d, IDC_MEDIA_GAP_REF_VALUE), "1.2");
        pt::OnNextModal([](CDialog& pad) {
            auto& keypad = static_cast<CKeyPadMultiDlg&>(pad);
            EXPECT_EQ(keypad.m_nDecimals, 1);
            TypeOnKeyPad(pad, "0.7");
        });
        pt::Click(d, IDC_MEDIA_THICKNESS_VALUE);
        pt::OnNextModal([](CDialog& pad) { TypeOnKeyPad(pad, "14.5"); });
        pt::Click(d, IDC_MEDIA_GAP_REF_VALUE);
        EXPECT_EQ(Text(d, IDC_MEDIA_GAP_REF_VALUE), "14.5");
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Typed with one decimal, kept as whole tenths: "0.7" becomes 7 and "14.5" becomes 145.
    EXPECT_EQ(dlg.m_nThicknessEntry, 7);
    EXPECT_EQ(dlg.m_nGapRefEntry, 145);
}

} // namespace
