// What the main dialog runs of the calibration prints: the Nozzle Test button with its
// head-up and cover refusals and the prime pattern's print under "Nozzle Test", and the
// print-time locks of the calibration user page.

#include "main_dialog_fixture.h"

#include "calibration/calib_print_dlg.h"
#include "calibration/calib_user_tab.h"
#include "app/print_time_locks.h"

namespace {

constexpr UINT kNozzleTestButton = 1617;
constexpr BYTE kCoverOpen = 0x01;  // status byte 8
constexpr int kCalibrationTab = 9;
constexpr int kPrintTab = 7;

class CalibPrintMainTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        for (const char* pszName : {"Head Cleaning At Power On", "Head Cleaning At Power Down",
                                    "Belt Cleanning At Power Down"})
            StoreDword(pszName, 0);
    }
};

TEST_F(CalibPrintMainTest, NozzleTestRefusesWhileTheHeadsAreUpOrTheCoverIsOpen)
{
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_tabShip.m_nSafetySensor = 1;
        SetStatus([](SimStatusBlock& b) {
            b.controlFlags |= SimStatusBlock::kHeadUp;
            b.machineFlags |= kCoverOpen;
        });
        ASSERT_TRUE(WaitFor([&] { return d.m_bHeadUp == 1 && d.m_bCoverOpen == 1; }));
        for (const char* pszExpected : {"The Head Up state.", "Cover Opened."}) {
            boxTexts.clear();
            opened.clear();
            platform::test::Click(d, kNozzleTestButton);
            EXPECT_EQ(boxTexts, std::vector<CString>{pszExpected});
            EXPECT_EQ(opened, std::vector<UINT>{0}) << "only the message box";
            SetStatus([](SimStatusBlock& b) { b.controlFlags &= ~SimStatusBlock::kHeadUp; });
            ASSERT_TRUE(WaitFor([&] { return d.m_bHeadUp == 0; }));
        }
        d.CloseProgram(0);
    });
}

TEST_F(CalibPrintMainTest, NozzleTestOpensThePrimePatternsPrintUnderItsTitle)
{
    CString strTitle;
    int nPattern = -1;
    onModal = [&](CDialog& d) {
        auto* pPrint = dynamic_cast<CCalibPrintDlg*>(&d);
        if (!pPrint)
            return false;
        // What the print was given; the print itself is the calibration tests' concern.
        d.GetWindowText(strTitle);
        nPattern = pPrint->m_nPattern;
        d.EndDialog(IDCANCEL);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_tabShip.m_nCalibValue = 4;
        opened.clear();
        platform::test::Click(d, kNozzleTestButton);
        EXPECT_EQ(opened, std::vector<UINT>{IDD_CALIB_PRINT_DLG});
        EXPECT_EQ(strTitle, "Nozzle Test");
        EXPECT_EQ(nPattern, 1);
        EXPECT_EQ(d.m_tabShip.m_nCalibValue, 0);
        d.CloseProgram(0);
    });
}

TEST_F(CalibPrintMainTest, APrintTabJobLocksTheUserPagesPatternButtonsButFeed)
{
    RunMainDialog([&](CHelmoDlg& d) {
        CCalibUserTab& user = d.m_tabCalibration.m_pageUser;
        ASSERT_TRUE(user.GetSafeHwnd()) << "the calibration tab makes its sub-pages";
        d.m_tabPrint.m_bPrintActive = 1;
        ApplyPrintTimeLocks(d, kCalibrationTab);
        for (const UINT nID : {1292u, 1294u, 1295u, 1296u, 1297u})
            EXPECT_FALSE(user.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
        EXPECT_TRUE(user.GetDlgItem(IDC_CALIB_USER_FEED)->IsWindowEnabled());
        ApplyPrintTimeLocks(d, kPrintTab);
        for (const UINT nID : {1292u, 1293u, 1294u, 1295u, 1296u, 1297u})
            EXPECT_TRUE(user.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
        d.m_tabPrint.m_bPrintActive = 0;
        d.CloseProgram(0);
    });
}

} // namespace
