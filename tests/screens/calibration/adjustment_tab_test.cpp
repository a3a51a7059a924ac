// The adjustment page on its own: what activation shows, the key pads and mode choices that
// change only the edit copy, Apply and Revert, the scope of each Apply Print and the print it
// opens, the right margin in millimetres and inches, and the Align files saved and loaded
// through the page. Pictures in metric and inch, English and Korean.

#include "align_test_file.h"
#include "calib_test_fixture.h"
#include "command_link_up.h"

#include "screens/calibration/adjustment_tab.h"
#include "screens/calibration/calib_print_dlg.h"
#include "link/parameter_blocks.h"
#include "key_pad_typing.h"
#include "screens/host/program_settings.h"
#include "text/texts.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/message_dlg.h"
#include "screens/input/select_dlg.h"

#include <QFileDialog>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using namespace calibtest;
namespace pt = platform::test;

constexpr UINT IDC_HORI_Y = 1676;
constexpr UINT IDC_HORI_K = 1005;
constexpr UINT IDC_HORI_LK = 1006;
constexpr UINT IDC_HORI_B = 1007;
constexpr UINT IDC_BIDIR_Y = 1013;
constexpr UINT IDC_BIDIR_K = 1015;
constexpr UINT IDC_BIDIR_B = 1019;
constexpr UINT IDC_HORI_DPI = 1012;
constexpr UINT IDC_HORI_APPLY_PRINT = 1011;
constexpr UINT IDC_BIDIR_DPI = 1022;
constexpr UINT IDC_BIDIR_APPLY_PRINT = 1021;
constexpr UINT IDC_FEED_VALUE = 1067;
constexpr UINT IDC_FEED_DPI = 1024;
constexpr UINT IDC_FEED_APPLY_PRINT = 1293;
constexpr UINT IDC_TILT_PRINT = 1026;
constexpr UINT IDC_RIGHT_MARGIN = 1169;
constexpr UINT IDC_RIGHT_MARGIN_UNIT = 1824;
constexpr UINT IDC_HEAD_GAP = 1009;
constexpr UINT IDC_HEAD_GAP_UNIT = 1829;
constexpr UINT IDC_LOAD_FILE_PATH = 1650;
constexpr UINT IDC_LOAD = 1678;
constexpr UINT IDC_SAVE = 1030;
constexpr UINT IDC_DEFAULT_3MM = 1679;
constexpr UINT IDC_REVERT = 1031;
constexpr UINT IDC_APPLY = 1032;
constexpr UINT IDC_HORI_LABEL_B = 1812;
constexpr UINT IDC_BIDIR_LABEL_B = 1813;
constexpr UINT IDC_FIRST_CHOICE = 1003;

// What the print dialog was given when it opened, and the applied copy at that moment.
struct PrintSeen {
    CString strTitle;
    int nPattern = 0;
    int nPassMode = 0;
    int nFeedMode = 0;
    int nCalibValue = 0;
    AdjustmentTabValues applied;
};

class AdjustmentTabTest : public screentest::PageTest<CalibTest> {
protected:
    AdjustmentTabTest() : PageTest(false)
    {
        g_nUnitSystem = 0;
        // Applied values that tell every element apart: hori 100 + 10 m + c, bidir 200 + ...
        for (int m = 0; m < kAlignDpiModes; ++m)
            for (int c = 0; c < kAlignColours; ++c) {
                page.m_nHoriApplied[m][c] = 10 * m + c;
                page.m_nBidirApplied[m][c] = -(10 * m + c);
            }
        for (int f = 0; f < kFeedModes; ++f)
            page.m_nFeedApplied[f] = 100 * f;
        page.m_nRightMarginApplied = 105;
        screens.calibration.m_nHeadGapSet = 80;
        EXPECT_TRUE(ShowPage(page, IDD_ADJUSTMENT_TAB));
        page.OnTabActivated();
    }
    ~AdjustmentTabTest() override { g_nUnitSystem = 0; }

