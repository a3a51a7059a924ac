// Every dialog that a button of the main dialog or of its pages opens lies on the 1280 x 1024
// screen with its way out shown, and the way out closes it. A dialog that would move the
// machine is left before it does, by its Cancel.

#include "console_journey.h"

#include "screens/machine/control_tab.h"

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
};

// The longest machine step of the simulated controller that a wait dialog waits for.
constexpr DWORD kMachineStepMs = 20000;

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
            }
            if (!bLeft)
                dlg.EndDialog(IDCANCEL);
        });
        for (int i = 0; i < 4; ++i)
            AnswerNext([](CDialog& box) { pt::Click(box, IDOK); });
        CWnd& parent = b.nTab < 0 ? static_cast<CWnd&>(d) : *d.m_pActiveTab;
        ASSERT_TRUE(PressIn(parent, b.nButton));
        EXPECT_TRUE(WaitUntil([&] { return nOpened != ~0u && pt::ActiveModal() == &d; })) << "no dialog opened";
        EXPECT_TRUE(bLeft) << "its way out did not close template " << nOpened;
        pt::ClearModalAnswers();
        pt::TakeOpenedModals();
    }
};

TEST_P(DialogsOnScreenJourney, EveryDialogOfAButtonLiesOnTheScreenAndItsWayOutClosesIt)
{
    Run([&](CHelmoDlg& d) {
        int nLevel = 0;
        int nTab = 0;
        for (const DialogButton& b : kDialogButtons) {
            if (b.nLevel != nLevel) {
                if (nLevel != 0) {
                    ASSERT_TRUE(LeaveLevel());
                }
                if (b.nLevel != 0) {
                    ASSERT_TRUE(EnterLevel(b.nLevel));
                }
                nLevel = b.nLevel;
                nTab = 0;
            }
            if (b.nTab >= 0 && b.nTab != nTab) {
                ASSERT_TRUE(ChooseTab(b.nTab));
                nTab = b.nTab;
            }
            OpenAndLeave(d, b);
        }
    });
}

CONSOLE_JOURNEYS(DialogsOnScreenJourney);
