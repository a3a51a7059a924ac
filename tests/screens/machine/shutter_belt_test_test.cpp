// The shutter test and the test page's belt test against the simulated controller: the
// shutter masks for a table of presses, the closing on OK and Cancel, and the belt's run and
// stop payloads with what OK, Cancel and a refused stop do.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "input_test.h"
#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/machine/belt_test_dlg.h"
#include "screens/machine/shutter_test_dlg.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"
#include "screens/input/keypad_multi_dlg.h"
#include "support/dialog_text.h"

namespace {

namespace pt = platform::test;
using linktest::RunUntil;
using V = std::vector<BYTE>;
using helmo_test::Text;

// Works the shutter and belt dialogs by clicks and judges them by the bytes that reach the
// simulated controller. A handler queued with OnNextModal runs inside DoModal, and the recorded
// writes are compared once the dialog has ended. A press disables its button until the dialog's
// next step has sent it, so the tests wait for the button to come back before they go on. Recorded
// requests pile up, which is why table cases clear them first.
constexpr BYTE W = sim::kCmdWrite;
constexpr UINT IDC_LEFT_STATUS = 1282;
constexpr UINT IDC_RIGHT_STATUS = 1283;
constexpr UINT IDC_LEFT = 1284;
constexpr UINT IDC_RIGHT = 1285;
constexpr UINT IDC_DIRECTION = 1003;
constexpr UINT IDC_SPEED = 1004;
constexpr UINT IDC_RUN = 1286;

class ShutterBeltTest : public screentest::LinkDialogTest {
protected:
    ShutterBeltTest() { ConnectLinkAfresh(); }

    static bool Enabled(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }
    // A press, then the step that sends it.
    void Press(CDialog& d, UINT nID)
    {
        // A failed ASSERT leaves only this helper, so the handler that called it carries on with
        // its next line.
        pt::Click(d, nID);
        ASSERT_FALSE(Enabled(d, nID)) << "disabled until the step has run";
        ASSERT_TRUE(RunUntil([&] { return Enabled(d, nID); }));
    }

    screentest::CTestScreenHost screens;
};

TEST_F(ShutterBeltTest, EveryPressOfTheShutterTestWritesTheNewMaskAndBothClosesEndIt)
{
    // In the mask, bit 0 is the left shutter and bit 1 the right one, and a press flips its bit.
    // Left then right goes from 1 to 1 + 2 = 3, while left twice goes from 1 back to 0.
    struct Case {
        const char* name;
        std::vector<UINT> presses;
        UINT nClose;
        std::vector<V> masks; // after the first closing write, before the last
        const char* pszLeft;
        const char* pszRight;
    } cases[] = {
        {"left twice", {IDC_LEFT, IDC_LEFT}, IDOK, {{1, 0, 0, 0}, {0, 0, 0, 0}}, "LEFT : CLOSE", "RIGHT : CLOSE"},
        {"left then right",
         {IDC_LEFT, IDC_RIGHT},
         IDCANCEL,
         {{1, 0, 0, 0}, {3, 0, 0, 0}},
         "LEFT : OPEN",
         "RIGHT : OPEN"},
        {"right", {IDC_RIGHT}, IDCANCEL, {{2, 0, 0, 0}}, "LEFT : CLOSE", "RIGHT : OPEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        CShutterTestDlg dlg;
        pt::OnNextModal([&](CDialog& d) {
            // OK stays disabled until the opening write that closes both shutters is through, so a
            // press cannot come before it.
            EXPECT_FALSE(Enabled(d, IDOK));
            ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDOK); }));
            for (const UINT nID : c.presses)
                Press(d, nID);
            EXPECT_EQ(Text(d, IDC_LEFT_STATUS), c.pszLeft);
            EXPECT_EQ(Text(d, IDC_RIGHT_STATUS), c.pszRight);
            pt::Click(d, c.nClose);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << "Cancel closes the shutters and ends with OK as well";
        // The dialog closes the shutters when it opens and again when it ends, even if they are
        // closed by then. Left twice therefore expects the masks 0, 1, 0, 0.
        std::vector<V> expected{{0, 0, 0, 0}};
        expected.insert(expected.end(), c.masks.begin(), c.masks.end());
        expected.push_back({0, 0, 0, 0});
        EXPECT_EQ(Written(REG_SHUTTER), expected);
    }
}

TEST_F(ShutterBeltTest, ShutterTextsFollowTheLanguage)
{
    g_nLanguage = 1;
    CShutterTestDlg dlg;
    pt::OnNextModal([&](CDialog& d) {
        ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDOK); }));
        EXPECT_EQ(Text(d, IDC_LEFT_STATUS), g_strLeftClose[1]);
        Press(d, IDC_LEFT);
        EXPECT_EQ(Text(d, IDC_LEFT_STATUS), g_strLeftOpen[1]);
        EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder() + "/shutter_test_ko.png"));
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The language goes back to English before the second dialog is built, and stays there for the
    // tests that follow.
    g_nLanguage = 0;
    CShutterTestDlg english;
    pt::OnNextModal([&](CDialog& d) {
        ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDOK); }));
        EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder() + "/shutter_test_en.png"));
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(english.DoModal(), IDOK);
}

