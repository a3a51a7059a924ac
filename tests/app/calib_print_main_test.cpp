// What the main dialog runs of the calibration prints: the Nozzle Test button with its
// head-up and cover refusals and the prime pattern's print under "Nozzle Test", the
// print-time locks of the calibration user page, and the factory page's DI/DO test.

#include "main_dialog_fixture.h"

#include "calib_print_seen.h"
#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_user_tab.h"
#include "app/print_time_locks.h"
#include "screens/calibration/calib_factory_tab.h"
#include "link/register_map.h"
#include "app/access_code_keys.h"
#include "platform/access_code.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_password_dlg.h"
#include "screens/support/key_pad_typing.h"
#include "support/level_codes.h"
#include "screens/machine/di_do_test_dlg.h"

namespace {

constexpr UINT kNozzleTestButton = 1617;
constexpr BYTE kCoverOpen = 0x01; // status byte 8
constexpr int kCalibrationTab = 9;
constexpr int kPrintTab = 7;

class CalibPrintMainTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        // Stored as zero before a test runs the main dialog, since the dialog belongs to the test
        // body and starts later.
        for (const char* pszName :
             {"Head Cleaning At Power On", "Head Cleaning At Power Down", "Belt Cleanning At Power Down"})
            StoreDword(pszName, 0);
    }
};

TEST_F(CalibPrintMainTest, NozzleTestRefusesWhileTheHeadsAreUpOrTheCoverIsOpen)
{
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_tabShip.m_nSafetySensor = 1;
        // Both reasons to refuse are set at once. The first round shows that the raised heads are
        // reported before the cover; the loop then lowers them, and the second round shows that
        // the open cover is enough by itself.
        SetStatus([](SimStatusBlock& b) {
            b.controlFlags |= SimStatusBlock::kHeadUp;
            b.machineFlags |= kCoverOpen;
        });
        // The new status reaches the dialog's members only after a while, so the test waits for
        // both flags before it clicks.
        ASSERT_TRUE(WaitFor([&] { return d.m_bHeadUp == 1 && d.m_bCoverOpen == 1; }));
        for (const char* pszExpected : {"The Head Up state.", "Cover Opened."}) {
            boxTexts.clear();
            opened.clear();
            platform::test::Click(d, kNozzleTestButton);
            EXPECT_EQ(boxTexts, std::vector<CString>{pszExpected});
            // A message box is recorded as id 0, so the single entry also proves that no print
            // dialog opened.
            EXPECT_EQ(opened, std::vector<UINT>{0}) << "only the message box";
            SetStatus([](SimStatusBlock& b) { b.controlFlags &= ~SimStatusBlock::kHeadUp; });
            ASSERT_TRUE(WaitFor([&] { return d.m_bHeadUp == 0; }));
        }
        d.CloseProgram(0);
    });
}

TEST_F(CalibPrintMainTest, NozzleTestOpensThePrimePatternsPrintUnderItsTitle)
{
    CalibPrintSeen print;
    onModal = [&](CDialog& d) { return print.Take(d); };
    RunMainDialog([&](CHelmoDlg& d) {
        // Starts at a value other than 0, so the check for 0 below proves that the click reset it.
        d.m_tabShip.m_nCalibValue = 4;
        opened.clear();
        platform::test::Click(d, kNozzleTestButton);
        EXPECT_EQ(opened, std::vector<UINT>{IDD_CALIB_PRINT_DLG});
        EXPECT_EQ(print.strTitle, "Nozzle Test");
        EXPECT_EQ(print.nPattern, 1);
        EXPECT_EQ(d.m_tabShip.m_nCalibValue, 0);
        d.CloseProgram(0);
    });
}

