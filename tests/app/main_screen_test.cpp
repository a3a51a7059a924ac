// The operator's main screen against the simulated controller: the status panel painted from
// scripted status blocks, the machine buttons with their refusals, log lines and wait
// dialogs, the access levels and their tab sets, the language switch with screenshots, and
// the error display with its Error Clear.

#include "main_dialog_fixture.h"

#include "app/access_code_keys.h"
#include "screens/shell/language_sel_dlg.h"
#include "app/language_switch.h"
#include "core/log_file.h"
#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "link/link_messages.h"
#include "link/register_map.h"
#include "frame.h"
#include "platform/access_code.h"
#include "platform/button.h"
#include "platform/dialog_template.h"
#include "platform/message_loop.h"
#include "platform/paths.h"
#include "support/run_log.h"
#include "platform/static_ctrl.h"
#include "screens/jobs/printer_information_tab.h"
#include "screens/machine/belt_home_wait_dlg.h"
#include "screens/machine/cleaning_wait_dlg.h"
#include "screens/machine/error_disp_dlg.h"
#include "screens/machine/roller_wait_dlg.h"
#include "screens/machine/spiral_wait_dlg.h"
#include "screens/machine/control_tab.h"
#include "screens/test_pages/test_tab.h"
#include "screens/machine/washing_wait_dlg.h"
#include "screens/settings/ship_tab.h"
#include "text/texts.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_password_dlg.h"
#include "screens/support/key_pad_typing.h"
#include "support/level_codes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Pictures are compared by bitmap handle, not by pixels. A missing control gives null, so a check
// against a loaded image fails instead of crashing. The cast is unchecked: the id must belong to a
// static control.
HBITMAP Picture(CWnd& parent, UINT nID)
{
    auto* pStatic = static_cast<CStatic*>(parent.GetDlgItem(static_cast<int>(nID)));
    return pStatic ? pStatic->GetBitmap() : nullptr;
}

// The counterpart of Picture for push buttons, with the same unchecked cast and null for a missing
// control.
HBITMAP Face(CWnd& parent, UINT nID)
{
    auto* pButton = static_cast<CButton*>(parent.GetDlgItem(static_cast<int>(nID)));
    return pButton ? pButton->GetBitmap() : nullptr;
}

class MainScreenTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        // Must come first: the base switches all three cleanings on and would overwrite the zeros
        // stored below. The power-on cleaning stays on, so each run still counts one cleaning
        // start before the test acts.
        MainDialogTest::SetUp();
        // Only the close's own cleanings would run otherwise; none are wanted here.
        for (const char* pszName : {"Head Cleaning At Power Down", "Belt Cleanning At Power Down"})
            StoreDword(pszName, 0);
    }
};

