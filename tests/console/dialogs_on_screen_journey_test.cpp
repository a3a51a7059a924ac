// Every dialog that a button of the main dialog or of its pages opens lies on the 1280 x 1024
// screen with its way out shown, and the way out closes it. A dialog that would move the
// machine is left before it does, by its Cancel. Each also answers Escape, its close box and
// (where the dialog swallows it, or it is a box with only OK) Enter from the X screen as an
// operator expects: a box with only OK closes as with OK; a dialog closes as with its Cancel
// while that is enabled and stays while it is greyed; without a Cancel button, Escape closes
// only a dialog that does not swallow it, and the close box only one whose frame has one.

#include "console_journey.h"

#include "platform/dialog_template.h"
#include "platform/installation.h"
#include "platform/virtual_keys.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/message_dlg.h"
#include "screens/machine/control_tab.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace pt = platform::test;

namespace {

// How the operator leaves the dialog: a button of it (pressed once it is enabled), the title
// bar's close box, or nothing: a wait dialog without a button ends by itself when the machine
// has done its step.
constexpr UINT kCloseBox = 0;
constexpr UINT kEndsItself = ~0u;
constexpr UINT IDC_HOME_RETURN = 1281; // Home Return of the purge position, Home Check of the release

struct DialogButton {
    const char* pszName;
    int nLevel;
    int nTab; // the tab whose page holds the button; -1 for a button of the main dialog
    UINT nButton;
    UINT nWayOut;
    WPARAM mkFlags = 0; // the keys held with the click
};

// The longest machine step of the simulated controller that a wait dialog waits for.
constexpr DWORD kMachineStepMs = 20000;
// The machine's steps while the keys are tried, so that no wait dialog ends by itself first.
constexpr int kSlowActionMs = 5000;
constexpr int kActionMs = 30;
// How long a dialog that is to stay is watched, and how long one that is to close may take.
constexpr DWORD kStaysMs = 500;
constexpr DWORD kClosesMs = 2000;

enum class Way { Enter, Escape, CloseBox };

const char* NameOf(Way way)
{
    switch (way) {
    case Way::Enter: return "Enter";
    case Way::Escape: return "Escape";
    default: return "close box";
    }
}

// The answer a way asks of the dialog as it is when the key or the close box comes: the result
// it closes with (nCancel, what its Cancel button gives, where that is enabled), or -1 when it
// stays.
INT_PTR ExpectedAnswer(CDialog& dlg, Way way, INT_PTR nCancel = IDCANCEL)
{
    const UINT nTemplate = dlg.GetTemplateID();
    CWnd* ok = dlg.GetDlgItem(IDOK);
    CWnd* cancel = dlg.GetDlgItem(IDCANCEL);
    const bool bOkEnabled = ok && ok->IsWindowEnabled();
    const bool bCancelEnabled = cancel && cancel->IsWindowEnabled();
    // The layer's box with OK alone, and the console's notice, whose Cancel is greyed.
    const bool bOnlyOk = nTemplate == 0 ? ok && !cancel && !dlg.GetDlgItem(IDYES)
                                        : nTemplate == IDD_MESSAGE_DLG && bOkEnabled && !bCancelEnabled;
    if (bOnlyOk)
        return IDOK;
    if (way == Way::Enter)
        return -1; // tried only where the dialog swallows it
    if (cancel)
        return bCancelEnabled ? nCancel : -1;
    if (nTemplate == 0)
        return -1; // Yes and No: neither key nor close box answers for the operator
    if (way == Way::Escape) {
        const DialogTemplate* tpl = FindDialogTemplate(nTemplate);
        return tpl && tpl->swallowEnterEscape ? -1 : IDCANCEL;
    }
    return (dlg.GetStyle() & WS_SYSMENU) ? IDCANCEL : -1;
}

// Enter presses the default button of a dialog that does not swallow it, which may move the
// machine or end the program: it is tried only where it has nothing to do or only OK to press.
bool EnterIsTried(CDialog& dlg)
{
    const DialogTemplate* tpl = FindDialogTemplate(dlg.GetTemplateID());
    return (tpl && tpl->swallowEnterEscape) || ExpectedAnswer(dlg, Way::Enter) == IDOK;
}

std::string DescribeAnswer(INT_PTR nResult)
{
    switch (nResult) {
    case -1: return "stays";
    case IDOK: return "closes as OK";
    case IDCANCEL: return "closes as Cancel";
    default: return "closes with " + std::to_string(nResult);
    }
}

// The main dialog's own buttons, then the pages', level by level.
const DialogButton kDialogButtons[] = {
    {"Error", 0, -1, 1003, IDCANCEL},
    {"Belt Cleaning", 0, -1, 1006, kEndsItself},
    {"Roller Up/Down", 0, -1, 1004, kEndsItself},
    {"Head Cleaning", 0, -1, 1011, kEndsItself},
    {"Purge Position", 0, -1, 1013, IDC_HOME_RETURN},
    {"Head Gap", 0, -1, 1014, IDCANCEL},
    {"Carriage Release", 0, -1, 1026, IDC_HOME_RETURN},
    {"Belt Home", 0, -1, 1016, kEndsItself},
    {"Exit", 0, -1, IDC_EXIT_BUTTON, IDCANCEL},
    {"Keyboard (not installed)", 0, -1, 1618, IDOK},
    {"Ctrl + Exit: password", 0, -1, IDC_EXIT_BUTTON, IDCANCEL, MK_CONTROL},
    {"setting: Belt Speed", 0, 4, 1621, IDCANCEL},
    {"setting: Cleaning Interval", 0, 4, 1592, IDCANCEL},
    {"adjustment: Main Scan", 0, 5, 1676, IDCANCEL},
    {"adjustment: Right Margin", 0, 5, 1169, IDCANCEL},
    {"factory: Value", 1, 6, 1193, IDCANCEL},
    {"factory: Heater Control", 1, 6, 1011, IDCANCEL},
    {"factory: HEAD Control", 1, 6, 1789, IDCANCEL},
    {"factory: Voltage Adjustment", 1, 6, 1013, IDCANCEL},
    {"factory: Waveform", 1, 6, 1718, IDCANCEL},
    {"factory: Head Information", 1, 6, 1012, IDCANCEL},
    {"factory: Edit Value", 1, 6, 1016, IDCANCEL},
    {"factory: Print Frequency", 1, 6, 1014, IDCANCEL},
    {"test print: Value", 1, 7, 1715, IDCANCEL},
    {"equipment: Jet Test", 1, 8, 1285, IDCANCEL},
    {"equipment: Head Temperature", 1, 8, 1007, IDCANCEL},
    {"equipment: Ink Pump", 1, 8, 1018, IDOK},
    {"equipment: Cleaning Test", 1, 8, 1019, IDOK},
    {"equipment: I/O Status", 1, 8, 1020, IDOK},
    {"equipment: Manual Feed", 1, 8, 1010, IDCANCEL},
    {"control: Belt Cleaning", 3, 6, IDC_CONTROL_BELT_CLEANING, kEndsItself},
    {"control: Cleaning", 3, 6, IDC_CONTROL_CLEANING, kEndsItself},
    {"control: Roller", 3, 6, IDC_CONTROL_ROLLER, kEndsItself},
    {"control: Wiping", 3, 6, IDC_CONTROL_WIPING, kEndsItself},
    {"control: Manual Feed", 3, 6, IDC_CONTROL_MANUAL_FEED, IDCANCEL},
    {"control: Spiral", 3, 6, IDC_CONTROL_SPIRAL, kEndsItself},
    {"control: Clean Gap Set", 3, 6, IDC_CONTROL_CLEAN_GAP_SET, IDC_HOME_RETURN},
    {"control: Carriage Release", 3, 6, IDC_CONTROL_CARRIAGE_RELEASE, IDC_HOME_RETURN},
    {"control: Gap Set", 3, 6, IDC_CONTROL_GAP_SET, IDCANCEL},
    {"control: Belt Home", 3, 6, IDC_CONTROL_BELT_HOME, kEndsItself},
    {"control: System Set", 3, 6, IDC_CONTROL_SYSTEM_SET, IDCANCEL},
    {"control: Factory Set", 3, 6, IDC_CONTROL_FACTORY_SET, IDCANCEL},
    {"control: Calib. Table", 3, 6, IDC_CONTROL_CALIB_TABLE, IDCANCEL},
    {"control: Language", 3, 6, IDC_CONTROL_LANGUAGE, IDCANCEL},
    {"control: C-Speed", 3, 6, IDC_CONTROL_C_SPEED, IDCANCEL},
    {"control: Left Margin", 3, 6, IDC_CONTROL_LEFT_MARGIN, IDCANCEL},
    {"control: Head Information", 3, 6, IDC_CONTROL_HEAD_INFORMATION, kCloseBox},
    {"control: Exit", 3, 6, IDC_CONTROL_EXIT, IDCANCEL},
    {"test: Jet Test", 3, 8, 1285, IDCANCEL},
    {"test: Head Temperature", 3, 8, 1007, IDCANCEL},
    {"calibration: C-Speed", 3, 9, 1153, IDCANCEL},
    {"calibration: Calib. Table", 3, 9, 1068, IDCANCEL},
    {"calibration: Factory Set", 3, 9, 1136, IDCANCEL},
    {"calibration: Gap Set", 3, 9, 1071, IDCANCEL},
    {"calibration: Carriage Release", 3, 9, 1026, IDC_HOME_RETURN},
    {"calibration: Feed Comp. View", 3, 9, 1004, IDCANCEL},
    {"calibration: Speed", 3, 9, 1156, IDCANCEL},
};

} // namespace

