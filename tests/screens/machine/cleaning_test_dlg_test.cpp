// The cleaning unit test panel against the simulated controller: its rest state at the
// first step, the cleaner writes of its buttons, the purge position and home return with
// their refusals, and the return home when it closes at the purge position.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/machine/cleaning_test_dlg.h"
#include "screens/machine/wait_dlg.h"
#include "screens/support/test_screen_host.h"
#include "text/texts.h"

namespace {

namespace pt = platform::test;
using linktest::Request;
using linktest::RunUntil;

constexpr BYTE W = sim::kCmdWrite;
constexpr BYTE R = sim::kCmdRead;
constexpr UINT IDC_CLEANER_FRONT = 1793;
constexpr UINT IDC_CLEANER_REAR = 1794;
constexpr UINT IDC_SOLENOID_ON = 1005;
constexpr UINT IDC_SOLENOID_OFF = 1006;
constexpr UINT IDC_PURGE_POSITION = 1013;
constexpr UINT IDC_HOME_RETURN = 1811;

class CleaningTestDlgTest : public screentest::LinkDialogTest {
protected:
    CleaningTestDlgTest() { ConnectLinkAfresh(); }

    static bool Enabled(CDialog& d, UINT nID) { return d.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }
    // Waits for the panel's first step, then runs the operator's part and presses OK.
    INT_PTR Run(std::function<void(CDialog&)> operate)
    {
        CCleaningTestDlg dlg;
        pt::OnNextModal([&](CDialog& d) {
            // The panel enables OK once its first step is over, so the operator's part can't begin
            // before that.
            ASSERT_TRUE(RunUntil([&] { return Enabled(d, IDOK); }));
            operate(d);
            pt::Click(d, IDOK);
        });
        return dlg.DoModal();
    }
    // A button whose wait dialog runs by itself.
    void ClickWaiting(CDialog& d, UINT nID, std::vector<UINT>* pOpened = nullptr)
    {
        // The empty handler presses nothing and leaves the wait dialog to close by itself.
        pt::OnNextModal([](CDialog&) {});
        // Empties the record of opened dialogs, which would otherwise still hold earlier ones, so
        // that pOpened receives only what this click opens.
        pt::TakeOpenedModals();
        pt::Click(d, nID);
        if (pOpened)
            *pOpened = pt::TakeOpenedModals();
    }

    screentest::CTestScreenHost screens;
};

TEST_F(CleaningTestDlgTest, ItsButtonsWriteTheCleanerAndOkLeavesItAtRest)
{
    EXPECT_EQ(Run([&](CDialog& d) {
                  EXPECT_FALSE(Enabled(d, IDC_HOME_RETURN));
                  ClickWaiting(d, IDC_CLEANER_REAR);
                  ClickWaiting(d, IDC_SOLENOID_ON);
                  ClickWaiting(d, IDC_CLEANER_FRONT);
                  ClickWaiting(d, IDC_SOLENOID_OFF);
              }),
              IDOK);
    using V = std::vector<BYTE>;
    // Every write carries both states, the cleaner in byte 0 and the solenoid in byte 1, so
    // changing one must keep the other. Rear gives {1, 0}, solenoid on {1, 1}, front {0, 1} and
    // solenoid off {0, 0}. The first write comes from opening the panel and the last from OK.
    EXPECT_EQ(Written(REG_CLEANER),
              (std::vector<V>{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    // The unit never went to the purge position, so closing has no reason to send it home.
    EXPECT_EQ(Requests(W, REG_CLEAN_HOME_RETURN_START), 0);
}

TEST_F(CleaningTestDlgTest, AtThePurgePositionOnlyHomeReturnIsOfferedAndOkSendsTheUnitHome)
{
    EXPECT_EQ(Run([&](CDialog& d) {
                  ClickWaiting(d, IDC_PURGE_POSITION);
                  EXPECT_FALSE(Enabled(d, IDC_PURGE_POSITION));
                  EXPECT_TRUE(Enabled(d, IDC_HOME_RETURN));
              }),
              IDOK);
    // The order matters as much as the content. Opening writes the cleaner at rest, and the purge
    // button starts the gap set and reads its done register. OK then writes the cleaner again
    // before it starts the home return and reads that done register.
    EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_CLEANER},
                                             {W, REG_CLEAN_GAP_SET_START},
                                             {R, REG_CLEAN_GAP_SET_DONE},
                                             {W, REG_CLEANER},
                                             {W, REG_CLEAN_HOME_RETURN_START},
                                             {R, REG_CLEAN_HOME_RETURN_DONE}}));
}

