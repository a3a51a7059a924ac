// The print frequency dialog: the four 600 dpi values on the key pad within their drop size's
// range, the 900 dpi values passed through, and the opener's values kept unless it ends with OK.

#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "screens/jobs/print_freq_dlg.h"
#include "test_screen_host.h"
#include "text/language.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_multi_dlg.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

namespace pt = platform::test;

// Drives the print frequency dialog through its buttons and checks the returned values. Each test
// queues a callback with OnNextModal before calling DoModal; the callback then acts as the user
// while the dialog is open. An edit needs a second callback for the key pad, queued inside the
// first. The fixture loads these eight values into the dialog, and the tests compare the whole
// array, so a change to a value without a button also shows up.
constexpr std::array<int, kPrintFrequencies> kHandedIn = {28000, 18000, 27000, 17000, 20000, 18000, 19000, 16000};

class PrintFreqDlgTest : public ::testing::Test {
protected:
    PrintFreqDlgTest()
    {
        pt::App();
        // Drops callbacks left in the queue, which would otherwise answer this test's first
        // dialog.
        pt::ClearModalAnswers();
        std::copy(kHandedIn.begin(), kHandedIn.end(), dlg.m_nPrintFreq);
    }
    ~PrintFreqDlgTest() override { pt::ClearModalAnswers(); }
    std::array<int, kPrintFrequencies> Values() const
    {
        std::array<int, kPrintFrequencies> a{};
        std::copy(std::begin(dlg.m_nPrintFreq), std::end(dlg.m_nPrintFreq), a.begin());
        return a;
    }

    // Declared before the dialog, so it is constructed first and destroyed last.
    screentest::CTestScreenHost screens;
    CPrintFreqDlg dlg;
};

TEST_F(PrintFreqDlgTest, OkWithoutAnEditGivesBackTheSameValuesAndShowsTheEditedOnesInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        std::array<CString, 4> shown;
        pt::OnNextModal([&](CDialog& d) {
            // These four buttons show indices 0, 1, 4 and 5 of the array; the other four values
            // pass through unseen.
            const UINT kButtons[] = {1841, 1842, 1844, 1846};
            for (std::size_t i = 0; i < 4; ++i)
                d.GetDlgItemText(static_cast<int>(kButtons[i]), shown[i]);
            EXPECT_TRUE(pt::RenderToPng(d, pt::OutputFolder()
                                               + (nLanguage == 0 ? "/print_freq_en.png" : "/print_freq_ko.png")));
            pt::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, (std::array<CString, 4>{"28000", "18000", "20000", "18000"}));
        EXPECT_EQ(Values(), kHandedIn);
    }
    g_nLanguage = 0;
}

TEST_F(PrintFreqDlgTest, EachValueButtonOpensTheKeyPadWithItsTitleAndRange)
{
    struct Case {
        UINT nButton;
        std::size_t nIndex;
        const char* pszTitle;
        int nMax;
    };
    const Case kCases[] = {
        {1841, 0, "12pl : Print Frequency 600 Normal", 30000},
        {1842, 1, "12pl : Print Frequency 600 IL", 30000},
        {1844, 4, "18pl : Print Frequency 600 Normal", 20000},
        {1846, 5, "18pl : Print Frequency 600 IL", 20000},
    };
    for (const Case& c : kCases) {
        // The dialog object is reused and OK stored the previous case's edit in it, so each case
        // starts again from the handed-in values.
        std::copy(kHandedIn.begin(), kHandedIn.end(), dlg.m_nPrintFreq);
        CKeyPadMultiDlg seen;
        CString strButton;
        pt::OnNextModal([&](CDialog& d) {
            // Must be queued before the click below, because that click opens the key pad.
            pt::OnNextModal([&](CDialog& pad) {
                auto& p = static_cast<CKeyPadMultiDlg&>(pad);
                seen.m_strTitle = p.m_strTitle;
                seen.m_strUnit = p.m_strUnit;
                seen.m_nMin = p.m_nMin;
                seen.m_nMax = p.m_nMax;
                pt::Click(pad, IDC_KEYPAD_MAX);
                pt::Click(pad, IDOK);
            });
            pt::Click(d, c.nButton);
            // Read after the pad has closed and before OK, so this is the text the edit put on the
            // button.
            d.GetDlgItemText(static_cast<int>(c.nButton), strButton);
            pt::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(seen.m_strTitle, c.pszTitle);
        EXPECT_EQ(seen.m_strUnit, "[Hz]");
        EXPECT_EQ(seen.m_nMin, 1000);
        EXPECT_EQ(seen.m_nMax, c.nMax);
        EXPECT_EQ(strButton, CString(std::to_string(c.nMax).c_str()));
        // Only the edited index may differ: for button 1846, index 5 goes from 18000 to 20000 and
        // the other seven stay.
        std::array<int, kPrintFrequencies> expected = kHandedIn;
        expected[c.nIndex] = c.nMax;
        EXPECT_EQ(Values(), expected) << c.pszTitle;
    }
}

TEST_F(PrintFreqDlgTest, CancelOrEscapeAfterAnEditEndsWithCancel)
{
    for (const bool bEscape : {false, true}) {
        pt::OnNextModal([&](CDialog& d) {
            pt::OnNextModal([](CDialog& pad) {
                // The edit is confirmed on the pad first, so the dialog already holds a change
                // when it is cancelled.
                pt::Click(pad, IDC_KEYPAD_MIN);
                pt::Click(pad, IDOK);
            });
            pt::Click(d, 1841);
            if (bEscape)
                pt::PressKey(d, VK_ESCAPE);
            else
                pt::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

} // namespace
