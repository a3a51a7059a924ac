// The user settings page in the running main dialog: what the tab selection does to it and
// what the main dialog writes into it.

#include "main_dialog_fixture.h"

#include "platform/test_seam.h"

namespace {

constexpr int kSettingTab = 4;
constexpr int kJobHistoryTab = 3;
constexpr int IDC_WRINKLE_SENSOR = 1645;
constexpr int IDC_WINDER_MODE_SHOWN = 1843;

TEST_F(MainDialogTest, TheSettingPageShowsTheAppliedValuesEachTimeItIsSelected)
{
    StoreDword("Wrinkle Sensor OnOff", 0);
    std::vector<CString> shown;
    CString strWinderMode;
    RunMainDialog([&](CHelmoDlg& d) {
        const auto wrinkle = [&] {
            CString s;
            d.m_tabSetting.GetDlgItemText(IDC_WRINKLE_SENSOR, s);
            shown.push_back(s);
        };
        d.m_tabSetting.GetDlgItemText(IDC_WINDER_MODE_SHOWN, strWinderMode);
        platform::test::ClickTab(d, IDC_MAIN_TAB, kSettingTab);
        wrinkle();
        platform::test::Click(d.m_tabSetting, IDC_WRINKLE_SENSOR);
        wrinkle();
        platform::test::ClickTab(d, IDC_MAIN_TAB, kJobHistoryTab);
        platform::test::ClickTab(d, IDC_MAIN_TAB, kSettingTab);
        wrinkle();
        d.CloseProgram(0);
    });
    // The edit was never applied: the page shows the applied value again.
    EXPECT_EQ(shown, (std::vector<CString>{"OFF", "ON", "OFF"}));
    EXPECT_EQ(strWinderMode, "AUTO");
}

} // namespace
