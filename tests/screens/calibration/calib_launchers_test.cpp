// The pages and dialogs that launch calibration prints, each button recorded by a fake print
// dialog (its pattern, title, values and the compensation set of the print): the user page,
// the feed calibration dialog with its values on OK and on Cancel, the factory pages and the
// bidirectional full-size test. Pictures of every page in English and Korean.

#include "calib_test_fixture.h"
#include "command_link_up.h"

#include "screens/calibration/bidir_full_size_dlg.h"
#include "screens/calibration/calib_fac2_tab.h"
#include "screens/calibration/calib_factory_tab.h"
#include "screens/calibration/calib_print_dlg.h"
#include "screens/calibration/calib_user_tab.h"
#include "screens/calibration/feed_calib_dlg.h"
#include "input_test.h"
#include "link/register_map.h"
#include "screens/machine/di_do_test_dlg.h"
#include "screens/input/keypad_multi_dlg.h"

#include <optional>
#include <array>
#include <memory>

namespace {

using namespace calibtest;

// What the print dialog was given when it opened.
struct PrintSeen {
    CString strTitle;
    int nPattern = 0;
    int nPassMode = 0;
    int nFeedMode = 0;
    int nBidirColor = 0;
    int nHoriColor = 0;
    // Taken from the ship settings at the moment the print dialog opens, not from the dialog
    // itself.
    int nCalibValue = 0;
    // A copy of the applied feed values as they stood at the opening, since the launching dialog
    // may change them again when it closes.
    std::array<int, kFeedModes> anFeedApplied{};
};

// Catches the print dialog at the point where a launcher hands over to it. A test arms
// FakeNextPrint, clicks a button, then reads the single entry in seen; the arming has to come
// first because the click runs the modal dialog before it returns.
class LauncherTest : public screentest::PageTest<CalibTest> {
protected:
    LauncherTest() : PageTest(false) {}
    // The next modal dialog is the print dialog: what it was given is recorded and it closes
    // without printing.
    void FakeNextPrint()
    {
        platform::test::OnNextModal([this](CDialog& d) {
            // If some other dialog opens, the assertion leaves only this lambda: nothing is
            // recorded, and the caller's check on the size of seen fails as well.
            auto* p = dynamic_cast<CCalibPrintDlg*>(&d);
            ASSERT_NE(p, nullptr) << "template " << d.GetTemplateID();
            // Aggregate initialisation goes by position, so these values must keep the order of
            // PrintSeen's fields. The feed array starts as zeros and is filled by the copy that
            // follows.
            PrintSeen s{p->m_strPatternName,
                        p->m_nPattern,
                        p->m_nPassMode,
                        p->m_nFeedMode,
                        p->m_nBidirColor,
                        p->m_nHoriColor,
                        screens.ship.m_nCalibValue,
                        {}};
            std::copy(std::begin(screens.adjustment.m_nFeedApplied), std::end(screens.adjustment.m_nFeedApplied),
                      s.anFeedApplied.begin());
            seen.push_back(s);
            d.EndDialog(IDCANCEL);
        });
    }
    // The page's pictures in English and Korean.
    void PagePictures(CDialog& page, const std::string& name)
    {
        // Captions change only when ApplyCaptions runs after the language is set. Language 0 comes
        // last, so the rest of the test runs with it.
        for (const int nLanguage : {1, 0}) {
            g_nLanguage = nLanguage;
            page.ApplyCaptions();
            Picture(page, name);
        }
    }