    // The next modal is the outcome notice, answered with OK; its text goes to notices.
    void AnswerNotice()
    {
        pt::OnNextModal([this](CDialog& d) {
            auto& notice = static_cast<CMessageDlg&>(d);
            EXPECT_EQ(notice.m_bEnableCancel, 0) << "an OK-only notice";
            notices.push_back(notice.m_strMessage);
            pt::Click(d, IDOK);
        });
    }
    // The next modal is the print dialog: what it was given is recorded, it closes unprinted.
    void FakeNextPrint()
    {
        pt::OnNextModal([this](CDialog& d) {
            auto* p = dynamic_cast<CCalibPrintDlg*>(&d);
            ASSERT_NE(p, nullptr) << "template " << d.GetTemplateID();
            seen.push_back(
                {p->m_strPatternName, p->m_nPattern, p->m_nPassMode, p->m_nFeedMode, screens.ship.m_nCalibValue, page});
            d.EndDialog(IDCANCEL);
        });
    }
    // The next modal is the key pad: its title goes to padTitles, then text is typed (empty:
    // Cancel).
    void TypeOnNextPad(const std::string& text)
    {
        pt::OnNextModal([this, text](CDialog& d) {
            EXPECT_EQ(d.GetTemplateID(), IDD_KEYPAD_MULTI_DLG);
            padTitles.push_back(static_cast<CKeyPadMultiDlg&>(d).m_strTitle);
            if (text.empty())
                pt::Click(d, IDCANCEL);
            else
                screentest::TypeOnKeyPad(d, text);
        });
    }
    static bool SameApplied(const AdjustmentTabValues& a, const AdjustmentTabValues& b)
    {
        return std::memcmp(a.m_nHoriApplied, b.m_nHoriApplied, sizeof a.m_nHoriApplied) == 0
               && std::memcmp(a.m_nBidirApplied, b.m_nBidirApplied, sizeof a.m_nBidirApplied) == 0
               && std::memcmp(a.m_nFeedApplied, b.m_nFeedApplied, sizeof a.m_nFeedApplied) == 0
               && a.m_nRightMarginApplied == b.m_nRightMarginApplied;
    }
    // An edit in every part of the edit copy, none of it applied.
    void EditEverything()
    {
        for (int m = 0; m < kAlignDpiModes; ++m)
            for (int c = 0; c < kAlignColours; ++c) {
                page.m_nHoriEdit[m][c] = 40 + c;
                page.m_nBidirEdit[m][c] = -40 - c;
            }
        for (int f = 0; f < kFeedModes; ++f)
            page.m_nFeedEdit[f] = -900 + f;
        page.m_nRightMarginEdit = 5000;
    }

    // No controller: the prints get as far as their machine checks.
    screentest::ScopedCommandLinkUp commandLink;
    CAdjustmentTab page;
    std::vector<CString> notices;
    std::vector<PrintSeen> seen;
    std::vector<CString> padTitles;
};

TEST_F(AdjustmentTabTest, ActivationShowsTheAppliedValuesOfTheSelectedModes)
{
    page.m_nHoriDpiSelect = 1;
    page.m_nFeedDpiSelect = 7;   // only stored settings hold it
    page.m_nHoriEdit[1][0] = 49; // an edit the activation drops
    screens.ship.m_nKindOfInk = 1;
    page.OnTabActivated();
    EXPECT_EQ(page.m_nHoriEdit[1][0], 10);
    EXPECT_EQ(Text(IDC_HORI_DPI), "600 DPI - I/L");
    EXPECT_EQ(Text(IDC_HORI_Y), "10");
    EXPECT_EQ(Text(IDC_HORI_LK), "16");
    EXPECT_EQ(Text(IDC_BIDIR_DPI), "600 DPI");
    EXPECT_EQ(Text(IDC_BIDIR_B), "-5");
    EXPECT_EQ(Text(IDC_FEED_DPI), "2400 DPI - I/L");
    EXPECT_EQ(Text(IDC_FEED_VALUE), "700");
    EXPECT_EQ(Text(IDC_RIGHT_MARGIN), "10") << "whole millimetres of 10.5";
    EXPECT_EQ(Text(IDC_HEAD_GAP), "8.0");
    EXPECT_EQ(Text(IDC_HORI_LABEL_B), "V");
    EXPECT_EQ(Text(IDC_BIDIR_LABEL_B), "V");
    EXPECT_EQ(Text(IDC_RIGHT_MARGIN_UNIT), "mm");
    EXPECT_EQ(Text(IDC_HEAD_GAP_UNIT), "mm");
    EXPECT_EQ(Text(IDC_DEFAULT_3MM), "Default 3mm");
    EXPECT_FALSE(page.GetDlgItem(IDC_HORI_K)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_BIDIR_K)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_HEAD_GAP)->IsWindowEnabled());

    g_nUnitSystem = 1;
    screens.ship.m_nKindOfInk = 0;
    page.OnTabActivated();
    EXPECT_EQ(Text(IDC_RIGHT_MARGIN), "0.41");
    EXPECT_EQ(Text(IDC_HEAD_GAP), "0.315");
    EXPECT_EQ(Text(IDC_RIGHT_MARGIN_UNIT), "Inch");
    EXPECT_EQ(Text(IDC_HEAD_GAP_UNIT), "Inch");
    EXPECT_EQ(Text(IDC_DEFAULT_3MM), "Default 0.118 Inch");
    EXPECT_EQ(Text(IDC_HORI_LABEL_B), "B");
}