class DialogsOnScreenJourney : public ConsoleJourney {
protected:
    void SetUp() override
    {
        ConsoleJourney::SetUp();
        // The Keyboard button names the program it cannot start.
        CInstallationSettings::Instance().SetString("OnScreenKeyboard", "/nonexistent/on-screen-keyboard");
    }

    // What one dialog answered, for the journey's record.
    struct Answers {
        UINT nTemplate = ~0u;
        std::string escape;
        std::string closeBox;
        std::string enter;
        std::string& Of(Way way) { return way == Way::Enter ? enter : way == Way::Escape ? escape : closeBox; }
        void Print(const char* pszName)
        {
            const auto shown = [](const std::string& a) { return a.empty() ? "not tried" : a.c_str(); };
            std::printf("[answers] %s | template %u | Escape: %s | close box: %s | Enter: %s\n", pszName, nTemplate,
                        shown(escape), shown(closeBox), shown(enter));
        }
    };

    static void PressWay(CDialog& dlg, Way way)
    {
        if (way == Way::CloseBox)
            CloseBox(dlg);
        else
            PressKeyOnScreen(dlg, way == Way::Enter ? VK_RETURN : VK_ESCAPE);
    }

    // The state of the dialog's Cancel button, for the record.
    static const char* CancelState(CDialog& dlg)
    {
        CWnd* cancel = dlg.GetDlgItem(IDCANCEL);
        return !cancel ? "no Cancel: " : cancel->IsWindowEnabled() ? "" : "Cancel greyed: ";
    }