    // Grows by one entry for each faked print; loops clear it before each click so that index 0 is
    // the print just launched.
    std::vector<PrintSeen> seen;
    // No controller: the prints get as far as their machine checks.
    std::optional<screentest::ScopedCommandLinkUp> commandLink{std::in_place};
};

// One row of a button table: the control to click and the pattern number and title its print must
// carry. The user page and factory page 1 share it.
struct UserButton {
    UINT nButton;
    int nPattern;
    const char* pszTitle;
};

TEST_F(LauncherTest, TheUserPagesButtonsPrintTheirPatternsUnderTheirTitles)
{
    CCalibUserTab& page = OpenPage<CCalibUserTab>(IDD_CALIB_USER_TAB);
    PagePictures(page, "calib_user_page");
    const UserButton kButtons[] = {
        {IDC_CALIB_USER_PRIME, 1, "Nozzle Test"},
        {IDC_CALIB_USER_HORIZONTAL, 3, "Horizontal"},
        {IDC_CALIB_USER_BIDIRECTIONAL, 7, "Bidirectional"},
        {IDC_CALIB_USER_BIDIR_INTERLEAVE, 8, "High Speed - Bidirectional"},
        {IDC_CALIB_USER_HORI_INTERLEAVE, 4, "Horizontal - Interleave"},
    };
    for (const UserButton& b : kButtons) {
        seen.clear();
        // A set other than the expected 0, so the check below proves that the launch itself
        // selected set 0.
        screens.ship.m_nCalibValue = 3;
        FakeNextPrint();
        platform::test::Click(page, b.nButton);
        ASSERT_EQ(seen.size(), 1u) << b.pszTitle;
        EXPECT_EQ(seen[0].strTitle, b.pszTitle);
        EXPECT_EQ(seen[0].nPattern, b.nPattern);
        EXPECT_EQ(seen[0].nCalibValue, 0) << "every user print uses the 600 dpi normal set";
    }
}

TEST_F(LauncherTest, ARefusedReadinessCheckOpensNothingAndKeepsTheCompensationSet)
{
    CCalibUserTab& page = OpenPage<CCalibUserTab>(IDD_CALIB_USER_TAB);
    // A raised head makes the readiness check refuse. The set is put at 4 beforehand to show that
    // a refused launch returns before it touches the compensation set.
    host.status.m_bHeadUp = 1;
    screens.ship.m_nCalibValue = 4;
    platform::test::Click(page, IDC_CALIB_USER_BIDIRECTIONAL);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"The Head Up state."});
    EXPECT_TRUE(platform::test::TakeOpenedModals().empty());
    EXPECT_EQ(screens.ship.m_nCalibValue, 4);
}

TEST_F(LauncherTest, TheReadinessQuestionIsAskedOncePerPrint)
{
    CCalibUserTab& page = OpenPage<CCalibUserTab>(IDD_CALIB_USER_TAB);
    host.status.m_bWinderManual = 1;
    // The answers are queued in the order the dialogs will open: first the question, then the
    // print dialog. Both must be in place before the click.
    platform::test::AnswerNextModal(IDOK); // the winder question
    // The real print dialog opens; it must not ask again.
    platform::test::OnNextModal([](CDialog& d) { d.EndDialog(IDCANCEL); });
    platform::test::Click(page, IDC_CALIB_USER_PRIME);
    // Exactly two dialogs, the question and then the print dialog; a second question from the
    // print dialog itself would add an entry and fail here.
    EXPECT_EQ(platform::test::TakeOpenedModals(), (std::vector<UINT>{208, IDD_CALIB_PRINT_DLG}));
}

// ---- Feed ----

constexpr int kFeedBefore[kFeedModes] = {10, 11, 12, 13, 14, 15, 16, 17};

// Eight feed modes are edited through six pass counts, so two modes have no value of their own on
// screen. With 10 to 17 filled in, the 11 of mode 1 and the 16 of mode 6 are not shown, and OK
// overwrites both with the value of the mode that shares their pass count.
TEST_F(LauncherTest, FeedShowsTheValuesPerPassCountAndKeepsThemOnOk)
{
    std::copy(std::begin(kFeedBefore), std::end(kFeedBefore), screens.adjustment.m_nFeedApplied);
    CCalibUserTab& page = OpenPage<CCalibUserTab>(IDD_CALIB_USER_TAB);
    platform::test::OnNextModal([&](CDialog& d) {
        auto& dlg = static_cast<CFeedCalibDlg&>(d);
        // 1, 2, 3, 4, 6 and 8 passes from 600 N, 1200 N, 1800 N, 1200 IL, 1800 IL, 2400 IL.
        EXPECT_EQ(std::vector<int>(std::begin(dlg.m_nPassFeedValue), std::end(dlg.m_nPassFeedValue)),
                  (std::vector<int>{10, 12, 14, 13, 15, 17}));
        CString s;
        dlg.GetDlgItemText(1071, s);
        EXPECT_EQ(s, "15") << "the 6-pass value button";
        for (const int nLanguage : {1, 0}) {
            g_nLanguage = nLanguage;
            dlg.ApplyCaptions();
            Picture(dlg, "feed_calib");
        }
        // The 6-pass value typed on the key pad: the 1800 dpi interleave value.
        platform::test::OnNextModal([](CDialog& pad) {
            EXPECT_EQ(pad.GetTemplateID(), IDD_KEYPAD_MULTI_DLG);
            CString strTitle;
            pad.GetWindowText(strTitle);
            EXPECT_EQ(strTitle, "Feed Value (6 Pass)");
            // CLR drops the 15 that was there; the keys after it spell -250, which also shows that
            // a negative feed value is accepted.
            for (const char* pszKey : {"CLR", "-", "2", "5", "0", "OK"})
                inputtest::PressPadKey(pad, pszKey);
        });
        platform::test::Click(dlg, 1071);
        dlg.GetDlgItemText(1071, s);
        EXPECT_EQ(s, "-250");
        platform::test::Click(dlg, IDOK);
    });
    // Returns only after the feed dialog has closed, so the whole handler above has run by the
    // time the applied values are read.
    platform::test::Click(page, IDC_CALIB_USER_FEED);
    const std::vector<int> after(std::begin(screens.adjustment.m_nFeedApplied),
                                 std::end(screens.adjustment.m_nFeedApplied));
    // 600 IL takes the 2-pass value (1200 N), 2400 N the 4-pass value (1200 IL).
    EXPECT_EQ(after, (std::vector<int>{10, 12, 12, 13, 14, -250, 13, 17}));
    // Closing with OK saves once, however many modes the values were spread over.
    EXPECT_EQ(screens.nSaves, 1);
}