struct PadCase {
    UINT nButton;
    int nKindOfInk;
    const char* pszTitle;
    bool bBidir;
    int nColour;
};

void PrintTo(const PadCase& c, std::ostream* os)
{
    *os << c.pszTitle;
}

class AdjustmentTabPad : public AdjustmentTabTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(AdjustmentTabPad, TheKeyPadChangesOnlyTheEditValueOfTheShownMode)
{
    const PadCase& c = GetParam();
    screens.ship.m_nKindOfInk = c.nKindOfInk;
    page.m_nHoriDpiSelect = 1;
    page.m_nBidirDpiSelect = 1;
    page.OnTabActivated();
    const AdjustmentTabValues before = page;
    int& nEdit = c.bBidir ? page.m_nBidirEdit[1][c.nColour] : page.m_nHoriEdit[1][c.nColour];
    const int nWas = nEdit;

    TypeOnNextPad("");
    pt::Click(page, c.nButton);
    EXPECT_EQ(nEdit, nWas) << "Cancel keeps the value";

    TypeOnNextPad("-37");
    pt::Click(page, c.nButton);
    EXPECT_EQ(padTitles, (std::vector<CString>{c.pszTitle, c.pszTitle}));
    EXPECT_EQ(nEdit, -37);
    EXPECT_EQ(Text(c.nButton), "-37");
    EXPECT_EQ((c.bBidir ? page.m_nBidirEdit[0] : page.m_nHoriEdit[0])[c.nColour], c.bBidir ? -c.nColour : c.nColour)
        << "mode 0 keeps its value";
    EXPECT_TRUE(SameApplied(page, before));
    EXPECT_EQ(screens.nSaves, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AdjustmentTabPad,
                         ::testing::Values(PadCase{IDC_HORI_Y, 0, "Horizontal Y", false, 0},
                                           PadCase{IDC_HORI_LK, 0, "Horizontal Gy", false, 6},
                                           PadCase{IDC_HORI_B, 1, "Horizontal V", false, 5},
                                           PadCase{IDC_BIDIR_B, 0, "Bidirectional B", true, 5},
                                           PadCase{IDC_BIDIR_K, 0, "Bidirectional K", true, 4}));

TEST_F(AdjustmentTabTest, TheFeedValuePadEditsTheSelectedFeedMode)
{
    page.m_nFeedDpiSelect = 3;
    page.OnTabActivated();
    TypeOnNextPad("-999");
    pt::Click(page, IDC_FEED_VALUE);
    EXPECT_EQ(padTitles, std::vector<CString>{"Feed Value"});
    EXPECT_EQ(page.m_nFeedEdit[3], -999);
    EXPECT_EQ(page.m_nFeedApplied[3], 300);
    EXPECT_EQ(Text(IDC_FEED_VALUE), "-999");
}

TEST_F(AdjustmentTabTest, TheModeChoicesOfferTheirModesAndCancelKeepsTheMode)
{
    struct Choice {
        UINT nButton;
        const char* pszTitle;
        std::vector<CString> choices;
        int CAdjustmentTab::*pMode;
        int nPick;
        UINT nShows; // a button that shows the chosen mode's value
        const char* pszShown;
        // clang-format off
    } choices[] = {
        {IDC_HORI_DPI, "Main Scan Adjustment", {"600 DPI", "600 DPI - I/L"}, &CAdjustmentTab::m_nHoriDpiSelect, 1,
         IDC_HORI_Y, "10"},
        {IDC_BIDIR_DPI, "Bidirectional Adjustment", {"600 DPI", "600 DPI - I/L"}, &CAdjustmentTab::m_nBidirDpiSelect,
         1, IDC_BIDIR_Y, "-10"},
        {IDC_FEED_DPI,
         "Feed Adjustment",
         {"600 DPI", "600 DPI - I/L", "1200 DPI", "1200 DPI - I/L", "1800 DPI", "1800 DPI - I/L"},
         &CAdjustmentTab::m_nFeedDpiSelect,
         5,
         IDC_FEED_VALUE,
         "500"},
    };
    // clang-format on
    for (const Choice& c : choices) {
        for (const bool bPick : {false, true}) {
            pt::OnNextModal([&](CDialog& d) {
                auto& select = static_cast<CSelectDlg&>(d);
                EXPECT_EQ(select.m_strTitle, c.pszTitle);
                std::vector<CString> offered;
                for (UINT nID = IDC_FIRST_CHOICE; nID < IDC_FIRST_CHOICE + c.choices.size(); ++nID) {
                    CString s;
                    d.GetDlgItemText(static_cast<int>(nID), s);
                    offered.push_back(s);
                }
                EXPECT_EQ(offered, c.choices) << c.pszTitle;
                pt::Click(d, bPick ? IDC_FIRST_CHOICE + static_cast<UINT>(c.nPick) : IDCANCEL);
            });
            pt::Click(page, c.nButton);
            EXPECT_EQ(page.*c.pMode, bPick ? c.nPick : 0) << c.pszTitle;
        }
        EXPECT_EQ(Text(c.nShows), c.pszShown) << c.pszTitle;
    }
}

TEST_F(AdjustmentTabTest, ApplyMakesTheWholeEditCopyEffectiveAndRevertTakesItBack)
{
    page.m_nHoriDpiSelect = 1;
    EditEverything();
    AnswerNotice();
    pt::Click(page, IDC_REVERT);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nWas reverted."});
    EXPECT_EQ(page.m_nHoriEdit[3][7], 37);
    EXPECT_EQ(page.m_nFeedEdit[2], 200);
    EXPECT_EQ(page.m_nRightMarginEdit, 105);
    EXPECT_EQ(Text(IDC_HORI_Y), "10") << "the page shows the reverted values";
    EXPECT_EQ(page.m_nHoriDpiSelect, 1);
    EXPECT_EQ(screens.nSaves, 0);

    EditEverything();
    notices.clear();
    AnswerNotice();
    pt::Click(page, IDC_APPLY);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nWas applied."});
    EXPECT_EQ(page.m_nHoriApplied[3][7], 47);
    EXPECT_EQ(page.m_nBidirApplied[0][2], -42);
    EXPECT_EQ(page.m_nFeedApplied[7], -893);
    EXPECT_EQ(page.m_nRightMarginApplied, 5000);
    EXPECT_EQ(screens.nSaves, 1);
}

// Which part of the copy an Apply Print makes effective.
enum class Scope { HoriRow1, BidirRow0, Feed, Nothing };

struct PrintCase {
    const char* name;
    UINT nButton;
    int nFeedDpiSelect;
    Scope scope;
    const char* pszTitle;
    int nPattern;
    int nPassMode;
    int nFeedMode;
    int nCalibValue;
};

void PrintTo(const PrintCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdjustmentTabPrint : public AdjustmentTabTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(AdjustmentTabPrint, AppliesItsPartOnlyThenOpensItsPrint)
{
    const PrintCase& c = GetParam();
    page.m_nHoriDpiSelect = 1;
    page.m_nBidirDpiSelect = 0;
    page.m_nFeedDpiSelect = c.nFeedDpiSelect;
    screens.ship.m_nCalibValue = 4;
    page.OnTabActivated();
    EditEverything();
    AdjustmentTabValues expected = page;
    switch (c.scope) {
    case Scope::HoriRow1:
        std::memcpy(expected.m_nHoriApplied[1], page.m_nHoriEdit[1], sizeof expected.m_nHoriApplied[1]);
        break;
    case Scope::BidirRow0:
        std::memcpy(expected.m_nBidirApplied[0], page.m_nBidirEdit[0], sizeof expected.m_nBidirApplied[0]);
        break;
    case Scope::Feed: std::memcpy(expected.m_nFeedApplied, page.m_nFeedEdit, sizeof expected.m_nFeedApplied); break;
    case Scope::Nothing: break;
    }
    FakeNextPrint();
    pt::Click(page, c.nButton);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].strTitle, c.pszTitle);
    EXPECT_EQ(seen[0].nPattern, c.nPattern);
    EXPECT_EQ(seen[0].nCalibValue, c.nCalibValue);
    if (c.nPattern == 2) {
        EXPECT_EQ(seen[0].nPassMode, c.nPassMode);
        EXPECT_EQ(seen[0].nFeedMode, c.nFeedMode);
    }
    EXPECT_TRUE(SameApplied(seen[0].applied, expected)) << "applied before the print opens";
    EXPECT_TRUE(SameApplied(page, expected));
    EXPECT_EQ(screens.nSaves, c.scope == Scope::Nothing ? 0 : 1);
    // What was not applied is gone at the next activation.
    page.OnTabActivated();
    EXPECT_EQ(page.m_nRightMarginEdit, 105);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AdjustmentTabPrint,
                         ::testing::Values(PrintCase{"MainScanInterleave", IDC_HORI_APPLY_PRINT, 0, Scope::HoriRow1,
                                                     "Horizontal (600 Interleave)", 4, 0, -1, 0},
                                           PrintCase{"BidirectionalNormal", IDC_BIDIR_APPLY_PRINT, 0, Scope::BidirRow0,
                                                     "Bidirectional (600 Normal)", 7, 0, -1, 0},
                                           PrintCase{"Feed1200Interleave", IDC_FEED_APPLY_PRINT, 3, Scope::Feed,
                                                     "Feed 1200 DPI I/L", 2, 24, 3, 3},
                                           PrintCase{"Feed600Normal", IDC_FEED_APPLY_PRINT, 0, Scope::Feed,
                                                     "Feed 600 DPI", 2, 1, 0, 0},
                                           // No compensation set of its own: the print keeps the one set before.
                                           PrintCase{"Feed2400Interleave", IDC_FEED_APPLY_PRINT, 7, Scope::Feed,
                                                     "Feed 2400 DPI I/L", 2, 8, 7, 4},
                                           PrintCase{"Tilt", IDC_TILT_PRINT, 0, Scope::Nothing, "Tilt", 11, 0, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdjustmentTabTest, ARefusedPrintAppliesAndSavesNothing)
{
    host.status.m_bHeadUp = 1;
    EditEverything();
    const AdjustmentTabValues before = page;
    pt::TakeOpenedModals();
    for (const UINT nButton : {IDC_HORI_APPLY_PRINT, IDC_BIDIR_APPLY_PRINT, IDC_FEED_APPLY_PRINT, IDC_TILT_PRINT}) {
        boxes.texts.clear();
        pt::Click(page, nButton);
        EXPECT_EQ(boxes.texts, std::vector<CString>{"The Head Up state."}) << nButton;
    }
    EXPECT_TRUE(pt::TakeOpenedModals().empty()) << "no print opened";
    EXPECT_TRUE(SameApplied(page, before));
    EXPECT_EQ(screens.nSaves, 0);
}

TEST_F(AdjustmentTabTest, WhileAnotherPrintRunsOrIsPausedEveryPrintIsRefusedAndChangesNothing)
{
    struct Busy {
        const char* what;
        int bPrintTab;
        int bJobList;
        int bPaused;
    };
    // The winder question would be an unanswered modal: the refusal comes before it.
    host.status.m_bWinderManual = 1;
    EditEverything();
    screens.ship.m_nCalibValue = 4;
    const AdjustmentTabValues before = page;
    for (const Busy& b : {Busy{"print tab job", 1, 0, 0}, Busy{"paused print tab job", 1, 0, 1},
                          Busy{"job list job", 0, 1, 0}, Busy{"paused job list job", 0, 1, 1}}) {
        screens.print.m_bPrintRunning = b.bPrintTab;
        screens.print.m_bPrintPaused = b.bPrintTab && b.bPaused;
        screens.job.m_bJobActive = b.bJobList;
        screens.job.m_bJobPaused = b.bJobList && b.bPaused;
        pt::TakeOpenedModals();
        for (const UINT nButton : {IDC_HORI_APPLY_PRINT, IDC_BIDIR_APPLY_PRINT, IDC_FEED_APPLY_PRINT, IDC_TILT_PRINT}) {
            boxes.texts.clear();
            pt::Click(page, nButton);
            EXPECT_EQ(boxes.texts, std::vector<CString>{"Another print is running."}) << b.what << " " << nButton;
        }
        EXPECT_TRUE(pt::TakeOpenedModals().empty()) << b.what << ": nothing asked, no print opened";
    }
    EXPECT_TRUE(SameApplied(page, before));
    EXPECT_EQ(screens.nSaves, 0);
    EXPECT_EQ(screens.ship.m_nCalibValue, 4);
    screens.print = {};
    screens.job = {};
    host.status.m_bWinderManual = 0;
}

TEST_F(AdjustmentTabTest, TheRightMarginIsTypedInWholeMillimetres)
{
    TypeOnNextPad("");
    pt::Click(page, IDC_RIGHT_MARGIN);
    EXPECT_EQ(page.m_nRightMarginEdit, 100) << "opening the pad cuts the tenths";
    TypeOnNextPad("1100");
    pt::Click(page, IDC_RIGHT_MARGIN);
    EXPECT_EQ(padTitles, (std::vector<CString>{"Right Margin", "Right Margin"}));
    EXPECT_EQ(page.m_nRightMarginEdit, 11000);
    EXPECT_EQ(Text(IDC_RIGHT_MARGIN), "1100");
    EXPECT_EQ(page.m_nRightMarginApplied, 105);
}

TEST_F(AdjustmentTabTest, InInchesThePadRoundsAndAValueConfirmedUnchangedKeepsItsMillimetres)
{
    g_nUnitSystem = 1;
    page.m_nRightMarginEdit = 1000; // 100 mm = 3.937 in
    struct Entry {
        const char* typed;
        int nTenths;
        const char* pszShown;
    } entries[] = {{"3.94", 1000, "3.94"}, {"43.30", 11000, "43.31"}, {"0.5", 130, "0.51"}};
    for (const Entry& e : entries) {
        pt::OnNextModal([&](CDialog& d) {
            auto& pad = static_cast<CKeyPadMultiDlg&>(d);
            EXPECT_EQ(pad.m_strUnit, "[Inch]");
            EXPECT_EQ(pad.m_nDecimals, 2);
            EXPECT_DOUBLE_EQ(pad.m_dMin, 0.0);
            EXPECT_DOUBLE_EQ(pad.m_dMax, 43.31) << "1100 mm rounded to nearest";
            screentest::TypeOnKeyPad(d, e.typed);
        });
        pt::Click(page, IDC_RIGHT_MARGIN);
        EXPECT_EQ(page.m_nRightMarginEdit, e.nTenths) << e.typed;
        EXPECT_EQ(Text(IDC_RIGHT_MARGIN), e.pszShown) << e.typed;
    }
}

TEST_F(AdjustmentTabTest, PicturesInMetricAndInchEnglishAndKorean)
{
    for (const int nUnits : {0, 1}) {
        g_nUnitSystem = nUnits;
        page.OnTabActivated();
        for (const int nLanguage : {1, 0}) {
            // As the main dialog's language switch does it.
            g_nLanguage = nLanguage;
            page.ApplyCaptions();
            page.OnLanguageChanged();
            EXPECT_EQ(Text(IDC_APPLY), g_strApply[nLanguage]);
            EXPECT_EQ(Text(IDC_DEFAULT_3MM), nUnits == 0 ? CString(g_strDefault3mm[nLanguage])
                                                         : CString(g_strDefault[nLanguage]) + " 0.118 Inch")
                << "the page's own text follows the language";
            EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/adjustment_tab_"
                                                  + (nUnits == 0 ? "metric_" : "inch_") + (nLanguage == 0 ? "en" : "ko")
                                                  + ".png"));
        }
    }
}

