// What the main dialog runs of the head screens, against the simulated controller: the Head
// Gap button with its refusals, log line and save, and the controller's home check requests,
// each of which runs the home check notice and sends the settings block again.

#include "main_dialog_fixture.h"

#include "link/register_map.h"
#include "platform/registry.h"
#include "screens/head/head_gap_end_wait_dlg.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/home_check_dlg.h"
#include "screens/machine/init_data_load_save_dlg.h"
#include "screens/support/key_pad_typing.h"
#include "text/texts.h"

#include <QTimer>

namespace {

// Clicks the Head Gap button and raises home check requests in the simulated controller, then
// checks the dialogs, messages, log lines, register writes and registry values that follow. State
// passes from SetStatus through the controller's status block to the dialog's members, so a test
// waits for those members before it acts. The onModal hook plays the operator in the screens that
// open. Stored values are read back with StoredDword once RunMainDialog has returned.
constexpr UINT kHeadGapButton = 1014;
constexpr BYTE kCoverOpen = 0x01;        // status byte 8
constexpr BYTE kHomeCheckRequest = 0x02; // status byte 8

// Gives 0 when the key cannot be opened or the value does not exist, so the tests store nonzero
// values such as 85 and 90 to tell a saved value from a missing one.
DWORD StoredDword(const char* pszName)
{
    HKEY hKey = nullptr;
    DWORD dwValue = 0;
    DWORD dwSize = sizeof dwValue;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        RegQueryValueEx(hKey, pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(&dwValue), &dwSize);
        RegCloseKey(hKey);
    }
    return dwValue;
}

class HeadScreensTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        // Stored after the base set-up and before a test body starts the main dialog, so the
        // dialog finds both values at 0 from its start.
        for (const char* pszName : {"Head Cleaning At Power Down", "Belt Cleanning At Power Down"})
            StoreDword(pszName, 0);
    }
};

TEST_F(HeadScreensTest, TheHeadGapButtonRefusesWhileTheHeadsAreUpOrTheCoverIsOpen)
{
    RunMainDialog([&](CHelmoDlg& d) {
        // Both refusal reasons are set at once. The single message expected from the first click
        // shows that the raised heads are checked before the cover.
        SetStatus([](SimStatusBlock& b) {
            b.controlFlags |= SimStatusBlock::kHeadUp;
            b.machineFlags |= kCoverOpen;
        });
        d.m_tabShip.m_nSafetySensor = 1;
        ASSERT_TRUE(WaitFor([&] { return d.m_bHeadUp == 1 && d.m_bCoverOpen == 1; }));
        boxTexts.clear();
        opened.clear();
        platform::test::Click(d, kHeadGapButton);
        EXPECT_EQ(boxTexts, std::vector<CString>{"The Head Up state."});

        // Only the head flag is cleared; the cover stays open, so the second click reaches the
        // other refusal.
        SetStatus([](SimStatusBlock& b) { b.controlFlags &= ~SimStatusBlock::kHeadUp; });
        ASSERT_TRUE(WaitFor([&] { return d.m_bHeadUp == 0; }));
        boxTexts.clear();
        const int nCoverLines = CountInLog("Cover Opened");
        platform::test::Click(d, kHeadGapButton);
        EXPECT_EQ(boxTexts, std::vector<CString>{"Cover Opened."});
        if (LogHeld()) {
            EXPECT_EQ(CountInLog("Cover Opened"), nCoverLines + 1);
        }
        // The list was last cleared before the first click, so it covers both clicks: one 0 for
        // each message box, and no head gap template.
        EXPECT_EQ(opened, (std::vector<UINT>{0, 0})) << "two message boxes and no head gap screen";
        SetStatus([](SimStatusBlock& b) { b.machineFlags = 0; });
        d.CloseProgram(0);
    });
}

TEST_F(HeadScreensTest, TheHeadGapButtonLogsRunsTheScreenAndSavesWhateverItGave)
{
    CString strCaption;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() != IDD_HEAD_GAP_SET_DLG)
            return false;
        // Read while the screen is open; the text is compared after the main dialog has ended.
        dlg.GetWindowText(strCaption);
        platform::test::Click(dlg, IDCANCEL);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_tabShip.m_nSafetySensor = 1;
        // A value changed in memory only: the button's save puts it in the registry.
        d.m_tabCalibration.m_nHeadGapSet = 85;
        const int nLines = CountInLog("Head Gap Set.");
        opened.clear();
        platform::test::Click(d, kHeadGapButton);
        // The end sequence's wait dialog follows although the screen was left with Cancel.
        EXPECT_EQ(opened, (std::vector<UINT>{IDD_HEAD_GAP_SET_DLG, IDD_HEAD_GAP_END_WAIT_DLG}));
        if (LogHeld()) {
            EXPECT_EQ(CountInLog("Head Gap Set."), nLines + 1);
        }
        EXPECT_EQ(d.m_tabCalibration.m_nHeadGapSet, 85) << "Cancel takes nothing back";
        d.CloseProgram(0);
    });
    EXPECT_EQ(strCaption, "Head Gap Set");
    EXPECT_EQ(StoredDword("Head Gap Set"), 85u);
    EXPECT_EQ(Writes(REG_HEAD_GAP_END_START), 1);
}