TEST_F(LauncherTest, FeedPrintsWithTheValuesOnScreenAndCancelPutsTheFilledValuesBack)
{
    std::copy(std::begin(kFeedBefore), std::end(kFeedBefore), screens.adjustment.m_nFeedApplied);
    CCalibUserTab& page = OpenPage<CCalibUserTab>(IDD_CALIB_USER_TAB);
    platform::test::OnNextModal([&](CDialog& d) {
        auto& dlg = static_cast<CFeedCalibDlg&>(d);
        // Index 1 is the 2-pass slot, filled with 12 from mode 2. Writing the array directly skips
        // the key pad.
        dlg.m_nPassFeedValue[1] = 99; // as if typed: 2 passes
        struct PrintButton {
            UINT nButton;
            int nPasses;
            int nCalibValue;
            int nFeedMode;
            const char* pszTitle;
        };
        // Columns are button, passes, compensation set, feed mode and title. The 6- and 8-pass
        // prints share set 5 and differ in feed mode, 5 against 7, so the set alone does not tell
        // which feed value applies.
        const PrintButton kPrints[]
            = {{1006, 1, 0, 0, "Feed 1 Pass"}, {1003, 2, 1, 2, "Feed 2 Pass"}, {1004, 3, 4, 4, "Feed 3 Pass"},
               {1005, 4, 3, 3, "Feed 4 Pass"}, {1008, 6, 5, 5, "Feed 6 Pass"}, {1007, 8, 5, 7, "Feed 8 Pass"}};
        for (const PrintButton& b : kPrints) {
            seen.clear();
            FakeNextPrint();
            platform::test::Click(dlg, b.nButton);
            ASSERT_EQ(seen.size(), 1u) << b.pszTitle;
            EXPECT_EQ(seen[0].strTitle, b.pszTitle);
            EXPECT_EQ(seen[0].nPattern, 2);
            EXPECT_EQ(seen[0].nPassMode, b.nPasses);
            EXPECT_EQ(seen[0].nFeedMode, b.nFeedMode) << "the title of the feed mode shown";
            EXPECT_EQ(seen[0].nCalibValue, b.nCalibValue);
            // Modes 1 and 2 both take the 2-pass value, so the 99 must have reached both before
            // the print dialog opened.
            EXPECT_EQ(seen[0].anFeedApplied[1], 99) << "the print's head tables carry the values on screen";
            EXPECT_EQ(seen[0].anFeedApplied[2], 99);
        }
        platform::test::Click(dlg, IDCANCEL);
    });
    platform::test::Click(page, IDC_CALIB_USER_FEED);
    // Cancel restores what the dialog showed when it opened, not the array from before: the 99
    // goes back to 12 in modes 1 and 2, so mode 1 does not return to 11, and mode 6 holds 13
    // instead of 16.
    const std::vector<int> after(std::begin(screens.adjustment.m_nFeedApplied),
                                 std::end(screens.adjustment.m_nFeedApplied));
    // The values filled in go back; the modes that share a pass count now hold one value.
    EXPECT_EQ(after, (std::vector<int>{10, 12, 12, 13, 14, 15, 13, 17}));
    // One save for the whole visit, the six prints and the Cancel taken together.
    EXPECT_EQ(screens.nSaves, 1);
}

