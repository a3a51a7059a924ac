// The About box of model 11, in every language.

#include "screens/shell/about_dlg.h"
#include "core/editions.h"
#include "support/ui_fixture.h"
#include "text/language.h"

namespace {

// The same caption and version text are expected for each of the three language numbers, so
// neither may depend on the language.
class AboutDlgTest : public helmo_test::UiTest, public ::testing::WithParamInterface<int> {};

TEST_P(AboutDlgTest, ShowsTheEditionOfTheModel)
{
    g_nModelType = kModelPx7362;
    g_nLanguage = GetParam();
    CString strCaption, strVersion;
    // Queued before DoModal, which does not return until this answer has read both texts and
    // pressed OK.
    platform::test::OnNextModal([&](CDialog& d) {
        d.GetWindowText(strCaption);
        d.GetDlgItemText(1358, strVersion);
        platform::test::Click(d, IDOK);
    });
    CAboutDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(strCaption, "About PX-7362");
    EXPECT_EQ(strVersion, "PX-7362, Version 0.0.4.0 (2016.03.15)");
    g_nLanguage = 0;
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutDlgTest, ::testing::Values(0, 1, 2));

} // namespace
