#pragma once
// Whole-console journeys: the real main dialog on a 1280 x 1024 X screen with make run's
// window manager (run_on_screen.sh starts both), against the simulated controller in-process,
// driven as an operator drives it: the tab strip, the access levels through the password key
// pad, the buttons of the page shown, and answers to the boxes and dialogs that open.
//
// Adding a journey: a TEST_P of a fixture derived from ConsoleJourney in a *_journey_test.cpp
// of this folder (listed in CMakeLists.txt), instantiated once with CONSOLE_JOURNEYS, whose
// body calls Run with the journey:
//
//   class SettingJourney : public ConsoleJourney {};
//   TEST_P(SettingJourney, SettingSaveWritesTheFile)
//   {
//       Run([&](CHelmoDlg& d) {
//           ChooseTab(4);
//           AnswerNext(IDOK);               // queued before the click that opens the box
//           ASSERT_TRUE(Press(1652));       // a control of the page shown
//           ...
//       });
//   }
//   CONSOLE_JOURNEYS(SettingJourney);
//
// Every journey runs once in English and once in Korean (GetParam() is the language slot) and
// writes a screenshot of the whole screen at its end (screens/<test>_<lang>.png in this
// folder of the build tree); Screenshot("step") adds one on the way. A modal dialog that
// opens without a queued answer ends at once and fails the journey. Each journey is its own
// CTest entry, so a journey starts with a fresh process, DriveD, registry and installation.

#include "app/access_code_keys.h"
#include "app/helmo_dlg.h"
#include "platform/access_code.h"
#include "platform/installation.h"
#include "platform/registry.h"
#include "platform/test_seam.h"
#include "platform/win_app.h"
#include "sim_controller.h"
#include "support/level_codes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QRect>

class QWidget;

#include <functional>
#include <string>
#include <vector>

// The screen of the panel.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

class ConsoleJourney : public ::testing::TestWithParam<int> {
public:
    // The codes of levels 1, 2 and 3 (and the second level-3 code) stored before each start.
    static constexpr const auto& kLevelCodes = helmo_test::kLevelCodes;

protected:
    void SetUp() override;
    void TearDown() override;

    // How the console ends after the journey: closed as on Exit, or by a quit signal that it
    // answers by itself, its dialogs on the way out answered as the journey queued.
    enum class Ending { Exit, QuitSignal };
    // Starts the console and runs the journey once its link to the controller runs; then
    // writes the end screenshot and ends the console.
    void Run(const std::function<void(CHelmoDlg&)>& journey, Ending ending = Ending::Exit);
    CHelmoDlg& Dlg() { return *m_pDlg; }

    // The operator's hands. Each returns false (and records why) when the operator could not
    // do it: a tab or control that is not shown, not enabled or not on the screen.
    // Clicks tab nIndex of the main strip, with its scroll buttons first when it is out of view.
    bool ChooseTab(int nIndex);
    // Ctrl+click on Exit and the level's code on the password key pad; true once at nLevel.
    bool EnterLevel(int nLevel);
    // Ctrl+click on Exit at a raised level: back to level 0.
    bool LeaveLevel();
    // Level nLevel, by way of level 0 when another level is raised, and then tab nIndex unless
    // it is -1 (the main dialog's own buttons); the steps a table of buttons walks.
    bool ReachPage(int nLevel, int nIndex);
    // Clicks control nID of the page shown.
    bool Press(UINT nID, WPARAM mkFlags = 0);
    // Clicks control nID of wnd (the main dialog, a dialog that is open, a sub-page).
    bool PressIn(CWnd& wnd, UINT nID, WPARAM mkFlags = 0);

    // The title bar's close box: the window manager's close request to the window.
    static void CloseBox(CWnd& wnd);
    // A key pressed and released on the X screen in wnd's window, as from the keyboard: Escape,
    // Enter, Space, the arrows, Home, End, Page Up, Page Down (VK_ codes), a letter ('A' to
    // 'Z', typed lower-case) or a digit; the key goes to the window's focus.
    static bool PressKeyOnScreen(CWnd& wnd, UINT vk);
    // A left click at the centre of control nID of parent (0: of parent itself) through the X
    // screen, given to the window that lies at that point of the screen, as a click from the
    // mouse is; false when the control is not shown on the screen.
    static bool ClickOnScreen(CWnd& parent, UINT nID);

    // Answers for the next modal dialogs, first queued first used, queued before the action
    // that opens them: a button to click, or an action that runs inside the dialog's loop.
    static void AnswerNext(UINT nIDButton);
    static void AnswerNext(std::function<void(CDialog&)> action);
    // Lets the next modal dialog run its course (a wait dialog that ends by itself).
    static void LetNextRun();

    // Runs the event loop until pred holds; false when it did not within dwMs.
    static bool WaitUntil(const std::function<bool()>& pred, DWORD dwMs = 5000);
    // Waits until the window is on the screen with its frame placed by the window manager.
    static bool WaitShown(CWnd& wnd, DWORD dwMs = 5000);

    // What the operator sees.
    // The window with the window manager's frame, in screen pixels.
    static QRect FrameOnScreen(CWnd& wnd);
    // The control (or window) in screen pixels; empty when it is not shown.
    static QRect ShownRect(CWnd& parent, UINT nID);
    static bool ShownOnScreen(CWnd& parent, UINT nID);
    static bool IsOnScreen(const QRect& r) { return QRect(0, 0, kScreenWidth, kScreenHeight).contains(r); }
    // The window whole on the screen with the window manager's frame and its way out shown on
    // the screen: control nIDWayOut, or with 0 the title bar with the close box; records why
    // not. Waits for the window manager first.
    static bool ExpectOnScreen(CWnd& wnd, UINT nIDWayOut);
    // The widget of control nID of parent (0: of parent itself), for what the screen shows.
    static QWidget* Widget(CWnd& parent, UINT nID);
    // The pages of the main dialog that are shown now.
    std::vector<CWnd*> ShownPages();

    // The whole screen as <test>[_name]_<lang>.png in the screens folder.
    void Screenshot(const std::string& name = "");
    // "en" or "ko".
    std::string Lang() const { return GetParam() == 1 ? "ko" : "en"; }

    static void StoreDword(const char* pszName, int nValue);

    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    CHelmoDlg* m_pDlg = nullptr;
};

// Runs every journey of Fixture (ConsoleJourney or a class derived from it) in English and in
// Korean; once per fixture, after its journeys.
#define CONSOLE_JOURNEYS(Fixture)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        Journeys, Fixture, ::testing::Values(0, 1),                                                                    \
        [](const ::testing::TestParamInfo<int>& info) { return std::string(info.param == 1 ? "ko" : "en"); })
