// The factory and manager settings pages inside the main dialog: each selection of their tabs
// shows the applied values afresh, dropping edits, the factory setup opener applies and saves
// what its dialog took, the factory page's print frequencies and feed compensation test print
// open their dialogs, the feed compensation editor works on the page's edit copy of the
// table, which it changes only with OK, and the feed compensation read-out is shown with the
// factory page only, its widest values whole.

#include "main_dialog_fixture.h"

#include "calib_print_seen.h"
#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/feed_compen_edit_dlg.h"
#include "platform/byte_order.h"
#include "screens/jobs/print_freq_dlg.h"
#include "screens/settings/factory_setup_dlg.h"
#include "screens/support/key_pad_typing.h"
#include "screens/input/keypad_multi_dlg.h"
#include "text/texts.h"

#include <algorithm>

namespace {

// Runs the real main dialog on the fixture: RunMainDialog hands the live dialog to a test body,
// which puts known values straight into its pages, clicks, and compares members, captions and
// register write counts. Dialogs that a click opens are answered by the onModal hook, which
// returns true for a template it has dealt with and false for others. The fixture's opened and
// boxTexts lists tell which dialogs and messages came up, a message box counting as template 0. A
// body sets m_nAccessLevel and calls SetupTabs before it clicks a factory or manager tab, and its
// last step is CloseProgram(0).
constexpr int kSixthTab = 6; // the factory tab at level 1, the manager tab at level 2
constexpr UINT kEditFeedTableButton = 1016;

TEST_F(MainDialogTest, SelectingTheFactoryAndManagerTabsShowsTheAppliedValues)
{
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_nAccessLevel = 1;
        d.SetupTabs(2);
        // Applied and edit values are made to differ, so 150 in the edit member can only come from
        // the tab selection copying the applied value. The field shows tenths: 150 reads "15.0".
        d.m_tabShip.m_nPrintOrigin = 150;
        d.m_tabShip.m_nPrintOriginEdit = 999;
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, kSixthTab));
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabShip);
        EXPECT_EQ(d.m_tabShip.m_nPrintOriginEdit, 150);
        CString strOrigin;
        d.m_tabShip.GetDlgItemText(1193, strOrigin);
        EXPECT_EQ(strOrigin, "15.0");

        d.m_nAccessLevel = 2;
        d.SetupTabs(3);
        d.m_tabShip.m_nPrintOrigin = -40;
        // The stale edit is put into m_tabShip although the manager tab is the one clicked next,
        // because the manager page shows the print origin from the factory page's members.
        d.m_tabShip.m_nPrintOriginEdit = 999;
        // Going by way of tab 1 makes the next click a real change of selection, whichever tab
        // SetupTabs left selected.
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, 1));
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, kSixthTab));
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabManagerSetting);
        EXPECT_EQ(d.m_tabShip.m_nPrintOriginEdit, -40) << "the manager page drops the factory page's edits";
        d.m_tabManagerSetting.GetDlgItemText(1193, strOrigin);
        EXPECT_EQ(strOrigin, "-4.0");
        d.CloseProgram(0);
    });
}

TEST_F(MainDialogTest, TheFactorySetupOpenerAppliesAndSavesOnOk)
{
    onModal = [](CDialog& dlg) {
        if (dlg.GetTemplateID() != IDD_FACTORY_SETUP_DLG)
            return false;
        platform::test::Click(dlg, 1004); // the feed-off request
        platform::test::Click(dlg, IDOK);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        // Starting from 0 lets the handler's single click on the request give a visible change to
        // 1.
        d.m_tabCalibration.m_nFeedOffRequest = 0;
        // Counted beforehand, since only the difference matters: exactly one more write must
        // follow OK, whatever was written earlier.
        const int nWrites = Writes(REG_FEED_OFF_REQUEST);
        EXPECT_EQ(RunFactorySetup(), IDOK);
        EXPECT_EQ(d.m_tabCalibration.m_nFeedOffRequest, 1);
        EXPECT_EQ(Writes(REG_FEED_OFF_REQUEST), nWrites + 1);
        d.CloseProgram(0);
    });
}

constexpr UINT IDC_SHIP_PRINT_FREQUENCY = 1014;
constexpr UINT IDC_SHIP_TEST_PRINT = 1694;
constexpr UINT IDC_SHIP_COMPENSATION_VIEW = 1845;

// The factory settings page shown at operator level 1.
void ShowFactoryTab(CHelmoDlg& d)
{
    d.m_nAccessLevel = 1;
    d.SetupTabs(2);
    ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, kSixthTab));
    ASSERT_EQ(d.m_pActiveTab, &d.m_tabShip);
}

