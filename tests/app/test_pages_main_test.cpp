// The test page and the equipment test page as the main dialog shows them, against the
// simulated controller: a take-up button held and released on the test page while the
// keep-alive polls, the equipment test page's SDRAM test with its log lines, its manual feed
// and its one-colour alignment prints behind the readiness check.

#include "main_dialog_fixture.h"

#include "app/access_code_keys.h"
#include "screens/calibration/bidir_full_size_dlg.h"
#include "link/register_map.h"
#include "platform/byte_order.h"
#include "platform/access_code.h"
#include "platform/test_seam.h"
#include "screens/machine/feed_move_wait_dlg.h"
#include "screens/machine/manual_feed_dlg.h"
#include "screens/machine/shutter_test_dlg.h"
#include "screens/support/key_pad_typing.h"
#include "support/level_codes.h"
#include "screens/machine/wait_dlg.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/keypad_password_dlg.h"
#include "screens/input/message_dlg.h"

namespace {

// Both constants are 8 because the tab at that index depends on the access level: the tests reach
// the test page there at level 3 and the equipment test page at level 1. An index is therefore
// only meaningful together with the level passed to SelectTab.
constexpr int kTestTabIndex = 8;
constexpr int kEquipmentTestTabIndex = 8;

// Dialogs that open on the way are answered by the onModal handler installed in SetUp, which
// shares its state with the test bodies: it types the code held in typed and collects the text of
// message dialogs in messages. A test with further dialogs wraps this handler and passes on what
// it does not know.
class TestPagesMainTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        // The take-up buttons work only while the winder is not in automatic mode.
        StoreDword("Winder Mode", 0);
        ASSERT_TRUE(helmo_test::StoreLevelCodes());
        onModal = [this](CDialog& dlg) {
            if (dlg.GetTemplateID() == IDD_KEYPAD_PASSWORD_DLG) {
                screentest::TypeOnPasswordPad(dlg, typed);
                return true;
            }
            if (dlg.GetTemplateID() == IDD_SHUTTER_TEST_DLG) {
                // Cancel is clicked only once it is enabled, so that the click does not come while
                // the dialog still holds the button disabled.
                EXPECT_TRUE(WaitFor([&] { return dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled(); }));
                platform::test::Click(dlg, IDCANCEL);
                return true;
            }
            if (dlg.GetTemplateID() == IDD_MESSAGE_DLG) {
                // The cast relies on the template check above it. The text is taken before the
                // click on OK, while the dialog is still open.
                messages.push_back(static_cast<CMessageDlg&>(dlg).m_strMessage);
                platform::test::Click(dlg, IDOK);
                return true;
            }
            // Dialogs not named above, such as the wait dialog of the SDRAM test, are reported as
            // not answered here.
            return false;
        };
    }
    // Raises the access level with the code and selects the tab.
    void SelectTab(CHelmoDlg& d, const char* pszCode, int nLevel, int nTab)
    {
        // The code has to be in place before the message is posted, because the handler reads it
        // when the password pad opens.
        typed = pszCode;
        d.PostMessage(WM_OPERATOR_LEVEL);
        // The level alone is not enough: the pad may still be open when it changes, and the tab
        // must be clicked with the main dialog on top again.
        EXPECT_TRUE(WaitFor([&] { return d.m_nAccessLevel == nLevel && platform::test::ActiveModal() == &d; }));
        platform::test::ClickTab(d, IDC_MAIN_TAB, nTab);
    }
    std::vector<std::vector<BYTE>> WinderWrites()
    {
        // The data is copied out inside WithMachine, so the caller compares a snapshot in request
        // order and keeps no reference into the simulated machine.
        return sim.WithMachine([](CSimMachine& m) {
            std::vector<std::vector<BYTE>> out;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == REG_WINDER_MOTOR)
                    out.push_back(r.data);
            return out;
        });
    }

    // Kept in the fixture because SelectTab sets it and the modal handler uses it later, from
    // another call.
    std::string typed;
    std::vector<CString> messages;
};