TEST_F(CleaningTestDlgTest, HomeReturnOffersThePurgePositionAgain)
{
    EXPECT_EQ(Run([&](CDialog& d) {
                  ClickWaiting(d, IDC_PURGE_POSITION);
                  ClickWaiting(d, IDC_HOME_RETURN);
                  EXPECT_TRUE(Enabled(d, IDC_PURGE_POSITION));
                  EXPECT_FALSE(Enabled(d, IDC_HOME_RETURN));
              }),
              IDOK);
    // The one start comes from the button. A second would mean that closing had ignored the return
    // already made.
    EXPECT_EQ(Requests(W, REG_CLEAN_HOME_RETURN_START), 1) << "the unit was home when the panel closed";
}

TEST_F(CleaningTestDlgTest, PurgePositionIsRefusedWithTheHeadsUpOrTheCoverOpenUnderTheSafetySensor)
{
    struct Case {
        const char* name;
        int bHeadUp;
        int bCoverOpen;
        int nSafetySensor;
        // Points to a table of texts by language; element 0 is the English one that the message
        // box is compared with.
        const char* const* pszRefusal; // nullptr: not refused
    } cases[] = {
        {"heads up", 1, 0, 0, g_strHeadUpState},
        {"cover open, safety sensor on", 0, 1, 1, g_strCoverOpened},
        {"cover open, safety sensor off", 0, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The states are set before the panel opens, and all three are set in every case so that
        // nothing carries over from the previous one.
        host.status.m_bHeadUp = c.bHeadUp;
        host.status.m_bCoverOpen = c.bCoverOpen;
        screens.ship.m_nSafetySensor = c.nSafetySensor;
        // Boxes and log lines add up over the loop, so both are emptied to let each case be judged
        // alone.
        boxes.texts.clear();
        screens.logLines.clear();
        std::vector<UINT> opened;
        Run([&](CDialog& d) {
            // A refused click opens no dialog, so no handler is queued for it; a queued one would
            // remain for some later dialog. The record is still emptied first, so that it shows
            // only what the click opened.
            if (c.pszRefusal) {
                pt::TakeOpenedModals();
                pt::Click(d, IDC_PURGE_POSITION);
                opened = pt::TakeOpenedModals();
            } else {
                ClickWaiting(d, IDC_PURGE_POSITION, &opened);
            }
        });
        if (c.pszRefusal) {
            EXPECT_EQ(boxes.texts, std::vector<CString>{c.pszRefusal[0]});
            EXPECT_TRUE(opened.empty());
        } else {
            EXPECT_EQ(opened, std::vector<UINT>{IDD_WAIT_DLG});
        }
        // Compares the table pointers, not the words. Only the open cover refusal leaves a log
        // line; the raised heads give a box alone, and the permitted case gives neither.
        EXPECT_EQ(screens.logLines.size(), c.pszRefusal == g_strCoverOpened ? 1u : 0u);
    }
}

TEST_F(CleaningTestDlgTest, PicturesInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        Run([&](CDialog& d) {
            EXPECT_TRUE(
                pt::RenderToPng(d, pt::OutputFolder() + "/cleaning_test_" + (nLanguage == 0 ? "en" : "ko") + ".png"));
        });
    }
    // Restores English, since the language is shared by all tests of the program.
    g_nLanguage = 0;
}

} // namespace