TEST_F(ShutterBeltTest, TheBeltRunsWithTheChosenDirectionAndSpeedUntilStop)
{
    CBeltTestDlg dlg;
    dlg.m_nDirection = 0;
    dlg.m_nSpeed = 20;
    pt::OnNextModal([&](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_SPEED), "20");
        // The keypad's answer is queued from inside the belt dialog's own handler, because the pad
        // opens only at the click on the speed below. That click returns after the pad has closed,
        // so the new speed can be read at once.
        pt::OnNextModal([](CDialog& pad) {
            EXPECT_EQ(pad.GetTemplateID(), IDD_KEYPAD_MULTI_DLG);
            CString strTitle;
            pad.GetWindowText(strTitle);
            EXPECT_EQ(strTitle, "Belt Test Speed");
            // CLR drops the entry the pad opened with, so that 3 and 5 make 35 and are not added
            // to older digits.
            inputtest::PressPadKey(pad, "CLR");
            inputtest::PressPadKey(pad, "3");
            inputtest::PressPadKey(pad, "5");
            inputtest::PressPadKey(pad, "OK");
        });
        EXPECT_EQ(Text(d, IDC_DIRECTION), "Forward");
        pt::Click(d, IDC_SPEED);
        EXPECT_EQ(Text(d, IDC_SPEED), "35");
        pt::Click(d, IDC_DIRECTION);
        EXPECT_EQ(Text(d, IDC_DIRECTION), "Reverse");
        pt::Click(d, IDC_RUN);
        pt::Click(d, IDC_RUN); // found disabled: one run write only
        ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDC_RUN); }));
        EXPECT_EQ(Text(d, IDC_RUN), "STOP");
        EXPECT_FALSE(Enabled(d, IDC_DIRECTION));
        EXPECT_FALSE(Enabled(d, IDC_SPEED));
        EXPECT_EQ(screens.control.m_bManualMotionOn, 1);
        // The same button now stops the belt, and its return to RUN frees direction and speed
        // again.
        Press(d, IDC_RUN);
        EXPECT_EQ(Text(d, IDC_RUN), "RUN");
        EXPECT_TRUE(Enabled(d, IDC_DIRECTION));
        EXPECT_TRUE(Enabled(d, IDC_SPEED));
        pt::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The first byte is the direction plus one, so Reverse (1) is sent as 2, and the second is the
    // speed, 35. A stop is four zero bytes.
    EXPECT_EQ(Written(REG_MANUAL_MOTION), (std::vector<V>{{2, 35, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(dlg.m_nSpeed, 35);
    EXPECT_EQ(dlg.m_nDirection, 1);
    EXPECT_EQ(screens.control.m_bManualMotionOn, 0);
}

TEST_F(ShutterBeltTest, OkOrCancelWhileTheBeltRunsStopsItFirstAndAFailedStopIsReported)
{
    host.nTimerDivisor = 8; // a lost reply fails its transaction after 7 tries of 50 ms
    struct Case {
        const char* name;
        UINT nClose;
        bool bStopFails;
        INT_PTR nResult;
    } cases[] = {
        {"OK", IDOK, false, IDOK},
        {"Cancel", IDCANCEL, false, IDCANCEL},
        {"OK, stop refused", IDOK, true, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        boxes.texts.clear();
        CBeltTestDlg dlg;
        dlg.m_nSpeed = 50;
        pt::OnNextModal([&](CDialog& d) {
            Press(d, IDC_RUN);
            // The fault is added after the run press has been answered, so it hits only the stop.
            // Its count of -1 keeps it in force until the faults are cleared after DoModal.
            if (c.bStopFails)
                AddFault({SimReplyFault::NoReply, REG_MANUAL_MOTION, W, -1});
            pt::Click(d, c.nClose);
            EXPECT_FALSE(pt::EndRequested(d)) << "the stop goes first";
        });
        // A failed stop does not hold the dialog open or change its result: OK still returns IDOK,
        // and the failure shows up only as a message.
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        Machine([](CSimMachine& m) { m.Faults().Clear(); });
        // One stop, sent again by the link while it finds no reply.
        const std::vector<V> writes = Written(REG_MANUAL_MOTION);
        // The first write is the run with direction 1 and speed 50. With a lost reply the number
        // of repeated stops is left open, and with a good one the total must be exactly two.
        ASSERT_GE(writes.size(), 2u);
        EXPECT_EQ(writes[0], (V{1, 50, 0, 0}));
        for (std::size_t k = 1; k < writes.size(); ++k)
            EXPECT_EQ(writes[k], (V{0, 0, 0, 0}));
        if (!c.bStopFails) {
            EXPECT_EQ(writes.size(), 2u);
        }
        // After a failed stop the belt still counts as running, because nothing confirmed that it
        // stopped.
        EXPECT_EQ(screens.control.m_bManualMotionOn, c.bStopFails ? 1 : 0);
        EXPECT_EQ(boxes.texts, c.bStopFails ? std::vector<CString>{"Belt Test : Stop Fail"} : std::vector<CString>{});
        // The screens object outlives the dialog, so the flag a failed stop leaves behind is
        // cleared here by hand to keep the cases independent.
        screens.control.m_bManualMotionOn = 0;
    }
}

TEST_F(ShutterBeltTest, BeltTestPicturesInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        CBeltTestDlg dlg;
        dlg.m_nSpeed = 20;
        pt::OnNextModal([&](CDialog& d) {
            EXPECT_TRUE(
                pt::RenderToPng(d, pt::OutputFolder() + "/belt_test_" + (nLanguage == 0 ? "en" : "ko") + ".png"));
            pt::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    g_nLanguage = 0;
    // Opening the dialog and cancelling it without a run sends nothing to the motion register, not
    // even a stop.
    EXPECT_EQ(Requests(W, REG_MANUAL_MOTION), 0);
}

} // namespace
