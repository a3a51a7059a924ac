// The tab strip and its pages at every access level, and the language switch from a raised
// level: exactly the selected tab's page is shown, every tab is on the screen, every caption
// reads in the language chosen but for those a page keeps in one language, and the feed
// compensation read-out shows with the factory page only.

#include "console_journey.h"
#include "page_captions.h"

#include "screens/shell/language_sel_dlg.h"
#include "app/tab_sets.h"
#include "platform/message_box.h"
#include "platform/virtual_keys.h"

namespace {

constexpr UINT IDC_LANGUAGE = 1003; // on the control, factory and manager settings tabs
constexpr UINT IDC_COMPENSATION_VIEW = 1845;
constexpr int kFactoryLevel = 1;
constexpr int kFactoryTab = 6;

} // namespace

class TabPagesJourney : public ConsoleJourney {
protected:
    // The page that tab nIndex shows at nLevel.
    CWnd* PageOf(int nLevel, int nIndex)
    {
        for (const TabSetEntry& tab : TabSet(nLevel))
            if (tab.nIndex == nIndex)
                return &tab.pfnPage(Dlg());
        return nullptr;
    }
    // Only the page of tab nIndex at nLevel is shown, whole on the screen.
    void ExpectOnlyPageOf(int nLevel, int nIndex)
    {
        CWnd* page = PageOf(nLevel, nIndex);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Dlg().m_ctrlTab.GetCurSel(), nIndex);
        EXPECT_EQ(Dlg().m_pActiveTab, page);
        std::vector<UINT> shown;
        for (CWnd* p : ShownPages())
            shown.push_back(static_cast<CDialog*>(p)->GetTemplateID());
        EXPECT_EQ(shown, std::vector<UINT>{static_cast<CDialog*>(page)->GetTemplateID()})
            << "the templates of the pages shown at level " << nLevel << ", tab " << nIndex;
        EXPECT_TRUE(ShownOnScreen(*page, 0)) << "level " << nLevel << ", tab " << nIndex;
    }
    // The captions of page (a tab page, a sub-page or a dialog) that read in the other
    // language are those it keeps in one language.
    void ExpectCaptionsInTheLanguage(CWnd& page)
    {
        const UINT nTemplate = static_cast<CDialog&>(page).GetTemplateID();
        const PageCaptions* kept = FindPageCaptions(nTemplate);
        const std::set<std::string> other = CaptionsInTheOtherLanguage(page, GetParam());
        if (GetParam() == 1) {
            if (kept) {
                EXPECT_EQ(other, kept->english) << "template " << nTemplate << " in English on the Korean screen";
            }
        } else {
            EXPECT_EQ(other, kept ? kept->korean : std::set<std::string>{})
                << "template " << nTemplate << " in Korean on the English screen";
        }
    }
    // The captions of the page shown, with the calibration tab's factory sub-pages and its
    // feed compensation view; the main dialog's feed compensation read-out only with the
    // factory page.
    void ExpectCaptionsOfThePageShown(int nLevel, int nIndex)
    {
        CWnd& page = *PageOf(nLevel, nIndex);
        ExpectCaptionsInTheLanguage(page);
        for (const UINT nID : kFeedCompReadOut)
            EXPECT_EQ(ShownOnScreen(Dlg(), nID), &page == &Dlg().m_tabShip) << "read-out " << nID;
        if (&page != &Dlg().m_tabCalibration)
            return;
        CCalibrationTab& calibration = Dlg().m_tabCalibration;
        CDialog* const subPages[] = {&calibration.m_pageFactory, &calibration.m_pageFactory2};
        for (int nSub = 1; nSub <= 2; ++nSub) {
            ASSERT_TRUE(platform::test::ClickTab(calibration, IDC_CALIB_SUB_TAB, nSub));
            ExpectCaptionsInTheLanguage(*subPages[nSub - 1]);
            Screenshot("calibration_factory" + std::to_string(nSub));
        }
        ASSERT_TRUE(platform::test::ClickTab(calibration, IDC_CALIB_SUB_TAB, 0));
        AnswerNext([this](CDialog& view) {
            EXPECT_TRUE(WaitShown(view));
            ExpectCaptionsInTheLanguage(view);
            Screenshot("feed_comp_view");
            PressIn(view, IDCANCEL);
        });
        ASSERT_TRUE(Press(IDC_CALIB_FEED_COMP_VIEW));
        // The arrow keys that follow go to the strip again.
        ASSERT_TRUE(ChooseTab(nIndex));
    }
    // On the factory page: Compensation View switches the read-out on, which the status
    // decoder then fills.
    void SwitchTheReadOutOn()
    {
        ASSERT_TRUE(Press(IDC_COMPENSATION_VIEW));
        EXPECT_TRUE(WaitUntil([&] {
            CString strLinear;
            Dlg().GetDlgItemText(static_cast<int>(kFeedCompReadOut[0]), strLinear);
            return !strLinear.IsEmpty();
        }));
        Screenshot("factory_read_out");
    }
    // Answers the language dialog with the language not shown now.
    void AnswerLanguageDialogWithTheOtherLanguage()
    {
        AnswerNext([this](CDialog& d) {
            EXPECT_TRUE(WaitShown(d));
            PressIn(d, g_nLanguage == 1 ? IDC_LANGUAGE_ENGLISH : IDC_LANGUAGE_KOREAN);
            PressIn(d, IDOK);
        });
    }
};