// ---- Align files ----

class AdjustmentTabFileTest : public AdjustmentTabTest {
protected:
    AdjustmentTabFileTest() { std::filesystem::create_directories(ConfigFile("")); }
    std::string ConfigFile(const std::string& name) const { return sandbox.driveD() + "/PX-7362/CONFIG/" + name; }
    void WriteConfigFile(const std::string& name, const std::string& text)
    {
        std::ofstream(ConfigFile(name), std::ios::binary) << text;
    }
    std::string ReadConfigFile(const std::string& name)
    {
        std::ifstream in(ConfigFile(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // The applied copy from a file's values, in its order.
    static void SetApplied(AdjustmentTabValues& a, const AlignFileValues& v)
    {
        std::memcpy(a.m_nHoriApplied, v.anValue + kAlignHoriFirst, sizeof a.m_nHoriApplied);
        std::memcpy(a.m_nBidirApplied, v.anValue + kAlignBidirFirst, sizeof a.m_nBidirApplied);
        std::memcpy(a.m_nFeedApplied, v.anValue + kAlignFeedFirst, sizeof a.m_nFeedApplied);
        a.m_nRightMarginApplied = v.anValue[kAlignRightMargin];
    }
    void Load(const CString& strPath)
    {
        pt::AnswerNextFileDialog(strPath);
        AnswerNotice();
        pt::Click(page, IDC_LOAD);
    }
};

TEST_F(AdjustmentTabFileTest, SaveWritesTheAppliedCopyLineForLineAndLoadReadsItBack)
{
    AlignFileValues v;
    for (int k = 0; k < kAlignFileEntries; ++k)
        v.anValue[k] = aligntest::ValueOf(k);
    SetApplied(page, v);
    page.OnTabActivated();
    EditEverything(); // not applied: never in the file
    pt::AnswerNextFileDialog("D:\\PX-7362\\CONFIG\\line.aln");
    AnswerNotice();
    pt::Click(page, IDC_SAVE);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nSave OK"});
    EXPECT_EQ(ReadConfigFile("line.aln"), aligntest::Entries("\r\n"));
    EXPECT_EQ(screens.nSaves, 0);

    page.m_nHoriDpiSelect = 1;
    page.m_nFeedDpiSelect = 4;
    SetApplied(page, AlignFileValues{});
    notices.clear();
    Load("D:\\PX-7362\\CONFIG\\line.aln");
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad OK"});
    AdjustmentTabValues expected;
    SetApplied(expected, v);
    EXPECT_TRUE(SameApplied(page, expected));
    EXPECT_EQ(page.m_nHoriEdit[0][1], -2) << "the edits make way for the loaded values";
    EXPECT_EQ(page.m_nRightMarginEdit, 73);
    EXPECT_EQ(page.m_nHoriDpiSelect, 1) << "the modes are not in the file";
    EXPECT_EQ(page.m_nFeedDpiSelect, 4);
    EXPECT_EQ(Text(IDC_HORI_Y), "9") << "main-scan interleave Y shown";
    EXPECT_EQ(Text(IDC_LOAD_FILE_PATH), "D:\\PX-7362\\CONFIG\\line.aln");
    EXPECT_EQ(screens.nSaves, 1);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(AdjustmentTabFileTest, LoadKeepsEveryValueWithinWhatItsSettingOrTableByteCarries)
{
    screens.settingLimits["Feed Value 1200DPI Normal"] = {-1000, 1000};
    screens.settingLimits["CALIB Left Margin"] = {0, 17000};
    std::string text = aligntest::Entries();
    const std::pair<const char*, const char*> wide[] = {
        {"MainScanAdjustment:Normal600_Y = 1\r\n", "MainScanAdjustment:Normal600_Y = 200\r\n"},
        {"MainScanAdjustment:Normal600_R = -2\r\n", "MainScanAdjustment:Normal600_R = -3000\r\n"},
        {"BidirectionalAdjustment:Interleave600_Y = 41\r\n", "BidirectionalAdjustment:Interleave600_Y = -125\r\n"},
        {"BidirectionalAdjustment:Normal900_Y = 49\r\n", "BidirectionalAdjustment:Normal900_Y = 125\r\n"},
        {"BidirectionalAdjustment:Normal900_R = -50\r\n", "BidirectionalAdjustment:Normal900_R = -128\r\n"},
        {"FeedValue1200_Normal = 67", "FeedValue1200_Normal = 5000"},
        {"RightMargin = 73", "RightMargin = -3000"},
    };
    for (const auto& [from, to] : wide)
        text = aligntest::Replace(text, from, to);
    WriteConfigFile("wide.aln", text);
    Load("D:\\PX-7362\\CONFIG\\wide.aln");
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad OK"});
    EXPECT_EQ(page.m_nHoriApplied[0][0], 127);
    EXPECT_EQ(Text(IDC_HORI_Y), "127");
    EXPECT_EQ(page.m_nHoriApplied[0][1], -128);
    // Table B adds -10 to 600 dpi interleave and +7 to 900 dpi normal: the sums stay bytes.
    EXPECT_EQ(page.m_nBidirApplied[1][0], -118);
    EXPECT_EQ(page.m_nBidirApplied[2][0], 120);
    EXPECT_EQ(page.m_nBidirApplied[2][1], -128);
    EXPECT_EQ(page.m_nFeedApplied[2], 1000);
    EXPECT_EQ(page.m_nRightMarginApplied, 0);
    int anEntries[kCalibrationEntries];
    std::memcpy(anEntries, page.m_nHoriApplied, sizeof page.m_nHoriApplied);
    std::memcpy(anEntries + kCalibrationEntries / 2, page.m_nBidirApplied, sizeof page.m_nBidirApplied);
    const RegisterBlock tableB = BuildPrintHeadTableB(anEntries, true);
    EXPECT_EQ(tableB.abyData[8], 0x80) << "-118 - 10";
    EXPECT_EQ(tableB.abyData[16], 0x7F) << "120 + 7";
    EXPECT_EQ(tableB.abyData[17], 0x87) << "-128 + 7";
    EXPECT_EQ(BuildPrintHeadTableA(anEntries, true).abyData[0], 0x7F);
}

struct RefusedFile {
    const char* name;
    std::string text;
    const char* pszMessage;
};

void PrintTo(const RefusedFile& c, std::ostream* os)
{
    *os << c.name;
}

class AdjustmentTabRefusedFile : public AdjustmentTabFileTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(AdjustmentTabRefusedFile, IsRefusedWithItsMessageAndChangesNoValue)
{
    const RefusedFile& c = GetParam();
    WriteConfigFile("bad.aln", c.text);
    const AdjustmentTabValues before = page;
    EditEverything();
    Load("D:\\PX-7362\\CONFIG\\bad.aln");
    EXPECT_EQ(boxes.texts, std::vector<CString>{c.pszMessage});
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad Fail"});
    EXPECT_TRUE(SameApplied(page, before)) << "nothing of a refused file is taken";
    EXPECT_EQ(page.m_nHoriEdit[0][0], 0) << "the page shows the applied copy again";
    EXPECT_EQ(Text(IDC_LOAD_FILE_PATH), "");
    EXPECT_EQ(screens.nSaves, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AdjustmentTabRefusedFile,
    ::testing::Values(
        RefusedFile{"MisspeltKeyOnLine11",
                    aligntest::Replace(aligntest::Entries(), "Interleave600_R", "Interleave600_Red"),
                    "File Format Error !\n\nLoad Fail"},
        RefusedFile{"NumberWithTrailingLetters",
                    aligntest::Replace(aligntest::Entries(), "Normal600_R = -2\r\n", "Normal600_R = 12abc\r\n"),
                    "File Format Error !\n\nLoad Fail"},
        RefusedFile{"KeyInLowerCase", aligntest::Replace(aligntest::Entries(), "RightMargin", "rightmargin"),
                    "File Format Error !\n\nLoad Fail"},
        RefusedFile{"CutAfterTheHeader", "AlignFile\r\n", "File Error !\n\nLoad Fail"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdjustmentTabFileTest, APickedFileIsReadWhereverItIsAndASaveStaysInTheDriveTree)
{
    // Removable media, outside the console's folders: read all the same.
    const std::string outside = sandbox.dir().path() + "/stick.aln";
    std::ofstream(outside, std::ios::binary) << aligntest::Entries();
    Load(CString(outside.c_str()));
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nLoad OK"});
    EXPECT_EQ(page.m_nHoriApplied[0][0], 1);
    EXPECT_TRUE(boxes.texts.empty());

    // A save elsewhere in the drive tree is written; one outside it, or into the job folder, is not.
    std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/RIPFILE");
    boxes.texts.clear();
    page.m_strAlignWritePath = "D:\\PX-7362\\CONFIG\\..\\other.aln";
    EXPECT_EQ(page.WriteAlignFile(), 0);
    EXPECT_TRUE(std::filesystem::exists(sandbox.driveD() + "/PX-7362/other.aln"));
    for (const std::string& refused :
         {sandbox.dir().path() + "/escaped.aln", sandbox.driveD() + "/PX-7362/RIPFILE/job.rtl"}) {
        boxes.texts.clear();
        page.m_strAlignWritePath = refused.c_str();
        EXPECT_EQ(page.WriteAlignFile(), -1) << refused;
        EXPECT_EQ(boxes.texts.size(), 1u) << refused;
        EXPECT_FALSE(std::filesystem::exists(refused)) << refused;
    }
}

TEST_F(AdjustmentTabFileTest, SaveProposesDefault3mmWhileTheBoxIsMarked)
{
    page.CheckDlgButton(IDC_DEFAULT_3MM, BST_CHECKED);
    pt::OnNextModal([](CDialog& d) {
        auto* chooser = pt::WidgetOf(d)->findChild<QFileDialog*>();
        ASSERT_NE(chooser, nullptr);
        QMetaObject::invokeMethod(chooser, "accept", Qt::DirectConnection); // the proposed name as it stands
    });
    AnswerNotice();
    pt::Click(page, IDC_SAVE);
    EXPECT_EQ(notices, std::vector<CString>{"\r\n\r\nSave OK"});
    EXPECT_TRUE(std::filesystem::exists(ConfigFile("Default3mm.aln")));
    EXPECT_EQ(page.m_nRightMarginApplied, 105) << "the box changes no value";
}

TEST_F(AdjustmentTabFileTest, SaveWithoutTheFolderSaysSoAndShowsNoDialog)
{
    std::filesystem::remove_all(ConfigFile(""));
    pt::Click(page, IDC_SAVE);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"[D:\\PX-7362\\CONFIG] - Directory does not exist."});
    EXPECT_TRUE(notices.empty());
}

} // namespace