TEST_F(MainDialogTest, PrintFrequencyEditsTheFactoryPagesCopyOnOkOnly)
{
    // The handler captures nClose by reference, so one handler serves both rounds of the loop
    // below.
    UINT nClose = IDCANCEL;
    CString strShown;
    onModal = [&](CDialog& dlg) {
        // The click on field 1841 opens the key pad while that click is still being handled, so
        // this handler is entered a second time, nested in its own first call.
        if (dlg.GetTemplateID() == IDD_KEYPAD_MULTI_DLG) {
            screentest::TypeOnKeyPad(dlg, "25000");
            return true;
        }
        if (dlg.GetTemplateID() != IDD_PRINT_FREQ_DLG)
            return false;
        // Read before the click on the same field, which replaces the text with the typed 25000.
        dlg.GetDlgItemText(1841, strShown);
        platform::test::Click(dlg, 1841);
        platform::test::Click(dlg, nClose);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        ShowFactoryTab(d);
        // Set after the tab is shown, because selecting the tab would overwrite the edit copy with
        // the applied values.
        d.m_tabShip.m_nPrintFrequencyEdit[0] = 21000;
        const int nApplied = d.m_nPrintFrequency600DPINormal;
        // Cancel has to come first: it leaves 21000 in place, so the OK round opens on 21000
        // again. The other way round, the second round would open on 25000 and the strShown check
        // would fail.
        for (const UINT nButton : {IDCANCEL, IDOK}) {
            nClose = nButton;
            opened.clear();
            platform::test::Click(d.m_tabShip, IDC_SHIP_PRINT_FREQUENCY);
            // Only the first entry is compared, as the key pad opened from within the dialog is
            // recorded after it.
            EXPECT_EQ(opened.front(), IDD_PRINT_FREQ_DLG);
            EXPECT_EQ(strShown, "21000") << "the edit copy handed in";
            EXPECT_EQ(d.m_tabShip.m_nPrintFrequencyEdit[0], nButton == IDOK ? 25000 : 21000);
        }
        EXPECT_EQ(d.m_nPrintFrequency600DPINormal, nApplied) << "applied only by Apply";
        d.CloseProgram(0);
    });
}

TEST_F(MainDialogTest, TheFeedTestPrintOpensTheCalibrationPrintWhenTheMachineIsReady)
{
    constexpr BYTE kCoverOpen = 0x01; // status byte 8
    CalibPrintSeen print;
    onModal = [&](CDialog& dlg) { return print.Take(dlg); };
    RunMainDialog([&](CHelmoDlg& d) {
        ShowFactoryTab(d);
        d.m_tabShip.m_nFeedCompensationSubScanEdit = 6; // 2400 dpi
        d.m_tabShip.m_nFeedCompensationNotApplyEdit = 0;
        d.m_tabShip.m_nSafetySensor = 1;
        // Starts at 0 so that the refused click can be seen to leave it alone, and the 5 at the
        // end can only come from the accepted click.
        d.m_tabShip.m_nCalibValue = 0;
        SetStatus([](SimStatusBlock& b) { b.machineFlags |= kCoverOpen; });
        // SetStatus changes the simulated controller only. The dialog learns of it from a later
        // status block, so a click made before m_bCoverOpen follows would still act on the old
        // state.
        ASSERT_TRUE(WaitFor([&] { return d.m_bCoverOpen == 1; }));
        opened.clear();
        platform::test::Click(d.m_tabShip, IDC_SHIP_TEST_PRINT);
        EXPECT_EQ(boxTexts, std::vector<CString>{"Cover Opened."});
        EXPECT_EQ(opened, std::vector<UINT>{0}) << "only the message box";
        EXPECT_EQ(d.m_tabShip.m_nCalibValue, 0);

        SetStatus([](SimStatusBlock& b) { b.machineFlags &= ~kCoverOpen; });
        ASSERT_TRUE(WaitFor([&] { return d.m_bCoverOpen == 0; }));
        opened.clear();
        platform::test::Click(d.m_tabShip, IDC_SHIP_TEST_PRINT);
        EXPECT_EQ(opened, std::vector<UINT>{IDD_CALIB_PRINT_DLG});
        EXPECT_EQ(print.strTitle, "Feed Apply");
        EXPECT_EQ(print.nPattern, 19);
        EXPECT_EQ(print.nPassMode, 4);
        EXPECT_EQ(d.m_tabShip.m_nCalibValue, 5) << "the 1800 dpi interleave set";
        d.CloseProgram(0);
    });
}