// The running job is flagged before the dialog is created. Button 1075 stands for the value
// buttons, and OK still closes the dialog with its normal result.
TEST_F(LauncherTest, FeedPrintsAreOffWhileAPrintTabJobRunsAndTheValuesStayEditable)
{
    screens.print.m_bPrintRunning = 1;
    CFeedCalibDlg dlg;
    EXPECT_EQ(Run(dlg,
                  [](CDialog& d) {
                      for (const UINT nPrint : {1003u, 1004u, 1005u, 1006u, 1007u, 1008u})
                          EXPECT_FALSE(d.GetDlgItem(static_cast<int>(nPrint))->IsWindowEnabled()) << nPrint;
                      EXPECT_TRUE(d.GetDlgItem(1075)->IsWindowEnabled());
                      platform::test::Click(d, IDOK);
                  }),
              IDOK);
}

// ---- Factory pages ----

TEST_F(LauncherTest, FactoryPageOnesPrintsUseTheirPatternsAndTheFirstCompensationSet)
{
    CCalibFactoryTab& page = OpenPage<CCalibFactoryTab>(IDD_CALIB_FACTORY_TAB);
    PagePictures(page, "calib_factory_page1");
    const UserButton kButtons[] = {
        {IDC_FACTORY_SLANT_LEVEL, 11, "Slant + Level"},
        {IDC_FACTORY_LEVEL, 12, "Level"},
        {IDC_FACTORY_FEED_TEST, 18, "Feed Test"},
        {IDC_FACTORY_FEED_APPLY, 19, "Feed Apply"},
    };
    for (const UserButton& b : kButtons) {
        seen.clear();
        // Set 5 is put back before each click, so every button has to select set 0 by itself and
        // cannot lean on the one before it.
        screens.ship.m_nCalibValue = 5;
        FakeNextPrint();
        platform::test::Click(page, b.nButton);
        ASSERT_EQ(seen.size(), 1u) << b.pszTitle;
        EXPECT_EQ(seen[0].strTitle, b.pszTitle);
        EXPECT_EQ(seen[0].nPattern, b.nPattern);
        EXPECT_EQ(seen[0].nCalibValue, 0);
        EXPECT_EQ(seen[0].nPassMode, 1) << "the one-pass mode of that set";
    }
    // The cover is reported open and the safety sensor setting is on, which gives the cover
    // refusal. No print is faked here because none may open.
    host.status.m_bCoverOpen = 1;
    screens.ship.m_nSafetySensor = 1;
    screens.ship.m_nCalibValue = 5;
    platform::test::Click(page, IDC_FACTORY_FEED_TEST);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Cover Opened."});
    EXPECT_EQ(screens.ship.m_nCalibValue, 5) << "refused: nothing set";
}

