// The manager settings and logo pages: what the manager page shows in metric and inch, that it
// refreshes the factory page's edit copy, that its buttons act on the factory page, and the
// pictures of both pages.

#include "link_sim_fixture.h"

#include "platform/test_seam.h"
#include "screens/host/program_settings.h"
#include "screens/settings/main_logo_tab.h"
#include "screens/settings/manager_setting_tab.h"
#include "screens/settings/ship_tab.h"
#include "screens/support/page_test.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <filesystem>

namespace {

namespace pt = platform::test;

class ManagerSettingTabTest : public screentest::PageTest<linktest::LinkSimTest> {
protected:
    ManagerSettingTabTest()
    {
        pt::ClearModalAnswers();
        // Dialogs left over from an earlier test would otherwise be counted against this one by
        // the check in the destructor.
        pt::TakeUnansweredModals();
        // The unit system is a global shared by all tests in the program, so it is set here and
        // put back in the destructor.
        g_nUnitSystem = 0;
        screens.ship.m_strPrinterSerialNo = "SN-5";
        screens.ship.m_nPrintOrigin = 200;
        screens.ship.m_nHeadGapReference = 100;
        screens.ship.m_nBeltLength = 1234567;
        screens.ship.m_nFeedCompensationSubScan = 7;
        screens.ship.m_nSafetySensor = 1;
        screens.settings.m_nTotalPrintedLength = 7654999;
        screens.setting.m_nWingSensorOnOff = 0;
        host.status.m_strFirmwareVersion = "FW 1.2";
        screens.pShipPage = &ship;
        EXPECT_TRUE(CreatePage(ship, IDD_SHIP_TAB));
        EXPECT_TRUE(ShowPage(page, IDD_MANAGER_SETTING_TAB));
    }
    ~ManagerSettingTabTest() override
    {
        g_nUnitSystem = 0;
        // A dialog that opened without a prepared answer is recorded, and fails the test here even
        // if nothing else noticed it.
        EXPECT_TRUE(pt::TakeUnansweredModals().empty());
    }

