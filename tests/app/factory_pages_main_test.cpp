// The factory and manager settings pages inside the main dialog: each selection of their tabs
// shows the applied values afresh, dropping edits, and the factory setup opener applies and
// saves what its dialog took.

#include "main_dialog_fixture.h"

#include "screens/settings/factory_setup_dlg.h"
#include "text/texts.h"

namespace {

constexpr int kSixthTab = 6;  // the factory tab at level 1, the manager tab at level 2

TEST_F(MainDialogTest, SelectingTheFactoryAndManagerTabsShowsTheAppliedValues)
{
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_nAccessLevel = 1;
        d.SetupTabs(2);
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
        d.m_tabShip.m_nPrintOriginEdit = 999;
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
        platform::test::Click(dlg, 1004);  // the feed-off request
        platform::test::Click(dlg, IDOK);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_tabCalibration.m_nFeedOffRequest = 0;
        const int nWrites = Writes(REG_FEED_OFF_REQUEST);
        EXPECT_EQ(RunFactorySetup(), IDOK);
        EXPECT_EQ(d.m_tabCalibration.m_nFeedOffRequest, 1);
        EXPECT_EQ(Writes(REG_FEED_OFF_REQUEST), nWrites + 1);
        d.CloseProgram(0);
    });
}

} // namespace