TEST_F(MainDialogTest, TheFeedCompensationEditorChangesTheEditCopyOnlyWithOk)
{
    UINT nEnd = IDCANCEL;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() == IDD_KEYPAD_MULTI_DLG) {
            screentest::TypeOnKeyPad(dlg, "-250");
            return true;
        }
        if (dlg.GetTemplateID() != IDD_FEED_COMPEN_EDIT_DLG)
            return false;
        // The table holds 16-bit entries, so row 2 is the entry at byte offset 2 * 2 = 4, set to
        // 30 below. It reads 30 in the second round too, because the Cancel round dropped the
        // -250.
        EXPECT_EQ(static_cast<CFeedCompenEditDlg&>(dlg).m_listValue.GetItemText(2, 1), "30");
        // The key pad opens inside this call and types -250, so the new value is in the list
        // before the editor is closed with nEnd.
        EXPECT_TRUE(platform::test::ClickListItem(dlg, IDC_FEED_COMPEN_LIST, 2, 1, true));
        platform::test::Click(dlg, nEnd);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_nAccessLevel = 1;
        d.SetupTabs(2);
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, kSixthTab));
        ASSERT_EQ(d.m_pActiveTab, &d.m_tabShip);
        BYTE* pbyEdit = d.m_tabShip.m_abyFeedCompTableEdit;
        // Written after the tab click, which would otherwise replace the edit copy with the
        // applied table.
        StoreLE16(pbyEdit + 4, 30);
        // The neighbouring entry is a guard: it must still be 40 after OK, which shows that the
        // change stayed within its own two bytes.
        StoreLE16(pbyEdit + 6, 40);
        platform::test::Click(d.m_tabShip, kEditFeedTableButton);
        EXPECT_EQ(LoadLE16(pbyEdit + 4), 30);
        nEnd = IDOK;
        platform::test::Click(d.m_tabShip, kEditFeedTableButton);
        // A negative entry is kept in two's complement: -250 is stored as 0xFF06, or 65286
        // unsigned, and the cast to short turns it back into -250.
        EXPECT_EQ(static_cast<short>(LoadLE16(pbyEdit + 4)), -250);
        EXPECT_EQ(LoadLE16(pbyEdit + 6), 40);
        EXPECT_TRUE(boxTexts.empty());
        d.CloseProgram(0);
    });
}

// Whether the main dialog shows the six statics of the feed compensation read-out.
bool ReadOutShown(CHelmoDlg& d)
{
    // True needs all of the statics visible; one hidden static is enough for false.
    return std::ranges::all_of(
        kFeedCompReadOut, [&](UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowVisible() != FALSE; });
}

TEST_F(MainDialogTest, TheFeedCompensationReadOutIsShownWithTheFactoryPageOnly)
{
    RunMainDialog([&](CHelmoDlg& d) {
        ShowFactoryTab(d);
        platform::test::Click(d.m_tabShip, IDC_SHIP_COMPENSATION_VIEW);
        ASSERT_TRUE(WaitFor([&] {
            CString strLinear;
            d.GetDlgItemText(kFeedCompReadOut[0], strLinear);
            return !strLinear.IsEmpty();
        })) << "the status decoder writes the read-out";
        EXPECT_TRUE(ReadOutShown(d));
        // The widest values the decoder can write show whole.
        SetStatus([](SimStatusBlock& b) {
            // Taken as a signed 32-bit number, 0x80000000 is -2147483648, whose 11 characters are
            // the longest such a value can have. The count of 255 is likewise the widest for one
            // byte.
            b.feedComp.fill(0x80000000);
            b.feedCompCount = 255;
            b.feedCompLinear2 = 0x80000000;
        });
        // Waits for the new text itself, since the statics already hold earlier values and a check
        // for non-empty text would pass at once.
        ASSERT_TRUE(WaitFor([&] {
            CString strLinear2;
            d.GetDlgItemText(kFeedCompReadOut[5], strLinear2);
            return strLinear2 == "리니어2=-2147483648";
        }));
        // CutCaptions looks at the whole main dialog, so captions that do not belong to the
        // read-out are passed over here.
        for (const platform::test::CutCaption& cut : platform::test::CutCaptions(d))
            EXPECT_EQ(std::ranges::count(kFeedCompReadOut, cut.nID), 0) << platform::test::Describe(cut);
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, 1));
        EXPECT_FALSE(ReadOutShown(d)) << "another page of the level";
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, kSixthTab));
        EXPECT_TRUE(ReadOutShown(d)) << "back on the factory page, still switched on";
        // Tab 0 takes the dialog from level 1 back to level 0 while the read-out is still switched
        // on, so the level change itself has to hide it. The click on tab 2 then checks that
        // selecting a page at level 0 does not bring it back.
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, 0));
        EXPECT_EQ(d.m_nAccessLevel, 0);
        EXPECT_FALSE(ReadOutShown(d)) << "level 0 has no way to switch it off";
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, 2));
        EXPECT_FALSE(ReadOutShown(d));
        d.CloseProgram(0);
    });
}

} // namespace