TEST_F(LauncherTest, FactoryPageOnesDiDoTestRunsTheIoTestWithoutACheck)
{
    // The link state the fixture holds for the print tests is dropped before a connection to the
    // simulated machine is made, since this test needs register requests that are really answered.
    commandLink.reset();
    ConnectLink();
    CCalibFactoryTab& page = OpenPage<CCalibFactoryTab>(IDD_CALIB_FACTORY_TAB);
    ASSERT_TRUE(page.GetDlgItem(IDC_FACTORY_DIDO_TEST)->IsWindowEnabled());
    host.status.m_bHeadUp = 1; // no readiness check before the test
    // Forgets the requests made so far, so the counts below belong to the I/O test dialog.
    Machine([](CSimMachine& m) { m.ClearRequests(); });
    platform::test::OnNextModal([&](CDialog& d) {
        // Waits until the dialog has written the outputs at least once before closing it;
        // otherwise the write on closing could not be told from the one made while it was open.
        EXPECT_TRUE(RunUntil([&] { return Requests(W, REG_DIGITAL_OUTPUTS) >= 1; }));
        platform::test::Click(d, IDCANCEL);
    });
    platform::test::Click(page, IDC_FACTORY_DIDO_TEST);
    EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>{IDD_DI_DO_TEST_DLG});
    EXPECT_GE(Requests(R, REG_DIGITAL_INPUTS), 1);
    const std::vector<Bytes> outputs = Written(REG_DIGITAL_OUTPUTS);
    // At least two writes: the one waited for above and the one made on closing, which must be the
    // last and hold four zero bytes.
    ASSERT_GE(outputs.size(), 2u);
    EXPECT_EQ(outputs.back(), (Bytes{0, 0, 0, 0})) << "every output off as it closes";
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(LauncherTest, FactoryPageTwoOpensTheFullSizeTestsWithoutACheck)
{
    CCalibFac2Tab& page = OpenPage<CCalibFac2Tab>(IDD_CALIB_FAC2_TAB);
    PagePictures(page, "calib_factory_page2");
    EXPECT_FALSE(page.GetDlgItem(IDC_FAC2_HORI_FULL_SIZE)->IsWindowEnabled()) << "it has no test to run";
    host.status.m_bHeadUp = 1; // no readiness check before the dialog
    for (const auto& [nButton, pszTitle, nInterleave] :
         {std::tuple{IDC_FAC2_BIDIR_HORI_NORMAL, "600 DPI Normal - Bidir, Horizontal", 0},
          std::tuple{IDC_FAC2_BIDIR_HORI_INTERLEAVE, "600 DPI Interleave - Bidir, Horizontal", 1}}) {
        CString strTitle;
        // Neither 0 nor 1, so a dialog that never opened fails the comparison instead of passing
        // as the normal mode.
        int bInterleave = -1;
        // The handler captures the locals by reference, which holds because it runs inside the
        // click below, within the same pass of the loop.
        platform::test::OnNextModal([&](CDialog& d) {
            d.GetWindowText(strTitle);
            bInterleave = static_cast<CBidirFullSizeDlg&>(d).m_bInterleave;
            platform::test::Click(d, IDOK);
        });
        platform::test::Click(page, nButton);
        EXPECT_EQ(strTitle, pszTitle);
        EXPECT_EQ(bInterleave, nInterleave);
    }
    EXPECT_TRUE(boxes.texts.empty());
}

// ---- Bidirectional full-size test ----