TEST_F(TestPagesMainTest, ATakeUpButtonOfTheTestPageRunsItsMotorUntilReleased)
{
    RunMainDialog([&](CHelmoDlg& d) {
        SelectTab(d, helmo_test::kLevel3Code, 3, kTestTabIndex);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabTest);
        platform::test::MouseDown(d.m_tabTest, 1009);
        // The release waits until the write of the press has arrived, so that the two writes can
        // be told apart below.
        EXPECT_TRUE(WaitFor([&] { return WinderWrites().size() == 1; }));
        platform::test::MouseUp(d.m_tabTest, 1009);
        EXPECT_TRUE(WaitFor([&] { return WinderWrites().size() == 2; }));
        // The press wrote {0, 1, 0, 0} and the release {0, 4, 0, 0}. Comparing the whole list also
        // shows that nothing else wrote to the winder register in between.
        EXPECT_EQ(WinderWrites(), (std::vector<std::vector<BYTE>>{{0, 1, 0, 0}, {0, 4, 0, 0}}));
        EXPECT_EQ(d.m_tabTest.m_bTakeupRunning, 0);

        // Drops what SelectTab opened, such as the password pad, so that only the dialog of the
        // next click is compared.
        opened.clear();
        platform::test::Click(d.m_tabTest, 1005);
        EXPECT_EQ(opened, std::vector<UINT>{IDD_SHUTTER_TEST_DLG});
        d.CloseProgram(0);
    });
}

TEST_F(TestPagesMainTest, TheEquipmentTestPageRunsTheSdramTest)
{
    RunMainDialog([&](CHelmoDlg& d) {
        SelectTab(d, helmo_test::kLevel1Code, 1, kEquipmentTestTabIndex);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabEquipmentTest);
        opened.clear();
        // Counted before the click, so that RUN lines already in the log do not matter; the test
        // looks for exactly one more.
        const int nRunLines = CountInLog("SDRAM Test : RUN.");
        platform::test::Click(d.m_tabEquipmentTest, 1818);
        // No wait is needed here: both dialogs have been opened and closed by the time the click
        // returns.
        EXPECT_EQ(opened, (std::vector<UINT>{IDD_WAIT_DLG, IDD_MESSAGE_DLG}));
        EXPECT_EQ(messages, std::vector<CString>{"\r\n\r\n SDRAM Test OK "});
        if (LogHeld()) {
            EXPECT_EQ(CountInLog("SDRAM Test : RUN."), nRunLines + 1);
        }
        d.CloseProgram(0);
    });
}

TEST_F(TestPagesMainTest, TheEquipmentTestPagesManualFeedMovesTheTypedDistance)
{
    // A copy of the fixture's handler is taken before onModal is replaced; without it the password
    // pad that SelectTab brings up would go unanswered.
    const std::function<bool(CDialog&)> answerCodes = onModal;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() == IDD_KEYPAD_MULTI_DLG) {
            screentest::TypeOnKeyPad(dlg, "2500");
            return true;
        }
        if (dlg.GetTemplateID() != IDD_MANUAL_FEED_DLG)
            return answerCodes(dlg);
        CString strValue;
        dlg.GetDlgItemText(IDC_MANUAL_FEED_VALUE, strValue);
        EXPECT_EQ(strValue, "0") << "the dialog's defaults";
        // This click opens the key pad, so the handler is entered a second time, types 2500 and
        // returns before Move is clicked on the next line.
        platform::test::Click(dlg, IDC_MANUAL_FEED_VALUE);
        platform::test::Click(dlg, IDC_MANUAL_FEED_MOVE); // the move ends by itself
        platform::test::Click(dlg, IDOK);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        SelectTab(d, helmo_test::kLevel1Code, 1, kEquipmentTestTabIndex);
        ASSERT_EQ(d.m_pActiveTab, &d.m_tabEquipmentTest);
        opened.clear();
        platform::test::Click(d.m_tabEquipmentTest, 1010);
        // The key pad also opens after the manual feed dialog, so only the last entry is compared:
        // the wait dialog of the move itself.
        EXPECT_EQ(OpenedAfter(IDD_MANUAL_FEED_DLG).back(), IDD_FEED_MOVE_WAIT_DLG);
        const std::vector<int> distances = sim.WithMachine([](CSimMachine& m) {
            std::vector<int> out;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == REG_FEED_MOVE_START)
                    out.push_back(static_cast<int>(LoadLE32(r.data.data())));
            return out;
        });
        // Comparing with a list of one also fails if the move was started twice.
        EXPECT_EQ(distances, std::vector<int>{2500});
        d.CloseProgram(0);
    });
}