    // Members are destroyed in reverse order, so both pages go while the screen host still exists.
    // Keep the host declared first.
    screentest::CTestScreenHost screens;
    CShipTab ship;
    CManagerSettingTab page;
};

TEST_F(ManagerSettingTabTest, ShowsTheAppliedFactorySettingsInEachUnitSystem)
{
    // The origin is held in tenths of a millimetre: 200 shows as 20.0, or 20 / 25.4 = 0.79 inch.
    // The belt length is in thousandths: 1234567 is 1234.567 mm or 48.60500 inch. The printed
    // length 7654999 is cut to 7654 m, not rounded to 7655, while the yards are worked out from
    // the full 7654.999 m.
    const struct {
        int nUnits;
        const char* pszOrigin;
        const char* pszGap;
        const char* pszBelt;
        const char* pszLength;
        const char* pszUnit;
    } kCases[] = {{0, "20.0", "10.0", "1234.567", "7654", "m"}, {1, "0.79", "0.394", "48.60500", "8371.61", "yd"}};
    for (const auto& c : kCases) {
        g_nUnitSystem = c.nUnits;
        page.OnTabActivated();
        EXPECT_EQ(Text(1687), "SN-5");
        EXPECT_EQ(Text(1193), c.pszOrigin);
        EXPECT_EQ(Text(1196), c.pszGap);
        EXPECT_EQ(Text(1199), c.pszBelt);
        EXPECT_EQ(Text(1616), c.pszLength);
        EXPECT_EQ(Text(1833), c.pszUnit);
        EXPECT_EQ(Text(1015), "2400 DPI - I/L");
        EXPECT_EQ(Text(1648), "OFF");
        EXPECT_EQ(Text(1218), "FW 1.2");
        EXPECT_EQ(page.IsDlgButtonChecked(1701), BST_CHECKED);
    }
}

TEST_F(ManagerSettingTabTest, ShowingItDropsTheFactoryPagesEditsAndOnlyFourButtonsWork)
{
    // 999 is only in the factory page's edit copy. Activating this page loads that copy again from
    // the applied value, 200.
    ship.m_nPrintOriginEdit = 999;
    page.OnTabActivated();
    EXPECT_EQ(ship.m_nPrintOriginEdit, 200);
    for (const UINT nID : {1193u, 1690u, 1199u, 1215u, 1695u, 1011u, 1648u})
        EXPECT_FALSE(page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
    for (const UINT nID : {1138u, 1003u, 1697u, 1698u})
        EXPECT_TRUE(page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
    // The test host counts the requests, so the counters show that the button's handler reached
    // it.
    pt::Click(page, 1003);
    EXPECT_EQ(screens.nLanguageSelections, 1);
    pt::Click(page, 1138);
    EXPECT_EQ(screens.nFirmwareDownloads, 1);
}

TEST_F(ManagerSettingTabTest, LoadReadsThroughTheFactoryPageAndRefreshesThisPage)
{
    // The D: paths given to the dialogs lie in the sandbox's drive folder, and the folder has to
    // exist before the save.
    std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/CONFIG");
    // The answers have to be queued before the click, because the click runs the file dialog and
    // the notice to their end.
    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\m.mst");
    pt::OnNextModal([](CDialog& d) { pt::Click(d, IDOK); });
    pt::Click(page, 1698);
    // Changes the applied value after the save (0.5 on the page), so the 20.0 at the end can come
    // only from the loaded file.
    screens.ship.m_nPrintOrigin = 5;
    page.OnTabActivated();
    EXPECT_EQ(Text(1193), "0.5");
    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\m.mst");
    CString strNotice;
    pt::OnNextModal([&](CDialog& d) {
        // The message is copied before OK is clicked, while the dialog is certainly still open.
        strNotice = static_cast<CMessageDlg&>(d).m_strMessage;
        pt::Click(d, IDOK);
    });
    pt::Click(page, 1697);
    EXPECT_EQ(strNotice, "\r\n\r\nLoad OK");
    // The page is not activated again after the load, so the load button itself must have
    // refreshed the text.
    EXPECT_EQ(Text(1193), "20.0");
}

TEST_F(ManagerSettingTabTest, PicturesOfTheManagerAndLogoPagesInEnglishAndKorean)
{
    CMainLogoTab logo;
    ASSERT_TRUE(logo.Create(IDD_MAIN_LOGO_TAB, &frame));
    EXPECT_NE(logo.m_hLogoBitmap, nullptr);
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        // The page was created under another language in the second pass, so its captions have to
        // be set again before the picture is taken.
        page.ApplyCaptions();
        page.OnTabActivated();
        const std::string suffix = nLanguage == 0 ? "en" : "ko";
        EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/manager_setting_tab_" + suffix + ".png"));
        logo.ShowWindow(SW_SHOW);
        EXPECT_TRUE(pt::RenderToPng(logo, pt::OutputFolder() + "/main_logo_tab_" + suffix + ".png"));
        logo.ShowWindow(SW_HIDE);
    }
    // The fixture resets only the unit system, so the language has to be put back here for the
    // tests that follow.
    g_nLanguage = 0;
    logo.DestroyWindow();
}

} // namespace

namespace {

TEST_F(ManagerSettingTabTest, AFinishedFirmwareDownloadClosesTheFactoryPageThenTheProgram)
{
    screens.bFirmwareDownloadEnds = TRUE;
    page.OnTabActivated();
    // The factory page has to be visible first, or its disappearance below would prove nothing.
    ship.ShowWindow(SW_SHOW);
    pt::Click(page, 1138);
    EXPECT_EQ(screens.closeRequests, std::vector<int>{0});
    // The page may close only once queued messages are handled, so the test runs the message loop
    // until it is hidden instead of checking at once.
    EXPECT_TRUE(linktest::RunUntil([&] { return !ship.IsWindowVisible(); })) << "the page whose handler ran";
    EXPECT_TRUE(page.IsWindowVisible());
}

} // namespace
