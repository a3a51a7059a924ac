// The calibration access-code page: the entry of up to eight digits, CLR and DEL, the code
// as delivered (4729) and a code set by the installer accepted, anything else refused with
// its notice and the entry cleared; the right code shows factory page 1 on the calibration tab.

#include "calib_test_fixture.h"

#include "screens/calibration/calib_password_tab.h"
#include "screens/calibration/calibration_tab.h"
#include "platform/access_code.h"
#include "platform/access_code_hash.h"
#include "screens/input/message_dlg.h"

namespace {

using namespace calibtest;

class CalibPasswordTest : public screentest::PageTest<CalibTest> {
protected:
    CalibPasswordTest() : PageTest(false)
    {
        // The tab makes its sub-pages itself.
        EXPECT_TRUE(ShowPage(tab, IDD_CALIBRATION_TAB));
        EXPECT_TRUE(ShowPage(page, IDD_CALIB_PASSWORD_TAB));
        tab.ShowSubPage(&tab.m_pageUser);
    }
    ~CalibPasswordTest() override { platform::test::SetAccessCodeIterations(0); }
    void Type(const std::string& digits)
    {
        for (const char c : digits)
            platform::test::Click(page, c == '0' ? IDC_CALIB_CODE_DIGIT0 : IDC_CALIB_CODE_DIGIT1 + (c - '1'));
    }
    // OK with a wrong code: its notice, answered, goes to notices.
    void OkRefused()
    {
        platform::test::OnNextModal([this](CDialog& d) {
            auto& box = static_cast<CMessageDlg&>(d);
            notices.push_back(box.m_strMessage);
            EXPECT_EQ(box.m_bEnableCancel, 0) << "a notice: OK only";
            platform::test::Click(d, IDOK);
        });
        platform::test::Click(page, IDC_CALIB_CODE_OK);
    }
    CString Entry()
    {
        CString s;
        page.GetDlgItemText(IDC_CALIB_CODE_EDIT, s);
        return s;
    }
    bool FactoryShown() { return tab.m_pCurPage == &tab.m_pageFactory && tab.m_pageFactory.IsWindowVisible(); }

    CCalibrationTab tab;
    CCalibPasswordTab page{tab};
    std::vector<CString> notices;
};

TEST_F(CalibPasswordTest, TheEntryTakesEightDigitsAndClrAndDelEditIt)
{
    for (const int nLanguage : {1, 0}) {
        g_nLanguage = nLanguage;
        page.ApplyCaptions();
        Picture(page, "calib_password_page");
    }
    platform::test::Click(page, IDC_CALIB_CODE_DEL);
    EXPECT_EQ(Entry(), "") << "DEL on an empty entry";
    Type("123456789");
    EXPECT_EQ(page.m_strCode, "12345678");
    EXPECT_EQ(page.m_nCodeLen, 8);
    platform::test::Click(page, IDC_CALIB_CODE_DEL);
    EXPECT_EQ(Entry(), "1234567");
    platform::test::Click(page, IDC_CALIB_CODE_CLR);
    EXPECT_EQ(Entry(), "");
    EXPECT_EQ(page.m_nCodeLen, 0);
}

TEST_F(CalibPasswordTest, TheDeliveredCodeShowsFactoryPageOne)
{
    Type("04729");
    OkRefused();
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nPassword incorrect."});
    EXPECT_EQ(Entry(), "") << "a refused code is cleared";
    EXPECT_FALSE(FactoryShown());
    Type("4729");
    platform::test::Click(page, IDC_CALIB_CODE_OK);
    EXPECT_TRUE(FactoryShown());
    EXPECT_FALSE(tab.m_pageUser.IsWindowVisible());
}

TEST_F(CalibPasswordTest, ACodeSetByTheInstallerTakesThePlaceOfTheDeliveredOne)
{
    platform::test::SetAccessCodeIterations(1000);
    ASSERT_TRUE(platform::SetAccessCode(kCalibrationAccessCodeKey, "31"));
    for (const char* pszWrong : {"4729", "031", "310", "3", ""}) {
        Type(pszWrong);
        OkRefused();
        EXPECT_EQ(Entry(), "") << pszWrong;
        EXPECT_FALSE(FactoryShown()) << pszWrong;
    }
    EXPECT_EQ(notices.size(), 5u);
    Type("31");
    platform::test::Click(page, IDC_CALIB_CODE_OK);
    EXPECT_TRUE(FactoryShown());
}

} // namespace