TEST_P(TabPagesJourney, EveryTabOfEveryLevelShowsItsPageAlone)
{
    Run([&](CHelmoDlg& d) {
        ExpectOnlyPageOf(0, 0);
        for (int nLevel = 0; nLevel < kAccessLevels; ++nLevel) {
            if (nLevel > 0) {
                ASSERT_TRUE(EnterLevel(nLevel));
            }
            ExpectOnlyPageOf(nLevel, 0);
            const auto tabs = TabSet(nLevel);
            ASSERT_EQ(d.m_ctrlTab.GetItemCount(), static_cast<int>(tabs.size()));
            for (std::size_t i = 1; i < tabs.size(); ++i) {
                ASSERT_TRUE(ChooseTab(tabs[i].nIndex)) << "level " << nLevel;
                ExpectOnlyPageOf(nLevel, tabs[i].nIndex);
                if (nLevel == kFactoryLevel && tabs[i].nIndex == kFactoryTab)
                    SwitchTheReadOutOn();
                ExpectCaptionsOfThePageShown(nLevel, tabs[i].nIndex);
            }
            Screenshot("level" + std::to_string(nLevel));
            // The arrow keys move along the strip that has the focus after the click.
            const int nLast = tabs.back().nIndex;
            ASSERT_TRUE(PressKeyOnScreen(d, VK_LEFT));
            ExpectOnlyPageOf(nLevel, nLast - 1);
            ASSERT_TRUE(PressKeyOnScreen(d, VK_RIGHT));
            ExpectOnlyPageOf(nLevel, nLast);
            // The model tab returns to level 0 and its page.
            ASSERT_TRUE(ChooseTab(0));
            EXPECT_EQ(d.m_nAccessLevel, 0);
            ExpectOnlyPageOf(0, 0);
        }
        // The level gesture returns to level 0 from a raised level's page too.
        ASSERT_TRUE(EnterLevel(3));
        ASSERT_TRUE(ChooseTab(9));
        ASSERT_TRUE(LeaveLevel());
        ExpectOnlyPageOf(0, 0);
    });
}

TEST_P(TabPagesJourney, ALanguageSwitchFromARaisedLevelShowsTheLevelZeroPage)
{
    Run([&](CHelmoDlg& d) {
        const int nLanguage = GetParam();
        // From the control tab of level 3.
        ASSERT_TRUE(EnterLevel(3));
        ASSERT_TRUE(ChooseTab(6));
        AnswerLanguageDialogWithTheOtherLanguage();
        ASSERT_TRUE(Press(IDC_LANGUAGE));
        EXPECT_NE(g_nLanguage, nLanguage);
        EXPECT_EQ(d.m_nAccessLevel, 0);
        EXPECT_EQ(d.m_ctrlTab.GetItemCount(), static_cast<int>(TabSet(0).size()));
        ExpectOnlyPageOf(0, 0);
        Screenshot("from_control_tab");

        // From the factory settings tab of level 1, which asks for a restart.
        ASSERT_TRUE(EnterLevel(1));
        ASSERT_TRUE(ChooseTab(6));
        AnswerLanguageDialogWithTheOtherLanguage();
        CString strBox;
        AnswerNext([&](CDialog& box) {
            strBox = platform::test::MessageBoxText(box);
            PressIn(box, IDOK);
        });
        ASSERT_TRUE(Press(IDC_LANGUAGE));
        EXPECT_TRUE(WaitUntil([&] { return !strBox.IsEmpty(); }));
        EXPECT_EQ(strBox, "Please re-run the program.");
        EXPECT_EQ(g_nLanguage, nLanguage);
        platform::test::Pump(200);
        EXPECT_EQ(d.m_nAccessLevel, 0);
        ExpectOnlyPageOf(0, 0);
    });
}

CONSOLE_JOURNEYS(TabPagesJourney);