TEST_F(MainScreenTest, TheStatusPanelShowsTheScriptedStatusBlocks)
{
    RunMainDialog([&](CHelmoDlg& d) {
        SetStatus([](SimStatusBlock& b) {
            // Index 0 is K, 1 is B, 2 is Gy, 3 is C and 4 is Y, as the checks below read them.
            // Value 0 is empty, 5 is full, and 6 is outside the levels and brings up the error
            // gauge.
            b.inkBlock = {0, 5, 6, 1, 2, 3, 4, 5, 0};
            b.subTankLow = 0x02;                              // K low
            // The fields add up to 0xDC: belt state in bits 3 and 4, roller state in bits 5 and 6,
            // spiral in bit 7, capping in bit 2. Bit 1, the pause bit used further down, stays
            // clear.
            b.eventFlags = (3 << 3) | (2 << 5) | 0x80 | 0x04; // belt 3, roller down, spiral on, capping
            b.machineFlags = 0x01 | 0x80;                     // cover open, media end
        });
        // The dialog learns the new values only by polling, so the pictures are compared after
        // they have arrived. Roller state 2 comes from 2 << 5 above.
        ASSERT_TRUE(WaitFor([&] { return d.m_InkBlock[0] == 0 && d.m_nRollerState == 2; }));
        EXPECT_EQ(Picture(d, 1568), d.StatusImage(368)) << "K empty";
        EXPECT_EQ(d.m_abyInkEmptyBlink[0], 1);
        EXPECT_EQ(Picture(d, 1569), d.StatusImage(417)) << "B full";
        EXPECT_EQ(Picture(d, 1570), d.StatusImage(357)) << "Gy: no level, the error gauge";
        EXPECT_EQ(d.m_abyInkEmptyBlink[2], 0);
        EXPECT_EQ(Picture(d, 1572), d.StatusImage(281)) << "C level 1";
        EXPECT_EQ(Picture(d, 1564), d.StatusImage(305)) << "Y level 2";
        EXPECT_EQ(Picture(d, 1587), d.StatusImage(169)) << "K sub tank low";
        EXPECT_EQ(Picture(d, 1125), d.StatusImage(178)) << "Y sub tank full";
        EXPECT_EQ(Picture(d, 1317), d.StatusImage(216)) << "belt cleaning state 3: blue";
        EXPECT_EQ(Text(d, 1386), g_strBeltCleaning[0]);
        EXPECT_EQ(Picture(d, 1319), d.StatusImage(219));
        EXPECT_EQ(Text(d, 1388), g_strRollerDown[0]);
        EXPECT_EQ(Face(d, 1004), static_cast<HBITMAP>(d.m_bmpButton[FACE_ROLLER_DOWN][0]));
        EXPECT_EQ(Picture(d, 1320), d.StatusImage(219)) << "spiral on";
        // While the spiral is on, its button carries the face for switching it off. The second
        // index is the language, 0 for English.
        EXPECT_EQ(Face(d, 1009), static_cast<HBITMAP>(d.m_bmpButton[FACE_SPIRAL_OFF][0]));
        EXPECT_EQ(Picture(d, 1323), d.StatusImage(219)) << "capping";
        EXPECT_EQ(Picture(d, 1321), d.StatusImage(211)) << "cover open";
        EXPECT_EQ(Picture(d, 1318), d.StatusImage(211)) << "media end";
        EXPECT_EQ(Picture(d, 1136), d.StatusImage(210)) << "no alarm";

        // Unchanged values are not painted again.
        d.ShowStatusImage(1570, 210);
        // Image 210 was put on the Gy gauge by hand while its polled value stays 6. If each poll
        // repainted, image 357 would be back after this wait.
        platform::test::Pump(300);
        EXPECT_EQ(Picture(d, 1570), d.StatusImage(210));

        // The 501 ms blink: only the empty gauge changes, between its two E images.
        EXPECT_TRUE(WaitFor([&] { return Picture(d, 1568) == d.StatusImage(268); }, 1500));
        // 1500 ms spans nearly three blink periods, so both halves of the blink can be caught
        // whatever its phase is when the wait begins.
        EXPECT_TRUE(WaitFor([&] { return Picture(d, 1568) == d.StatusImage(368); }, 1500));
        EXPECT_EQ(Picture(d, 1570), d.StatusImage(210)) << "the blink leaves other gauges alone";

        // A gauge that is filled again stops blinking at once.
        SetStatus([](SimStatusBlock& b) { b.inkBlock[0] = 3; });
        ASSERT_TRUE(WaitFor([&] { return d.m_InkBlock[0] == 3; }));
        EXPECT_EQ(Picture(d, 1568), d.StatusImage(274));
        EXPECT_EQ(d.m_abyInkEmptyBlink[0], 0);
        // Longer than one 501 ms blink period, so a gauge that still blinked would have changed
        // its picture by the end.
        platform::test::Pump(600);
        EXPECT_EQ(Picture(d, 1568), d.StatusImage(274));

        // The controller's pause bit dropping leaves the lamp lit while the operator's job is paused.
        SetStatus([](SimStatusBlock& b) { b.eventFlags |= 0x02; });
        ASSERT_TRUE(WaitFor([&] { return Picture(d, 1324) == d.StatusImage(219); }));
        // Set before the controller's bit drops, because the lamp is decided when that change
        // arrives.
        d.m_tabJob.m_bJobPaused = 1;
        SetStatus([](SimStatusBlock& b) { b.eventFlags &= ~0x02; });
        // Waits on the polled value and not on the picture, which is expected to stay the same.
        ASSERT_TRUE(WaitFor([&] { return d.m_bPauseLamp == 0; }));
        platform::test::Pump(200);
        EXPECT_EQ(Picture(d, 1324), d.StatusImage(219));
        d.m_tabJob.m_bJobPaused = 0;
        // The bit has to rise and fall once more: unchanged values are not painted again, so
        // clearing m_bJobPaused alone would leave the lamp lit.
        SetStatus([](SimStatusBlock& b) { b.eventFlags |= 0x02; });
        ASSERT_TRUE(WaitFor([&] { return d.m_bPauseLamp == 1; }));
        SetStatus([](SimStatusBlock& b) { b.eventFlags &= ~0x02; });
        EXPECT_TRUE(WaitFor([&] { return Picture(d, 1324) == d.StatusImage(210); }));

        // "Kind Of Ink" 1 shows V in place of B in the sub-tank row.
        d.m_tabShip.m_nKindOfInk = 1;
        // Called directly, since the kind of ink is a setting and no status block brings a change
        // that would repaint the row.
        d.UpdateStatusIcons();
        EXPECT_EQ(Picture(d, 1588), d.StatusImage(513));
        d.m_tabShip.m_nKindOfInk = 0;
        d.CloseProgram(0);
    });
}