TEST_F(CalibPrintMainTest, APrintTabJobLocksTheUserPagesPatternButtonsButFeed)
{
    RunMainDialog([&](CHelmoDlg& d) {
        CCalibUserTab& user = d.m_tabCalibration.m_pageUser;
        ASSERT_TRUE(user.GetSafeHwnd()) << "the calibration tab makes its sub-pages";
        // The flag alone stands for a running job; nothing is printed, and ApplyPrintTimeLocks is
        // called directly with the tab it is to act for.
        d.m_tabPrint.m_bPrintRunning = 1;
        ApplyPrintTimeLocks(d, kCalibrationTab);
        for (const UINT nID : {1292u, 1294u, 1295u, 1296u, 1297u})
            EXPECT_FALSE(user.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
        EXPECT_TRUE(user.GetDlgItem(IDC_CALIB_USER_FEED)->IsWindowEnabled());
        // The job still counts as running here. The buttons come back because the tab passed in is
        // now the print tab, not because the job ended.
        ApplyPrintTimeLocks(d, kPrintTab);
        for (const UINT nID : {1292u, 1293u, 1294u, 1295u, 1296u, 1297u})
            EXPECT_TRUE(user.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
        d.m_tabPrint.m_bPrintRunning = 0;
        d.CloseProgram(0);
    });
}

TEST_F(CalibPrintMainTest, SelectedThroughTheTabStripDuringAPausedPrintTabJobTheCalibrationTabLocksItsOwnButtons)
{
    ASSERT_TRUE(helmo_test::StoreLevelCode(2));
    onModal = [](CDialog& pad) {
        if (pad.GetTemplateID() != IDD_KEYPAD_PASSWORD_DLG)
            return false;
        screentest::TypeOnPasswordPad(pad, helmo_test::kLevel3Code);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        // The Control click brings up the password pad, where the handler above types the level 3
        // code. The wait asks for the level and for the main dialog being the active one again, so
        // the pad is closed before the test goes on.
        platform::test::Click(d, IDC_EXIT_BUTTON, MK_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return d.m_nAccessLevel == 3 && platform::test::ActiveModal() == &d; }));
        CCalibUserTab& user = d.m_tabCalibration.m_pageUser;
        // A tab out of the strip's view is scrolled into it first, as the operator does.
        const auto choose = [&](int nIndex) {
            RECT r{};
            const RECT view = platform::test::TabStripView(d, IDC_MAIN_TAB);
            // Scrolls one step at a time towards the side on which the tab is cut off, until its
            // rectangle lies inside the view. The item count bounds the loop, so it ends even if
            // scrolling brings the tab no closer, and a scroll click that fails ends it at once.
            for (int i = 0; i < d.m_ctrlTab.GetItemCount() && d.m_ctrlTab.GetItemRect(nIndex, &r)
                            && (r.left < view.left || r.right > view.right);
                 ++i)
                if (!platform::test::ClickTabScroll(d, IDC_MAIN_TAB, r.right > view.right))
                    break;
            EXPECT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, nIndex)) << nIndex;
        };
        const auto enabled
            = [](CWnd& page, UINT nID) { return page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != FALSE; };
        // The strip leaves the print tab only while its job is paused.
        d.m_tabPrint.m_bPrintRunning = 1;
        d.m_tabPrint.m_bPrintPaused = 1;
        choose(kCalibrationTab);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabCalibration);
        // The job locks buttons on the calibration tab itself as well as on its user page, so both
        // windows are checked; the three ids that follow have to stay usable.
        for (const UINT nID : {1026u, 1136u, 1154u, 1167u, 1168u, 1169u})
            EXPECT_FALSE(enabled(d.m_tabCalibration, nID)) << nID;
        for (const UINT nID : {1153u, 1068u, 1071u})
            EXPECT_TRUE(enabled(d.m_tabCalibration, nID)) << nID << " stays";
        for (const UINT nID : {1292u, 1294u, 1295u, 1296u, 1297u})
            EXPECT_FALSE(enabled(user, nID)) << nID;
        EXPECT_TRUE(enabled(user, IDC_CALIB_USER_FEED));

        // The print tab releases them; without a job the calibration tab leaves them enabled.
        d.m_tabPrint.m_bPrintRunning = 0;
        d.m_tabPrint.m_bPrintPaused = 0;
        choose(kPrintTab);
        choose(kCalibrationTab);
        for (const UINT nID : {1026u, 1136u, 1154u, 1167u, 1168u, 1169u})
            EXPECT_TRUE(enabled(d.m_tabCalibration, nID)) << nID;
        for (const UINT nID : {1292u, 1294u, 1295u, 1296u, 1297u})
            EXPECT_TRUE(enabled(user, nID)) << nID;
        d.CloseProgram(0);
    });
}