    // Presses way on the dialog and checks its answer; true when the dialog closed.
    bool TryWay(CDialog& dlg, Way way, Answers& answers, const char* pszWhen = "")
    {
        SCOPED_TRACE(NameOf(way));
        const auto known = m_cancelAnswers.find(dlg.GetTemplateID());
        const INT_PTR nExpected = ExpectedAnswer(dlg, way, known == m_cancelAnswers.end() ? IDCANCEL : known->second);
        const std::string when = std::string(pszWhen) + (way == Way::Enter ? "" : CancelState(dlg));
        PressWay(dlg, way);
        const bool bClosed = WaitUntil([&] { return pt::EndRequested(dlg); }, nExpected == -1 ? kStaysMs : kClosesMs);
        const INT_PTR nResult = bClosed ? pt::EndResult(dlg) : -1;
        std::string& answer = answers.Of(way);
        answer += (answer.empty() ? "" : "; ") + when + DescribeAnswer(nResult);
        EXPECT_EQ(nResult, nExpected) << "template " << dlg.GetTemplateID() << " " << when << "answered "
                                      << DescribeAnswer(nResult) << ", not " << DescribeAnswer(nExpected);
        return bClosed;
    }

    // Opens the dialog of row b as often as it takes to try every way on it, the machine slowed
    // so that no wait dialog ends by itself meanwhile; a dialog that none of the ways closes is
    // left by its way out, with Escape where that is its Cancel.
    void TryEveryWay(CHelmoDlg& d, const DialogButton& b)
    {
        SCOPED_TRACE(b.pszName);
        Answers answers;
        std::vector<Way> ways = {Way::Enter, Way::Escape, Way::CloseBox};
        for (int nOpening = 0; !ways.empty() && nOpening < 3; ++nOpening) {
            bool bOpened = false;
            bool bLeft = false;
            AnswerNext([&](CDialog& dlg) {
                bOpened = true;
                answers.nTemplate = dlg.GetTemplateID();
                WaitShown(dlg);
                while (!ways.empty() && !bLeft) {
                    const Way way = ways.front();
                    ways.erase(ways.begin());
                    if (way == Way::Enter && !EnterIsTried(dlg)) {
                        answers.enter = "presses the default button (not tried)";
                        continue;
                    }
                    bLeft = TryWay(dlg, way, answers);
                }
                if (!bLeft)
                    bLeft = LeaveAfterTheWays(dlg, b, answers);
            });
            for (int i = 0; i < 4; ++i)
                AnswerNext([](CDialog& box) { pt::Click(box, IDOK); });
            sim.WithMachine([](CSimMachine& m) { m.Timings().actionDelayMs = kSlowActionMs; });
            CWnd& parent = b.nTab < 0 ? static_cast<CWnd&>(d) : *d.m_pActiveTab;
            const bool bPressed = PressIn(parent, b.nButton, b.mkFlags);
            EXPECT_TRUE(bPressed && WaitUntil([&] { return bOpened && pt::ActiveModal() == &d; }, 2 * kMachineStepMs))
                << "opening " << nOpening + 1 << " did not open and close";
            sim.WithMachine([](CSimMachine& m) { m.Timings().actionDelayMs = kActionMs; });
            pt::ClearModalAnswers();
            pt::TakeOpenedModals();
            if (!bPressed || !bOpened)
                break;
        }
        answers.Print(b.pszName);
    }

