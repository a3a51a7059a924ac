// The choices the screens offer in the pop-ups: every button shows its text and, touched,
// yields the index whose setting the opener stores.

#include "input_test.h"

#include "screens/input/select_choices.h"

#include <functional>
#include <vector>

using namespace inputtest;
using platform::test::Click;
using platform::test::OnNextModal;

namespace {

class SelectChoicesTest : public InputTest {};

// Opens the pop-up, reads every choice button, touches button nIndex and returns m_nSelect.
int Choose(CSelectDlg& dlg, int nChoices, int nIndex, std::vector<CString>* pShown)
{
    // The choice buttons have consecutive numbers from 1003, so a button's number minus 1003 is
    // the index it yields: 1007 gives 4.
    OnNextModal([&](CDialog& d) {
        // The handler fills the caller's vector from empty, so texts from an earlier opening
        // cannot mix with these.
        pShown->clear();
        // The texts are read before the click, because the click ends the pop-up.
        for (int k = 0; k < nChoices; ++k)
            pShown->push_back(TextOf(d, 1003 + static_cast<UINT>(k)));
        Click(d, 1003 + static_cast<UINT>(nIndex));
    });
    // Touching a choice closes the pop-up at once with IDOK. There is no separate confirmation.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    return dlg.m_nSelect;
}

TEST_F(SelectChoicesTest, ThePrintModeChoiceStoresTheModeOfItsButton)
{
    // The buttons run in rows of three: the passes change within a row and the DBF level from one
    // row to the next.
    const std::vector<CString> kEnglish = {
        "Normal",         "Interleave Ⅰ",         "Interleave Ⅱ",
        "Normal - DBF Ⅰ", "Interleave Ⅰ - DBF Ⅰ", "Interleave Ⅱ - DBF Ⅰ",
        "Normal - DBF Ⅱ", "Interleave Ⅰ - DBF Ⅱ", "Interleave Ⅱ - DBF Ⅱ",
        "Normal - DBF Ⅲ", "Interleave Ⅰ - DBF Ⅲ", "Interleave Ⅱ - DBF Ⅲ",
    };
    // The stored modes do not follow the buttons. The rows start at 0, 9, 6 and 3, so button 4,
    // the second one of DBF Ⅰ, stores 10. Storing the index itself would select another mode.
    const int kStoredMode[] = {0, 1, 2, 9, 10, 11, 6, 7, 8, 3, 4, 5};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        CSelect12Dlg select12Dlg;
        select12Dlg.m_strTitle = g_strPrintMode[g_nLanguage];
        FillPrintModeChoices(select12Dlg);
        std::vector<CString> shown;
        const int nSelect = Choose(select12Dlg, 12, i, &shown);
        EXPECT_EQ(shown, kEnglish);
        // This check has to stop the test, because the index is used to read the table in the next
        // line.
        ASSERT_EQ(nSelect, i);
        EXPECT_EQ(kPrintModeChoices[nSelect].nPrintMode, kStoredMode[i]);
    }
    // The passes keep their remainder by 3 in every level.
    for (const PrintModeChoice& c : kPrintModeChoices)
        EXPECT_EQ(c.nPrintMode % 3, c.nPass);

    // The texts are looked up when asked for, so the change of language takes effect without
    // filling a dialog again. The first choice also shows that without a DBF level no suffix is
    // added.
    g_nLanguage = 1;
    EXPECT_EQ(PrintModeChoiceText(kPrintModeChoices[0]), "노멀");
    EXPECT_EQ(PrintModeChoiceText(kPrintModeChoices[4]), "인터리브 Ⅰ - DBF Ⅰ");
    EXPECT_EQ(PrintModeChoiceText(kPrintModeChoices[9]), "노멀 - DBF Ⅲ");
}

TEST_F(SelectChoicesTest, EveryOtherChoiceTableShowsItsTextsAndYieldsItsIndex)
{
    // A case fills its dialog through a function and not in the table, because the texts depend on
    // the language, which is set only when the case runs.
    struct Case {
        const char* name;
        int nLanguage;
        std::function<CSelectDlg*()> make;
        std::vector<CString> texts;
    };
    // The dialogs are declared outside the table because the functions return pointers to them.
    // The two waveform cases differ in one head: ink 1, Disperse1, shows V in the sixth place
    // where ink 0, Reactive1, shows B.
    CSelect2Dlg dpi2, band;
    CSelect6Dlg dpi6;
    CSelect8Dlg dpi8, headsDisperse, headsReactive;
    CSelect3Dlg interval, intervalKo, ink, inkKo;
    // clang-format off
    const Case cases[] = {
        {"main scan DPI", 0, [&] { FillDpiModeChoices(dpi2); return &dpi2; }, {"600 DPI", "600 DPI - I/L"}},
        {"feed DPI", 1, [&] { FillDpiModeChoices(dpi6); return &dpi6; },
         {"600 DPI", "600 DPI - I/L", "1200 DPI", "1200 DPI - I/L", "1800 DPI", "1800 DPI - I/L"}},
        {"feed sub scan", 0, [&] { FillDpiModeChoices(dpi8); return &dpi8; },
         {"600 DPI", "600 DPI - I/L", "1200 DPI", "1200 DPI - I/L", "1800 DPI", "1800 DPI - I/L", "2400 DPI",
          "2400 DPI - I/L"}},
        {"colour band", 0, [&] { FillColorBandChoices(band); return &band; }, {"OFF", "ON"}},
        {"cleaning interval", 0, [&] { FillCleaningIntervalChoices(interval); return &interval; },
         {"No", "30 [min]", "60 [min]"}},
        {"cleaning interval in Korean", 1, [&] { FillCleaningIntervalChoices(intervalKo); return &intervalKo; },
         {"아니오", "30 [분]", "60 [분]"}},
        {"kind of ink", 0, [&] { FillKindOfInkChoices(ink); return &ink; }, {"Reactive1", "Disperse1", "Acid1"}},
        {"kind of ink in Korean", 1, [&] { FillKindOfInkChoices(inkKo); return &inkKo; }, {"반응1", "분산1", "산성1"}},
        {"heads, Disperse1", 0, [&] { FillWaveformHeadChoices(headsDisperse, 1); return &headsDisperse; },
         {"Y", "R", "O", "M", "K", "V", "Gy", "C"}},
        {"heads, Reactive1", 0, [&] { FillWaveformHeadChoices(headsReactive, 0); return &headsReactive; },
         {"Y", "R", "O", "M", "K", "B", "Gy", "C"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before make, which picks the texts in the current language. In the other order
        // the Korean cases would show the texts of the case before them.
        g_nLanguage = c.nLanguage;
        CSelectDlg* pDlg = c.make();
        const int n = static_cast<int>(c.texts.size());
        // The dialog is filled once and opened once for each choice, so its texts must survive
        // being closed, and each new touch must replace the index chosen before.
        for (int i = 0; i < n; ++i) {
            std::vector<CString> shown;
            EXPECT_EQ(Choose(*pDlg, n, i, &shown), i);
            EXPECT_EQ(shown, c.texts);
        }
    }
    // The stored interval is in minutes and follows the button texts: "No" is 0, the other two are
    // 30 and 60.
    EXPECT_EQ(kCleaningIntervalChoices[0], 0);
    EXPECT_EQ(kCleaningIntervalChoices[1], 30);
    EXPECT_EQ(kCleaningIntervalChoices[2], 60);
    // This table is checked by value alone, as no pop-up is opened for it here.
    EXPECT_EQ(kBeltTestSpeedChoices[3], 100);
}

} // namespace