// A machine button with what one press must cause: one write to its start register, one log line
// and one wait dialog.
struct ButtonCase {
    UINT nButton;
    WORD wStart;
    const char* pszLog;
    UINT nTemplate;
};

// The wait dialogs must end by themselves, because OnModal clicks only message boxes and
// IDD_MESSAGE_DLG. A button whose dialog waits for the operator needs an answer of its own in
// onModal.
const ButtonCase kButtonCases[] = {
    {1006, REG_WASHING_START, "Belt Cleaning.", IDD_WASHING_WAIT_DLG},
    {1004, REG_ROLLER_START, "Roller Up/Down.", IDD_ROLLER_WAIT_DLG},
    {1009, REG_SPIRAL_START, "Spiral On/Off.", IDD_SPIRAL_WAIT_DLG},
    {1011, REG_CLEANING_START, "Head Cleaning.", IDD_CLEANING_WAIT_DLG},
    {1016, REG_BELT_HOME_START, "Belt Home.", IDD_BELT_HOME_WAIT_DLG},
};

TEST_F(MainScreenTest, EachMachineButtonLogsAndRunsItsWaitDialog)
{
    RunMainDialog([&](CHelmoDlg& d) {
        for (const ButtonCase& c : kButtonCases) {
            SCOPED_TRACE(c.pszLog);
            // Counted anew for each button, as the head cleaning has already been started once at
            // power on.
            const int nWrites = Writes(c.wStart);
            const int nLogged = CountInLog(c.pszLog);
            opened.clear();
            platform::test::Click(d, c.nButton);
            // Waits for the dialog to close as well as for the write; otherwise the next button
            // would be pressed while a wait dialog is still open.
            ASSERT_TRUE(
                WaitFor([&] { return Writes(c.wStart) == nWrites + 1 && platform::test::ActiveModal() == &d; }));
            // Exactly one dialog means that no refusal box came up along the way.
            EXPECT_EQ(opened, std::vector<UINT>{c.nTemplate});
            if (LogHeld()) {
                EXPECT_EQ(CountInLog(c.pszLog), nLogged + 1);
            }
        }
        d.CloseProgram(0);
    });
}

TEST_F(MainScreenTest, HeadSideButtonsRefuseWhileTheHeadsAreUpOrTheCoverIsOpen)
{
    RunMainDialog([&](CHelmoDlg& d) {
        const int nCleanings = Writes(REG_CLEANING_START);
        SetStatus([](SimStatusBlock& b) {
            b.controlFlags |= SimStatusBlock::kHeadUp;
            b.machineFlags |= 0x01;
        });
        d.m_tabShip.m_nSafetySensor = 1;
        // Both conditions have to be known to the dialog before the first press, so that the
        // refusals below are given with the cover open as well.
        ASSERT_TRUE(WaitFor([&] { return d.m_bHeadUp == 1 && d.m_bCoverOpen == 1; }));
        boxTexts.clear();
        platform::test::Click(d, 1011);
        platform::test::Click(d, 1013);
        // With the heads up and the cover open, only the head state is reported: it is tested
        // first and ends the press.
        EXPECT_EQ(boxTexts, (std::vector<CString>{"The Head Up state.", "The Head Up state."}));

        SetStatus([](SimStatusBlock& b) { b.controlFlags &= ~SimStatusBlock::kHeadUp; });
        ASSERT_TRUE(WaitFor([&] { return d.m_bHeadUp == 0; }));
        boxTexts.clear();
        const int nCoverLines = CountInLog("Cover Opened");
        platform::test::Click(d, 1011);
        EXPECT_EQ(boxTexts, std::vector<CString>{"Cover Opened."});
        if (LogHeld()) {
            EXPECT_EQ(CountInLog("Cover Opened"), nCoverLines + 1);
        }
        // Still the count from the start: none of the three refused presses reached the
        // controller.
        EXPECT_EQ(Writes(REG_CLEANING_START), nCleanings);

        // Without the safety sensor the cover does not stop the cleaning.
        d.m_tabShip.m_nSafetySensor = 0;
        platform::test::Click(d, 1011);
        EXPECT_EQ(Writes(REG_CLEANING_START), nCleanings + 1);
        SetStatus([](SimStatusBlock& b) { b.machineFlags = 0; });
        d.CloseProgram(0);
    });
}