    // The notice that a wrong access code brings up, a box with only OK: one opening per way.
    void TryEveryWayOnTheWrongCodeNotice(CHelmoDlg& d)
    {
        SCOPED_TRACE("the wrong code's notice");
        Answers answers;
        for (const Way way : {Way::Enter, Way::Escape, Way::CloseBox}) {
            bool bAnswered = false;
            AnswerNext([this](CDialog& pad) {
                WaitShown(pad);
                PressIn(pad, IDC_KEYPAD_DIGIT0);
                PressIn(pad, IDOK);
            });
            AnswerNext([&](CDialog& notice) {
                answers.nTemplate = notice.GetTemplateID();
                EXPECT_TRUE(ExpectOnScreen(notice, IDOK));
                if (!TryWay(notice, way, answers))
                    notice.EndDialog(IDOK);
                bAnswered = true;
            });
            ASSERT_TRUE(PressIn(d, IDC_EXIT_BUTTON, MK_CONTROL));
            EXPECT_TRUE(WaitUntil([&] { return bAnswered && pt::ActiveModal() == &d; }));
            EXPECT_EQ(d.m_nAccessLevel, 0);
            pt::ClearModalAnswers();
        }
        answers.Print("Ctrl + Exit, a wrong code: its notice");
    }

    // A dialog that Enter, Escape and the close box left open: with the machine at its pace
    // again, its Cancel once enabled is pressed with Escape; a dialog without one is left by
    // its way out or ends by itself.
    bool LeaveAfterTheWays(CDialog& dlg, const DialogButton& b, Answers& answers)
    {
        sim.WithMachine([](CSimMachine& m) { m.Timings().actionDelayMs = kActionMs; });
        if (CWnd* cancel = dlg.GetDlgItem(IDCANCEL)) {
            if (WaitUntil([&] { return cancel->IsWindowEnabled() != FALSE || pt::EndRequested(dlg); }, kMachineStepMs)
                && !pt::EndRequested(dlg))
                return TryWay(dlg, Way::Escape, answers, "once Cancel is enabled, ");
        } else if (b.nWayOut != kEndsItself && b.nWayOut != kCloseBox) {
            CWnd* wayOut = dlg.GetDlgItem(static_cast<int>(b.nWayOut));
            if (wayOut && WaitUntil([&] { return wayOut->IsWindowEnabled() != FALSE; }, kMachineStepMs))
                PressIn(dlg, b.nWayOut);
        }
        if (WaitUntil([&] { return pt::EndRequested(dlg); }, kMachineStepMs))
            return true;
        ADD_FAILURE() << "template " << dlg.GetTemplateID() << " could not be left";
        dlg.EndDialog(IDCANCEL);
        return false;
    }