TEST_F(TestPagesMainTest, TheEquipmentTestPagesAlignmentPrintsOpenOnlyWhenTheMachineIsReady)
{
    constexpr BYTE kCoverOpen = 0x01; // status byte 8
    const std::function<bool(CDialog&)> answerCodes = onModal;
    CString strTitle;
    // Starts at neither 0 nor 1, so a dialog that never opened cannot pass as either kind of
    // print.
    int bInterleave = -1;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() != IDD_BIDIR_FULL_SIZE_DLG)
            return answerCodes(dlg);
        dlg.GetWindowText(strTitle);
        bInterleave = static_cast<CBidirFullSizeDlg&>(dlg).m_bInterleave;
        platform::test::Click(dlg, IDOK);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        SelectTab(d, helmo_test::kLevel1Code, 1, kEquipmentTestTabIndex);
        ASSERT_EQ(d.m_pActiveTab, &d.m_tabEquipmentTest);
        d.m_tabShip.m_nSafetySensor = 1;
        SetStatus([](SimStatusBlock& b) { b.machineFlags |= kCoverOpen; });
        // The flag is set in the simulated controller and reaches the dialog later. A click before
        // that would still be judged by the closed cover.
        ASSERT_TRUE(WaitFor([&] { return d.m_bCoverOpen == 1; }));
        // One print at a time comes first: a paused print-tab job refuses them alone.
        for (const int bPrintTabJob : {1, 0}) {
            // The cover stays open in both passes. With the job set, its refusal alone appears,
            // which shows that it is checked first; the second pass clears both flags, so the
            // cover becomes the reason, and leaves them cleared for the prints below.
            d.m_tabPrint.m_bPrintRunning = d.m_tabPrint.m_bPrintPaused = bPrintTabJob;
            const CString strRefusal = bPrintTabJob ? "Another print is running." : "Cover Opened.";
            for (const UINT nButton : {1313u, 1314u}) {
                boxTexts.clear();
                opened.clear();
                platform::test::Click(d.m_tabEquipmentTest, nButton);
                EXPECT_EQ(boxTexts, std::vector<CString>{strRefusal}) << nButton;
                // A plain message box is recorded with template 0, so a single 0 means that one
                // box came up and no print dialog.
                EXPECT_EQ(opened, std::vector<UINT>{0}) << "only the message box";
            }
        }
        SetStatus([](SimStatusBlock& b) { b.machineFlags &= ~kCoverOpen; });
        ASSERT_TRUE(WaitFor([&] { return d.m_bCoverOpen == 0; }));
        boxTexts.clear();
        for (const auto& [nButton, pszTitle, nInterleave] :
             {std::tuple{1313u, "600 DPI Normal - Bidir, Horizontal", 0},
              std::tuple{1314u, "600 DPI Interleave - Bidir, Horizontal", 1}}) {
            opened.clear();
            platform::test::Click(d.m_tabEquipmentTest, nButton);
            EXPECT_EQ(opened, std::vector<UINT>{IDD_BIDIR_FULL_SIZE_DLG});
            EXPECT_EQ(strTitle, pszTitle);
            EXPECT_EQ(bInterleave, nInterleave);
        }
        // The list was emptied before the loop, so this covers both buttons: neither was refused
        // once the cover was closed.
        EXPECT_TRUE(boxTexts.empty());
        d.CloseProgram(0);
    });
}

} // namespace