TEST_F(MainScreenTest, AccessCodesSwitchTheTabSetAndLevelZeroComesBack)
{
    ASSERT_TRUE(helmo_test::StoreLevelCodes());
    // The text the password pad gets. The handler reads it when the pad opens, so each step sets
    // it before pressing Exit.
    std::string typed;
    int nKeyPads = 0;
    CString strWrongCode;
    BOOL bCancelEnabled = TRUE;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() == IDD_KEYPAD_PASSWORD_DLG) {
            ++nKeyPads;
            screentest::TypeOnPasswordPad(dlg, typed);
            return true;
        }
        if (dlg.GetTemplateID() == IDD_MESSAGE_DLG) {
            // Message and Cancel state are read before the click, which ends the box. Returning
            // true keeps the fixture from answering it a second time.
            strWrongCode = static_cast<CMessageDlg&>(dlg).m_strMessage;
            bCancelEnabled = dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled();
            platform::test::Click(dlg, IDOK);
            return true;
        }
        return false;
    };
    // Presses Exit with Ctrl and waits until the level is reached and the main dialog is on top
    // again, so that no pad is left open for the next step.
    auto ctrlClickExit = [](CHelmoDlg& d, int nLevel) {
        platform::test::Click(d, IDC_EXIT_BUTTON, MK_CONTROL);
        return WaitFor([&] { return d.m_nAccessLevel == nLevel && platform::test::ActiveModal() == &d; });
    };
    RunMainDialog([&](CHelmoDlg& d) {
        // The index into the codes is not the level: entry 1 opens level 2 here, while entry 3
        // opens level 3 further down.
        typed = helmo_test::kLevelCodes[1];
        ASSERT_TRUE(ctrlClickExit(d, 2));
        // The size of the strip tells the levels apart: 6 tabs at level 0, 9 at level 2 and 10 at
        // level 3.
        EXPECT_EQ(d.m_ctrlTab.GetItemCount(), 9);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabMainLogo);
        EXPECT_FALSE(platform::test::EndRequested(d)) << "the press never reaches the Exit button";

        // At a raised level the gesture returns to level 0 without asking.
        ASSERT_TRUE(ctrlClickExit(d, 0));
        EXPECT_EQ(nKeyPads, 1);
        EXPECT_EQ(d.m_ctrlTab.GetItemCount(), 6);

        typed = "99999999";
        platform::test::Click(d, IDC_EXIT_BUTTON, MK_CONTROL);
        // A wrong code changes no level, so ctrlClickExit has nothing to wait for here; the
        // captured message marks the end instead.
        ASSERT_TRUE(WaitFor([&] { return !strWrongCode.IsEmpty(); }));
        EXPECT_EQ(strWrongCode, "\r\n\r\nPassword incorrect.");
        EXPECT_FALSE(bCancelEnabled);
        EXPECT_EQ(d.m_nAccessLevel, 0);

        typed = helmo_test::kLevelCodes[3];
        ASSERT_TRUE(ctrlClickExit(d, 3));
        EXPECT_EQ(d.m_ctrlTab.GetItemCount(), 10);
        platform::test::ClickTab(d, IDC_MAIN_TAB, 6);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabControl);

        // A job-list job keeps the strip on the job tab, a running print-tab job on the print tab.
        d.m_tabJob.m_bJobActive = 1;
        platform::test::ClickTab(d, IDC_MAIN_TAB, 3);
        // The strip jumps to the job tab at index 2, while the page shown stays the control tab:
        // the switch is refused, not redirected.
        EXPECT_EQ(d.m_ctrlTab.GetCurSel(), 2);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabControl);
        platform::test::Click(d, IDC_EXIT_BUTTON, MK_CONTROL);
        // Nothing is expected to happen, so there is no condition to wait for; the pause lets a
        // wrong level change show itself.
        platform::test::Pump(100);
        EXPECT_EQ(d.m_nAccessLevel, 3) << "no level change while a job-list job prints";
        d.m_tabJob.m_bJobActive = 0;
        d.m_tabPrint.m_bPrintRunning = 1;
        platform::test::ClickTab(d, IDC_MAIN_TAB, 3);
        // At level 3 the print tab stands at index 7.
        EXPECT_EQ(d.m_ctrlTab.GetCurSel(), 7);
        d.m_tabPrint.m_bPrintPaused = 1;
        platform::test::ClickTab(d, IDC_MAIN_TAB, 3);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabJobHistory) << "a paused print lets the tabs switch";
        d.m_tabPrint.m_bPrintRunning = d.m_tabPrint.m_bPrintPaused = 0;

        // The model tab returns to level 0.
        platform::test::ClickTab(d, IDC_MAIN_TAB, 0);
        EXPECT_EQ(d.m_nAccessLevel, 0);
        EXPECT_EQ(d.m_ctrlTab.GetItemCount(), 6);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabMainLogo);
        // The pads were for the level 2 code, the wrong code and the level 3 code; going down and
        // the press during the job opened none.
        EXPECT_EQ(nKeyPads, 3);
        d.CloseProgram(0);
    });
}

