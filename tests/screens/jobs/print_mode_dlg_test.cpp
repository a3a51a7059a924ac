// The four print mode choice dialogs: each one's button set and captions, Color recording
// choice 0 and every other button ending with OK without a choice, Escape (the dialogs keep
// the standard keys) and the close box cancelling, and a picture of each in English and Korean.

#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "screens/jobs/print_mode_dlg.h"
#include "test_screen_host.h"
#include "text/language.h"
#include "text/texts.h"
#include "support/dialog_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

namespace pt = platform::test;
using helmo_test::Text;

// Opens four choice dialogs modally and ends each through a hook installed beforehand, then checks
// the DoModal result and the recorded choice. The table kFamily pairs a maker for each dialog with
// the button ids it must hold, and the three tests loop over it, so a further dialog needs one
// more row. The hook has to be set before DoModal, which does not return until the dialog ends.
// The language is a global, so the fixture puts it back to 0.
const std::set<UINT> kFirstTen = {1139, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148};
const std::set<UINT> kWhiteLayers = {1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1578};

// Takes its first set by value, so kFirstTen stays intact for the other rows; an id in both sets
// is kept once.
std::set<UINT> Union(std::set<UINT> a, const std::set<UINT>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

struct Family {
    const char* name;
    // Builds a fresh dialog per run, so a choice recorded by one press cannot reach the next
    // check.
    std::function<std::unique_ptr<CPrintModeChoiceDlg>()> make;
    std::set<UINT> buttons;
};

// Must stay below kFirstTen and kWhiteLayers: globals of one file are built in order of
// definition, and these rows copy both sets. The second row leaves out 1144 to 1146, which gives 7
// + 9 = 16 ids.
const Family kFamily[] = {
    {"print_mode", [] { return std::make_unique<CPrintModeDlg>(); }, kFirstTen},
    {"print_mode2", [] { return std::make_unique<CPrintMode2Dlg>(); },
     Union({1139, 1140, 1141, 1142, 1143, 1147, 1148}, kWhiteLayers)},
    {"print_mode3", [] { return std::make_unique<CPrintMode3Dlg>(); }, {1139, 1147, 1148}},
    {"print_mode4", [] { return std::make_unique<CPrintMode4Dlg>(); }, Union(kFirstTen, kWhiteLayers)},
};

// Every push button of the open dialog, by id.
std::set<UINT> ButtonsOf(CDialog& d)
{
    std::set<UINT> ids;
    // Ids come from the dialog's template, whatever the kind of control, so an added label would
    // also fail the comparison.
    for (const DialogControl& c : FindDialogTemplate(d.GetTemplateID())->controls)
        ids.insert(c.id);
    return ids;
}

class PrintModeDlgTest : public ::testing::Test {
protected:
    PrintModeDlgTest()
    {
        pt::App();
        // Cleared here and in the destructor, so an answer left unused by a failed test does not
        // answer a later dialog.
        pt::ClearModalAnswers();
    }
    ~PrintModeDlgTest() override
    {
        pt::ClearModalAnswers();
        g_nLanguage = 0;
    }
    screentest::CTestScreenHost screens;
};

TEST_F(PrintModeDlgTest, EachDialogShowsItsButtonSetInEnglishAndKorean)
{
    for (const Family& f : kFamily) {
        SCOPED_TRACE(f.name);
        for (const int nLanguage : {0, 1}) {
            g_nLanguage = nLanguage;
            auto dlg = f.make();
            pt::OnNextModal([&](CDialog& d) {
                EXPECT_EQ(ButtonsOf(d), f.buttons);
                CString strTitle;
                d.GetWindowText(strTitle);
                EXPECT_EQ(strTitle, g_strPrintMode[nLanguage]);
                EXPECT_EQ(Text(d, 1139), g_strColor_2[nLanguage]);
                // The print_mode and print_mode3 sets have no 1003, so its caption is compared
                // just where the row lists it.
                if (f.buttons.count(1003)) {
                    EXPECT_EQ(Text(d, 1003), g_strW1W2[nLanguage]);
                }
                if (f.buttons.count(1578)) {
                    EXPECT_EQ(Text(d, 1578), "C1 + W1 + W2 + C2") << "its template text in every language";
                }
                EXPECT_TRUE(
                    pt::RenderToPng(d, pt::OutputFolder() + "/" + f.name + (nLanguage == 0 ? "_en" : "_ko") + ".png"));
                d.EndDialog(IDCANCEL);
            });
            EXPECT_EQ(dlg->DoModal(), IDCANCEL);
        }
    }
}

TEST_F(PrintModeDlgTest, ColorRecordsChoiceZeroAndEveryOtherButtonEndsWithOkRecordingNothing)
{
    for (const Family& f : kFamily) {
        for (const UINT nButton : f.buttons) {
            SCOPED_TRACE(std::string(f.name) + " button " + std::to_string(nButton));
            auto dlg = f.make();
            pt::OnNextModal([&](CDialog& d) { pt::Click(d, nButton); });
            EXPECT_EQ(dlg->DoModal(), IDOK);
            // -1 stands for no choice, which keeps it apart from Color's 0; the IDOK result alone
            // could not tell the buttons apart.
            EXPECT_EQ(dlg->m_nPrintModeChoice, nButton == IDC_PRINT_MODE_COLOR ? 0 : -1);
        }
    }
}

TEST_F(PrintModeDlgTest, EscapeAndTheCloseBoxCancelWithoutAChoice)
{
    const std::function<void(CDialog&)> kWaysOut[] = {
        [](CDialog& d) { pt::PressKey(d, VK_ESCAPE); },
        [](CDialog& d) { pt::CloseBox(d); },
    };
    for (const Family& f : kFamily) {
        for (const auto& leave : kWaysOut) {
            SCOPED_TRACE(f.name);
            auto dlg = f.make();
            pt::OnNextModal(leave);
            EXPECT_EQ(dlg->DoModal(), IDCANCEL);
            EXPECT_EQ(dlg->m_nPrintModeChoice, -1);
        }
    }
}

} // namespace