TEST_F(HeadScreensTest, AHeadGapOkWhoseEndSequenceFailsShowsAndStoresNoNewGap)
{
    // The write of the end sequence's first parameter gets no reply, so the sequence fails after
    // the head move has already gone through.
    sim.WithMachine([](CSimMachine& m) {
        m.Faults().Add({SimReplyFault::NoReply, WORD{REG_HEAD_GAP_END_PARAM1}, sim::kCmdWrite, -1});
    });
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() == IDD_KEYPAD_MULTI_DLG) {
            screentest::TypeOnKeyPad(dlg, "5.0");
            return true;
        }
        if (dlg.GetTemplateID() != IDD_HEAD_GAP_SET_DLG)
            return false;
        // The order matters: the first click opens the key pad, where this handler types 5.0, the
        // second moves the heads to that gap, and OK then starts the end sequence that fails.
        platform::test::Click(dlg, IDC_HEAD_GAP_SET);
        platform::test::Click(dlg, IDC_HEAD_GAP_MOVE_GAP);
        platform::test::Click(dlg, IDOK);
        return true;
    };
    CString strShownBefore, strShownAfter;
    RunMainDialog([&](CHelmoDlg& d) {
        d.m_tabShip.m_nSafetySensor = 1;
        d.m_tabCalibration.m_nHeadGapSet = 90;
        // The text from before the click is the reference, because m_nHeadGapSet was set directly
        // and the page need not show 90.
        d.m_tabAdjustment.GetDlgItemText(1009, strShownBefore);
        boxTexts.clear();
        platform::test::Click(d, kHeadGapButton);
        d.m_tabAdjustment.GetDlgItemText(1009, strShownAfter);
        EXPECT_EQ(d.m_tabCalibration.m_nHeadGapSet, 90);
        d.CloseProgram(0);
    });
    EXPECT_EQ(Writes(REG_HEAD_MOVE_GAP_START), 1) << "the heads were moved to 5.0 mm";
    EXPECT_EQ(boxTexts, std::vector<CString>{g_strHeadGapEndFail[0]});
    EXPECT_EQ(strShownAfter, strShownBefore);
    // The button still saves after the failure, but what it saves is the unchanged 90 and not the
    // gap typed in.
    EXPECT_EQ(StoredDword("Head Gap Set"), 90u);
}

TEST_F(HeadScreensTest, EachHomeCheckRequestRunsTheNoticeAndSendsTheSettingsAgain)
{
    int nNotices = 0;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() != IDD_HOME_CHECK_DLG)
            return false;
        // The handler clicks nothing in the notice. It returns at once, and the notice has to end
        // by itself when the timer reports the check as finished.
        ++nNotices;
        // The controller finishes the check a little later and stops asking.
        QTimer::singleShot(300, [this] {
            sim.WithMachine([](CSimMachine& m) { m.Registers().Write(REG_HOME_CHECK_STATE, {2, 2, 1, 0}); });
            SetStatus([](SimStatusBlock& b) { b.machineFlags &= ~kHomeCheckRequest; });
        });
        return true;
    };
    std::vector<int> settingsWrites;
    RunMainDialog([&](CHelmoDlg& d) {
        const int nBefore = Writes(REG_MACHINE_OPTIONS);
        for (int nRequest = 1; nRequest <= 2; ++nRequest) {
            // Put back to zeros before the request is raised; otherwise the second notice would
            // find the finished state left by the first.
            sim.WithMachine([](CSimMachine& m) { m.Registers().Write(REG_HOME_CHECK_STATE, {0, 0, 0, 0}); });
            SetStatus([](SimStatusBlock& b) { b.machineFlags |= kHomeCheckRequest; });
            ASSERT_TRUE(WaitFor(
                [&] {
                    // The notice and one more settings write are not enough: the main dialog must
                    // be the active modal again and the link running, so that the next request
                    // starts from rest. With 3 writes before the loop, request 2 waits for 5.
                    return nNotices == nRequest && Writes(REG_MACHINE_OPTIONS) == nBefore + nRequest
                           && platform::test::ActiveModal() == &d && d.m_bLinkRun == 1;
                },
                8000))
                << "request " << nRequest;
            settingsWrites.push_back(Writes(REG_MACHINE_OPTIONS) - nBefore);
            EXPECT_EQ(d.m_bHomeCheckPosted, 0);
        }
        // Leaves time for an unwanted third notice to appear, which the count of 2 below would
        // then catch.
        platform::test::Pump(300);
        d.CloseProgram(0);
    });
    EXPECT_EQ(nNotices, 2) << "a request the controller has withdrawn is not asked again";
    EXPECT_EQ(settingsWrites, (std::vector<int>{1, 2}));
    // The first dialog opened after a notice is the one that sends the settings block, which ties
    // the counted writes to the home check.
    EXPECT_EQ(OpenedAfter(IDD_HOME_CHECK_DLG).front(), IDD_INIT_DATA_LOAD_SAVE_DLG);
}

} // namespace