TEST_F(MainScreenTest, TheKeyboardButtonStartsTheConfiguredKeyboardOrSaysItIsMissing)
{
    const std::string missing = sandbox.dir().file("no-keyboard");
    const std::string script = sandbox.dir().file("keyboard.sh");
    const std::string started = sandbox.dir().file("started");
    // The stream is a temporary, closed at the end of this statement, so the script is complete
    // before it can be started. The file it touches is the sign that it ran.
    std::ofstream(script) << "#!/bin/sh\ntouch '" << started << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ASSERT_TRUE(CInstallationSettings::Instance().SetString("OnScreenKeyboard", CString(missing)));
    RunMainDialog([&](CHelmoDlg& d) {
        ASSERT_TRUE(platform::test::Click(d, 1618));
        ASSERT_EQ(boxTexts.size(), 1u);
        EXPECT_NE(boxTexts[0].Find(missing.c_str()), -1) << boxTexts[0].GetString();

        // Changed while the dialog runs: the next press has to use the new path without a restart.
        ASSERT_TRUE(CInstallationSettings::Instance().SetString("OnScreenKeyboard", CString(script)));
        ASSERT_TRUE(platform::test::Click(d, 1618));
        // The keyboard is a process of its own and may run after the click has returned, so its
        // file is waited for.
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(started); }));
        EXPECT_EQ(boxTexts.size(), 1u) << "a keyboard that starts says nothing";
        d.CloseProgram(0);
    });
}

TEST_F(MainScreenTest, CtrlAndShiftTogetherOnExitIsAPlainExitClick)
{
    int nKeyPads = 0;
    onModal = [&](CDialog& dlg) {
        // Only counts the pads and returns false, which leaves the exit question to the fixture's
        // usual OK.
        nKeyPads += dlg.GetTemplateID() == IDD_KEYPAD_PASSWORD_DLG;
        return false;
    };
    bool bClosed = false;
    // No CloseProgram here: if the press were taken as the access gesture, nothing would end the
    // run.
    RunMainDialog([&](CHelmoDlg& d) { platform::test::Click(d, IDC_EXIT_BUTTON, MK_CONTROL | MK_SHIFT); });
    // The question is the last dialog because this fixture's SetUp has switched the power-down
    // cleanings off.
    bClosed = !opened.empty() && opened.back() == IDD_MESSAGE_DLG;
    EXPECT_TRUE(bClosed) << "the exit question of the close";
    EXPECT_EQ(nKeyPads, 0);
}

// Reads the language from the registry itself, not from g_nLanguage. A missing key or value gives
// 0xFFFFFFFF, which cannot be mistaken for language 0.
DWORD StoredLanguage()
{
    HKEY hKey = nullptr;
    DWORD dwValue = 0xFFFFFFFF;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return dwValue;
    BYTE bytes[4] = {};
    DWORD dwSize = sizeof bytes;
    // The value is put together with the lowest byte first: 01 00 00 00 gives 1. The last byte is
    // widened to DWORD, since shifting it by 24 as an int could reach the sign bit.
    if (RegQueryValueEx(hKey, "Language Select", nullptr, nullptr, bytes, &dwSize) == ERROR_SUCCESS)
        dwValue = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (DWORD(bytes[3]) << 24);
    RegCloseKey(hKey);
    return dwValue;
}

// Gives a page a control, as the page's own screen will.
void AddControl(UINT nTemplate, const DialogControl& control)
{
    // The change is made in the template FindDialogTemplate hands out, not in a copy, so it
    // outlasts the test. It must be made before the page is created.
    auto* pTemplate = const_cast<DialogTemplate*>(FindDialogTemplate(nTemplate));
    ASSERT_NE(pTemplate, nullptr);
    // A control with the same id stays as it is and nothing is added, so tests can ask for the
    // same control repeatedly and a page's own control wins.
    for (const DialogControl& c : pTemplate->controls)
        if (c.id == control.id)
            return;
    pTemplate->controls.push_back(control);
}