    // Opens the dialog of row b, checks it on the screen and leaves it by its way out; the
    // boxes that may follow the way out are confirmed.
    void OpenAndLeave(CHelmoDlg& d, const DialogButton& b)
    {
        SCOPED_TRACE(b.pszName);
        UINT nOpened = ~0u;
        bool bLeft = false;
        AnswerNext([&](CDialog& dlg) {
            nOpened = dlg.GetTemplateID();
            if (b.nWayOut == kEndsItself) {
                EXPECT_TRUE(WaitShown(dlg) && IsOnScreen(FrameOnScreen(dlg)))
                    << "template " << nOpened << " lies at " << FrameOnScreen(dlg).x() << "," << FrameOnScreen(dlg).y()
                    << ", not on the screen";
                bLeft = WaitUntil([&] { return pt::EndRequested(dlg); }, kMachineStepMs);
            } else {
                EXPECT_TRUE(ExpectOnScreen(dlg, b.nWayOut)) << "template " << nOpened;
                if (b.nWayOut == kCloseBox) {
                    CloseBox(dlg);
                } else if (dlg.GetDlgItem(static_cast<int>(b.nWayOut))) {
                    // A wait dialog's way out comes on once the machine is there.
                    WaitUntil([&] { return dlg.GetDlgItem(static_cast<int>(b.nWayOut))->IsWindowEnabled() != FALSE; },
                              kMachineStepMs);
                    PressIn(dlg, b.nWayOut);
                }
                // Home Return and Home Check end the dialog once the carriage is home.
                bLeft = WaitUntil([&] { return pt::EndRequested(dlg); }, kMachineStepMs);
                if (bLeft && b.nWayOut == IDCANCEL)
                    m_cancelAnswers[nOpened] = pt::EndResult(dlg);
            }
            if (!bLeft)
                dlg.EndDialog(IDCANCEL);
        });
        for (int i = 0; i < 4; ++i)
            AnswerNext([](CDialog& box) { pt::Click(box, IDOK); });
        CWnd& parent = b.nTab < 0 ? static_cast<CWnd&>(d) : *d.m_pActiveTab;
        ASSERT_TRUE(PressIn(parent, b.nButton, b.mkFlags));
        EXPECT_TRUE(WaitUntil([&] { return nOpened != ~0u && pt::ActiveModal() == &d; })) << "no dialog opened";
        EXPECT_TRUE(bLeft) << "its way out did not close template " << nOpened;
        pt::ClearModalAnswers();
        pt::TakeOpenedModals();
    }

    // What each dialog's Cancel button gave when its way out was pressed, by template.
    std::map<UINT, INT_PTR> m_cancelAnswers;
};

TEST_P(DialogsOnScreenJourney, EveryDialogOfAButtonLiesOnTheScreenAndItsWayOutClosesIt)
{
    Run([&](CHelmoDlg& d) {
        for (const DialogButton& b : kDialogButtons) {
            ASSERT_TRUE(ReachPage(b.nLevel, b.nTab));
            OpenAndLeave(d, b);
            TryEveryWay(d, b);
        }
        ASSERT_TRUE(LeaveLevel());
        TryEveryWayOnTheWrongCodeNotice(d);
    });
}

CONSOLE_JOURNEYS(DialogsOnScreenJourney);