TEST_F(LauncherTest, WhileAnotherPrintRunsTheUserAndFullSizePrintsAreRefused)
{
    // The job is active and paused at once: a paused job still counts as running and blocks new
    // prints.
    screens.job.m_bJobActive = 1;
    screens.job.m_bJobPaused = 1;
    screens.ship.m_nCalibValue = 3;
    CCalibUserTab& page = OpenPage<CCalibUserTab>(IDD_CALIB_USER_TAB);
    platform::test::Click(page, IDC_CALIB_USER_PRIME);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Another print is running."});
    EXPECT_TRUE(platform::test::TakeOpenedModals().empty());

    // Empties the notices of the user page, so the two counted below come from the full-size
    // dialog's two clicks.
    boxes.texts.clear();
    CBidirFullSizeDlg dlg;
    dlg.m_strTitle = "T";
    Run(dlg, [&](CDialog& d) {
        platform::test::Click(d, IDC_BIDIR_COLOR_FIRST + 1);
        platform::test::Click(d, IDC_HORI_COLOR_FIRST + 1);
        platform::test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(boxes.texts, (std::vector<CString>{"Another print is running.", "Another print is running."}));
    // The earlier call already took the user page's list, so the only entry is the full-size
    // dialog itself.
    EXPECT_EQ(platform::test::TakeOpenedModals(), std::vector<UINT>{dlg.GetTemplateID()}) << "no print dialog";
    EXPECT_EQ(screens.ship.m_nCalibValue, 3);
    screens.job = {};
}

TEST_F(LauncherTest, TheFullSizeButtonsGiveTheirPatternColourAndTitle)
{
    // One click in the full-size dialog: the interleave flag and ink kind it opens under, the
    // button, and what the print dialog must then receive.
    struct Case {
        int bInterleave;
        int nKindOfInk;
        UINT nButton;
        int nPattern;
        int nBidirColor;
        int nHoriColor;
        const char* pszTitle;
    };
    // The colour is the button's offset from the first of its row, and the colour of the other row
    // is expected as 0. The pattern follows row and mode: 15 and 23 for normal, 20 and 24 for
    // interleave. Offset 5 is titled V for ink kind 1 and B for ink kind 2, while its number stays
    // 5.
    const Case kCases[] = {
        {1, 0, IDC_BIDIR_COLOR_FIRST + 4, 20, 4, 0, "Bidir - Interleave - K"},
        {1, 0, IDC_HORI_COLOR_FIRST + 7, 24, 0, 7, "Hori - Interleave - C"},
        {0, 0, IDC_BIDIR_COLOR_FIRST + 2, 15, 2, 0, "Bidir - Normal - O"},
        {0, 1, IDC_HORI_COLOR_FIRST + 5, 23, 0, 5, "Hori - Normal - V"},
        {0, 2, IDC_BIDIR_COLOR_FIRST + 5, 15, 5, 0, "Bidir - Normal - B"},
        {0, 0, IDC_HORI_COLOR_FIRST + 6, 23, 0, 6, "Hori - Normal - Gy"},
    };
    for (const Case& c : kCases) {
        seen.clear();
        screens.ship.m_nKindOfInk = c.nKindOfInk;
        screens.ship.m_nCalibValue = 3;
        // A new dialog for each case, so no colour chosen by the case before can carry over into
        // the row that was not clicked.
        CBidirFullSizeDlg dlg;
        dlg.m_bInterleave = c.bInterleave;
        dlg.m_strTitle = "T";
        Run(dlg, [&](CDialog& d) {
            CString strSixth;
            d.GetDlgItemText(IDC_BIDIR_COLOR_FIRST + 5, strSixth);
            // The sixth button's caption follows the ink kind in every case, whichever button is
            // clicked, and has to agree with the letter in the title.
            EXPECT_EQ(strSixth, c.nKindOfInk == 1 ? "V" : "B");
            // Armed inside the running dialog, so that the next modal is the print dialog and not
            // the full-size dialog around it.
            FakeNextPrint();
            platform::test::Click(d, c.nButton);
            // The handler is still inside the dialog here, so the test asks whether an end was
            // requested instead of waiting for a result. Neither a finished print nor Enter may
            // request one; Escape must.
            EXPECT_FALSE(platform::test::EndRequested(d)) << "it stays open for the next colour";
            platform::test::PressKey(d, VK_RETURN);
            EXPECT_FALSE(platform::test::EndRequested(d)) << "Enter does not close it";
            platform::test::PressKey(d, VK_ESCAPE);
            EXPECT_EQ(platform::test::EndResult(d), IDCANCEL) << "Escape closes it as Cancel";
        });
        ASSERT_EQ(seen.size(), 1u) << c.pszTitle;
        EXPECT_EQ(seen[0].strTitle, c.pszTitle);
        EXPECT_EQ(seen[0].nPattern, c.nPattern);
        EXPECT_EQ(seen[0].nBidirColor, c.nBidirColor);
        EXPECT_EQ(seen[0].nHoriColor, c.nHoriColor);
        EXPECT_EQ(seen[0].nCalibValue, 0);
    }
}

TEST_F(LauncherTest, EachFullSizePrintSetsOnlyItsColourAndTheHeadRowsStayHidden)
{
    CBidirFullSizeDlg dlg;
    dlg.m_strTitle = "600 DPI Normal - Bidir, Horizontal";
    Run(dlg, [&](CDialog& d) {
        // Two rows of eight controls, 1304 to 1311 and, 16 higher, 1320 to 1327, must exist but
        // stay hidden.
        for (UINT nID = 1304; nID <= 1311; ++nID) {
            EXPECT_FALSE(d.GetDlgItem(static_cast<int>(nID))->IsWindowVisible()) << nID;
            EXPECT_FALSE(d.GetDlgItem(static_cast<int>(nID + 16))->IsWindowVisible()) << nID + 16;
        }
        for (const int nLanguage : {1, 0}) {
            g_nLanguage = nLanguage;
            dlg.ApplyCaptions();
            Picture(d, "bidir_full_size");
        }
        // Each faked print serves one modal only, so it is armed again before the second click.
        FakeNextPrint();
        platform::test::Click(d, IDC_BIDIR_COLOR_FIRST);
        FakeNextPrint();
        platform::test::Click(d, IDC_HORI_COLOR_FIRST + 7);
        platform::test::Click(d, IDOK);
    });
    ASSERT_EQ(seen.size(), 2u);
    // The second print came from the horizontal row at offset 7: it carries horizontal colour 7
    // and leaves the bidirectional colour at 0.
    EXPECT_EQ(seen[1].nBidirColor, 0);
    EXPECT_EQ(seen[1].nHoriColor, 7);
    // The print dialog is a member of the full-size dialog and outlives its own closing, so the
    // colours of the last print can still be read from it here.
    EXPECT_EQ(dlg.m_dlgCalibPrint.m_nBidirColor, 0);
    EXPECT_EQ(dlg.m_dlgCalibPrint.m_nHoriColor, 7);
}

} // namespace