TEST_F(CalibPrintMainTest, ThePagesReadinessCheckRefusesWhileAJobListJobIsPaused)
{
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_tabJob.m_bJobActive = 1;
        // Active and paused together: a paused job still holds the machine, so another print has
        // to be refused.
        d.m_tabJob.m_bJobPaused = 1;
        boxTexts.clear();
        EXPECT_EQ(static_cast<CScreenHost&>(d).CheckMachineReadyToPrint(), -1);
        EXPECT_EQ(boxTexts, std::vector<CString>{"Another print is running."});
        d.m_tabJob.m_bJobActive = 0;
        d.m_tabJob.m_bJobPaused = 0;
        boxTexts.clear();
        // The same call passes once the two flags are cleared, which shows that the refusal came
        // from the job and not from the simulated machine's state.
        EXPECT_EQ(static_cast<CScreenHost&>(d).CheckMachineReadyToPrint(), 0);
        EXPECT_TRUE(boxTexts.empty());
        d.CloseProgram(0);
    });
}

TEST_F(CalibPrintMainTest, TheFactoryPagesDiDoTestReadsTheInputsAndSwitchesTheOutputsOff)
{
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() != IDD_DI_DO_TEST_DLG)
            return false;
        // Without this wait, OK could close the dialog before it had written the outputs even
        // once.
        EXPECT_TRUE(WaitFor([&] { return Writes(REG_DIGITAL_OUTPUTS) >= 1; }));
        platform::test::Click(dlg, IDOK);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        // The calibration tab lays its sub-pages out; here the factory page is made directly.
        CCalibFactoryTab& factory = d.m_tabCalibration.m_pageFactory;
        if (!factory.GetSafeHwnd()) {
            ASSERT_TRUE(factory.Create(IDD_CALIB_FACTORY_TAB, &d.m_tabCalibration));
        }
        sim.WithMachine([](CSimMachine& m) {
            // Dropped so that the requests searched below all come after this point.
            m.ClearRequests();
            m.Registers().Write(REG_DIGITAL_INPUTS, {0x21, 0x43, 0, 0});
        });
        opened.clear();
        // The click opens the modal dialog, which the handler above closes, so the lines below
        // check what it leaves behind.
        platform::test::Click(factory, IDC_FACTORY_DIDO_TEST);
        EXPECT_EQ(opened, std::vector<UINT>{IDD_DI_DO_TEST_DLG});
        // The input bytes are little-endian: 0x21 and 0x43 become 0x4321. The mask limits the
        // check to the low 16 bits.
        EXPECT_EQ(d.m_dwDiInputs & 0xFFFF, 0x4321u);
        const std::vector<BYTE> last = sim.WithMachine([](CSimMachine& m) {
            std::vector<BYTE> out;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == REG_DIGITAL_OUTPUTS)
                    out = r.data;
            return out;
        });
        // Later writes replace earlier ones in the search above, so this is the final state of the
        // outputs: four zero bytes, whatever was written while the dialog was open.
        EXPECT_EQ(last, (std::vector<BYTE>{0, 0, 0, 0}));
        EXPECT_TRUE(boxTexts.empty());
        d.CloseProgram(0);
    });
}

} // namespace