void AddLabel(UINT nTemplate, UINT nID, const char* pszText)
{
    AddControl(nTemplate, LTEXT(pszText, nID, 10, 10, 120, 10));
}

TEST_F(MainScreenTest, TheLanguageDialogSwitchesToKoreanAndTheNextStartBeginsInIt)
{
    constexpr UINT IDC_SYSTEM_LABEL = 1738;
    // Both pages get a label with the same id, so that one check can show a page the switch
    // translates and the other a page it leaves alone.
    AddLabel(IDD_PRINTER_INFORMATION_TAB, IDC_SYSTEM_LABEL, "System");
    AddLabel(IDD_SHIP_TAB, IDC_SYSTEM_LABEL, "System");
    CString strPreview;
    CString strName;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() != IDD_LANGUAGE_SEL_DLG)
            return false;
        platform::test::Click(dlg, IDC_LANGUAGE_KOREAN);
        // Title and name are read after the language button and before OK: the dialog shows the
        // chosen language before it is confirmed.
        dlg.GetWindowText(strPreview);
        dlg.GetDlgItemText(IDC_LANGUAGE_NAME, strName);
        platform::test::Click(dlg, IDOK);
        return true;
    };
    const std::string folder = platform::test::OutputFolder();
    RunMainDialog([&](CHelmoDlg& d) {
        EXPECT_TRUE(platform::test::RenderToPng(d, folder + "/main_dialog_english.png"));
        RunLanguageSelection(d, LanguageOpener::ControlTab);
        EXPECT_EQ(strPreview, "언 어");
        EXPECT_EQ(strName, "한국어");
        EXPECT_EQ(g_nLanguage, 1);
        EXPECT_EQ(Text(d, 1384), g_strRun[1]);
        EXPECT_EQ(Text(d, 1746), g_strSubTank[1]);
        EXPECT_EQ(Text(d.m_tabPrinterInformation, IDC_SYSTEM_LABEL), g_strSystem[1]);
        EXPECT_EQ(Text(d.m_tabShip, IDC_SYSTEM_LABEL), "System") << "a page the switch does not cover";
        EXPECT_EQ(Face(d, 1017), static_cast<HBITMAP>(d.m_bmpButton[FACE_ABORT][1]));
        EXPECT_EQ(d.m_nAccessLevel, 0);
        EXPECT_EQ(StoredLanguage(), 1u);
        EXPECT_TRUE(platform::test::RenderToPng(d, folder + "/main_dialog_korean.png"));
        d.CloseProgram(0);
    });

    // The next start loads the saved language.
    ResetLinks();
    // Put back to English so that the second run can reach Korean only through the stored value.
    g_nLanguage = 0;
    onModal = {};
    CString strRun;
    RunMainDialog([&](CHelmoDlg& d) {
        strRun = Text(d, 1384);
        d.CloseProgram(0);
    });
    EXPECT_EQ(g_nLanguage, 1);
    EXPECT_EQ(strRun, g_strRun[1]);
    // The language is a global that outlives the test; later tests expect English texts and faces.
    g_nLanguage = 0;
}

TEST_F(MainScreenTest, ALanguageChangeReturnsToLevelZeroWithItsStripAndTheFactoryOpenerAsksForARestart)
{
    ASSERT_TRUE(helmo_test::StoreLevelCodes());
    std::string typed;
    // Captured by reference, so the same handler picks Korean in the first round and English in
    // the second.
    UINT nLanguageButton = IDC_LANGUAGE_KOREAN;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() == IDD_KEYPAD_PASSWORD_DLG) {
            screentest::TypeOnPasswordPad(dlg, typed);
            return true;
        }
        if (dlg.GetTemplateID() == IDD_LANGUAGE_SEL_DLG) {
            platform::test::Click(dlg, nLanguageButton);
            platform::test::Click(dlg, IDOK);
            return true;
        }
        return false;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        typed = helmo_test::kLevel3Code;
        platform::test::Click(d, IDC_EXIT_BUTTON, MK_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return d.m_nAccessLevel == 3 && platform::test::ActiveModal() == &d; }));
        platform::test::ClickTab(d, IDC_MAIN_TAB, 6);

        // From the control tab: the level-0 tabs at level 0, the control tab's index is not
        // among them, so the model tab and its page.
        RunLanguageSelection(d, LanguageOpener::ControlTab);
        EXPECT_EQ(d.m_ctrlTab.GetItemCount(), 6);
        EXPECT_EQ(d.m_ctrlTab.GetCurSel(), 0);
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabMainLogo);
        EXPECT_EQ(d.m_nAccessLevel, 0);
        // The page that was open before the change must be hidden as well, not only replaced as
        // the active one.
        EXPECT_FALSE(d.m_tabControl.IsWindowVisible());

        // From the factory settings tab: back to level 0 and a restart asked for.
        typed = helmo_test::kLevel1Code;
        platform::test::Click(d, IDC_EXIT_BUTTON, MK_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return d.m_nAccessLevel == 1 && platform::test::ActiveModal() == &d; }));
        boxTexts.clear();
        nLanguageButton = IDC_LANGUAGE_ENGLISH;
        RunLanguageSelection(d, LanguageOpener::FactorySettingsTab);
        EXPECT_EQ(boxTexts, std::vector<CString>{"Please re-run the program."});
        // Waited for, because the return to level 0 need not be complete when the selection
        // returns.
        EXPECT_TRUE(WaitFor([&] { return d.m_nAccessLevel == 0; }));
        EXPECT_EQ(g_nLanguage, 0);
        EXPECT_EQ(StoredLanguage(), 0u);
        d.CloseProgram(0);
    });
    g_nLanguage = 0;
}

TEST_F(MainScreenTest, APrintTabJobLocksTheLevelThreeTabsAndThePrintTabReleasesThem)
{
    constexpr UINT IDC_CONTROL_LANGUAGE = 1003;
    constexpr UINT IDC_TAKE_UP_CW_FRONT = 1008;
    // The two buttons are added before the main dialog runs, since its pages are built from the
    // templates.
    AddControl(IDD_CONTROL_TAB, PUSHBUTTON("Language", IDC_CONTROL_LANGUAGE, 10, 10, 60, 20));
    AddControl(IDD_TEST_TAB, PUSHBUTTON("Take-up CW Front", IDC_TAKE_UP_CW_FRONT, 10, 10, 60, 20));
    ASSERT_TRUE(helmo_test::StoreLevelCode(2));
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() != IDD_KEYPAD_PASSWORD_DLG)
            return false;
        screentest::TypeOnPasswordPad(dlg, helmo_test::kLevel3Code);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        platform::test::Click(d, IDC_EXIT_BUTTON, MK_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return d.m_nAccessLevel == 3 && platform::test::ActiveModal() == &d; }));
        CWnd* pLanguage = d.m_tabControl.GetDlgItem(IDC_CONTROL_LANGUAGE);
        CWnd* pTakeUp = d.m_tabTest.GetDlgItem(IDC_TAKE_UP_CW_FRONT);
        ASSERT_TRUE(pLanguage && pTakeUp);

        // A paused print-tab job lets the tabs switch; the pages then show their locks.
        d.m_tabPrint.m_bPrintRunning = 1;
        d.m_tabPrint.m_bPrintPaused = 1;
        platform::test::ClickTab(d, IDC_MAIN_TAB, 6);
        EXPECT_FALSE(pLanguage->IsWindowEnabled());
        platform::test::ClickTab(d, IDC_MAIN_TAB, 8);
        EXPECT_FALSE(pTakeUp->IsWindowEnabled());

        // The print tab releases them, the take-up buttons only without the winder.
        d.m_tabSetting.m_nWinderMode = 1;
        platform::test::ClickTab(d, IDC_MAIN_TAB, 7);
        // Opening the print tab releases the button although the job's flags are still set: the
        // lock follows the tab switch, not the flags alone.
        EXPECT_TRUE(pLanguage->IsWindowEnabled());
        EXPECT_FALSE(pTakeUp->IsWindowEnabled());
        d.m_tabSetting.m_nWinderMode = 0;
        d.m_tabPrint.m_bPrintRunning = d.m_tabPrint.m_bPrintPaused = 0;
        platform::test::ClickTab(d, IDC_MAIN_TAB, 8);
        // Tab 7 is already open from the step above. Going to the test tab and back makes the
        // print tab open again, which is when the take-up button is released.
        platform::test::ClickTab(d, IDC_MAIN_TAB, 7);
        EXPECT_TRUE(pTakeUp->IsWindowEnabled());

        // Without a print-tab job nothing is locked.
        platform::test::ClickTab(d, IDC_MAIN_TAB, 6);
        EXPECT_TRUE(pLanguage->IsWindowEnabled());
        d.CloseProgram(0);
    });
}

TEST_F(MainScreenTest, TheErrorDisplayBlinksTheAlarmLampsAndClearsTheWord)
{
    // Bit 5 has a lamp and bit 33 lies in the upper half of the 64-bit word, so a word cut to 32
    // bits would show in the payload check.
    constexpr ULONGLONG kAlarm = (1ULL << 5) | (1ULL << 33);
    bool bRedAtOpen = false;
    bool bYellowAtOpen = false;
    bool bGreyElsewhere = false;
    bool bDarkened = false;
    int nDisplays = 0;
    bool bMaskOnlyYellow = false;
    onModal = [&](CDialog& dlg) {
        if (dlg.GetTemplateID() != IDD_ERROR_DISP_DLG)
            return false;
        auto& e = static_cast<CErrorDispDlg&>(dlg);
        // The first display comes from the alarm and is closed with OK, which clears it; the
        // second comes from the Error button and is cancelled, so the mask must survive.
        if (++nDisplays == 2) {
            // The Error button without an alarm: the gathered bits only, in yellow.
            bMaskOnlyYellow
                = e.m_stcLamp[3].GetBitmap() == e.m_hBmpLampYellow && e.m_stcLamp[5].GetBitmap() == e.m_hBmpLampGrey;
            platform::test::Click(dlg, IDCANCEL);
            return true;
        }
        // Red marks an alarm that is present and yellow one that is only in the mask: bit 5 is in
        // the error word, bit 7 was put in the mask beforehand.
        bRedAtOpen = e.m_stcLamp[5].GetBitmap() == e.m_hBmpLampRed;
        bYellowAtOpen = e.m_stcLamp[7].GetBitmap() == e.m_hBmpLampYellow;
        bGreyElsewhere = e.m_stcLamp[0].GetBitmap() == e.m_hBmpLampGrey;
        // The lamp blinks between red and grey, so it is enough to catch it grey once while the
        // display is open.
        bDarkened = WaitFor([&] { return e.m_stcLamp[5].GetBitmap() == e.m_hBmpLampGrey; }, 1500);
        EXPECT_TRUE(platform::test::RenderToPng(dlg, platform::test::OutputFolder() + "/error_display.png"));
        platform::test::Click(dlg, IDOK);
        return true;
    };
    RunMainDialog([&](CHelmoDlg& d) {
        // A notice whose alarm has gone again shows nothing and lets the next one through.
        d.m_bErrorDlgOpen = 1;
        // SendMessage returns after the message has been handled, so the flag can be checked on
        // the next line.
        d.SendMessage(WM_ERROR_CHANGED);
        EXPECT_EQ(d.m_bErrorDlgOpen, 0);
        EXPECT_EQ(nDisplays, 0);

        d.m_dwErrorMask = 1u << 7; // gathered at an earlier opening
        SetStatus([&](SimStatusBlock& b) { b.errorWord = kAlarm; });
        // Needs both the write and the closed display: the flag alone is already 0 before the
        // alarm arrives.
        ASSERT_TRUE(WaitFor([&] { return Writes(REG_ERROR_CLEAR) == 1 && d.m_bErrorDlgOpen == 0; }, 5000));
        EXPECT_EQ(d.m_dwErrorMask, 0u);
        EXPECT_TRUE(WaitFor([&] { return d.m_ErrorWord == 0; }));
        EXPECT_TRUE(WaitFor([&] { return Picture(d, 1136) == d.StatusImage(210); })) << "the error lamp goes grey";

        d.m_dwErrorMask = 1u << 3;
        platform::test::Click(d, IDC_ERROR_BUTTON);
        EXPECT_EQ(nDisplays, 2);
        EXPECT_EQ(d.m_bErrorDlgOpen, 0);
        EXPECT_EQ(d.m_dwErrorMask, 1u << 3) << "only an Error Clear empties the mask";
        d.CloseProgram(0);
    });
    EXPECT_TRUE(bRedAtOpen);
    EXPECT_TRUE(bYellowAtOpen);
    EXPECT_TRUE(bGreyElsewhere);
    EXPECT_TRUE(bDarkened);
    EXPECT_TRUE(bMaskOnlyYellow);
    // Takes the first write of the register; if there was none, the empty vector fails the
    // comparison.
    const std::vector<BYTE> payload = sim.WithMachine([](CSimMachine& m) {
        for (const SimRequest& r : m.Requests())
            if (r.command == sim::kCmdWrite && r.address == REG_ERROR_CLEAR)
                return r.data;
        return std::vector<BYTE>{};
    });
    // The 64-bit word goes out lowest byte first: bit 5 is 0x20 in byte 0, and bit 33 is bit 1 of
    // byte 4, hence 0x02.
    EXPECT_EQ(payload, (std::vector<BYTE>{0x20, 0, 0, 0, 0x02, 0, 0, 0}))
        << "the word as copied, bits without lamps too";
}

} // namespace
