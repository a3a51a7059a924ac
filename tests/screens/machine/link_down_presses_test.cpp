// Every press that needs the controller, made after the command link was lost: it gives the
// disconnect message, opens nothing, writes nothing to the controller and stores nothing. The
// pages' buttons, the buttons of the test and setup dialogs opened while the link was up, and the
// hold-to-run presses with their release.

#include "link_sim_fixture.h"

#include "link/async_gui_socket.h"
#include "platform/test_seam.h"
#include "screens/calibration/calib_factory_tab.h"
#include "screens/calibration/calibration_tab.h"
#include "screens/head/head_gap_0_ref_dlg.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/head_waveform_dlg.h"
#include "screens/head/image_shift_dlg.h"
#include "screens/head/jet_test_dlg.h"
#include "screens/machine/belt_test_dlg.h"
#include "screens/machine/cleaning_test_dlg.h"
#include "screens/machine/control_tab.h"
#include "screens/machine/manual_feed_dlg.h"
#include "screens/machine/shutter_test_dlg.h"
#include "screens/settings/factory_setup_dlg.h"
#include "screens/settings/setting_tab.h"
#include "screens/settings/ship_tab.h"
#include "screens/settings/system_setup_dlg.h"
#include "screens/support/page_test.h"
#include "screens/support/test_screen_host.h"
#include "screens/test_pages/equipment_test_tab.h"
#include "screens/test_pages/test_tab.h"
#include "text/texts.h"

#include <cstring>
#include <functional>
#include <type_traits>

namespace {

namespace pt = platform::test;
using linktest::RunFor;
using linktest::RunUntil;

// Declared ahead because PressCase holds a pointer to a function taking the fixture, while the
// fixture in turn needs PressCase complete as its parameter type.
class LinkDownPressTest;
using Act = std::function<void(CWnd&)>;

// One row of the table: how to reach the screen, which control to wait for and how to press it.
// Both steps are plain function pointers, so the helpers they point to must be free functions,
// static members or instances of such templates.
struct PressCase {
    const char* name;
    // Opens the screen with the link up and acts on it.
    void (*pfnOn)(LinkDownPressTest&, const Act&);
    UINT nID;                          // the control pressed, ready before the link goes; 0: none
    void (*pfnPress)(CWnd&, UINT nID); // the operator's press (and release)
};

// GoogleTest finds this by its name and prints the row as its name instead of as raw bytes.
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

// A stored value that a press must leave alone, compared byte for byte.
template <class Values>
std::vector<unsigned char> Bytes(const Values& values)
{
    // Reading an object as bytes is only meaningful for trivially copyable types. A string or
    // vector member would be compared by its internals and not by its contents, so such a type is
    // refused when compiling.
    static_assert(std::is_trivially_copyable_v<Values>);
    const auto* p = reinterpret_cast<const unsigned char*>(&values);
    // Copies the whole object, padding included. That does no harm here, because the two copies
    // compared are taken from the same object before and after the press.
    return {p, p + sizeof values};
}

// Joins the page fixture to the table of presses. A test has the link up from the constructor on,
// opens its screen through the row's pfnOn, and only then takes the link down in
// PressWithTheLinkDown, so that opening the screen works normally and just the press meets the
// lost link.
class LinkDownPressTest : public screentest::PageTest<linktest::LinkSimTest>,
                          public ::testing::WithParamInterface<PressCase> {
public:
    LinkDownPressTest()
    {
        // Answers and unanswered dialogs left by an earlier test are dropped first, so that the
        // check in the destructor counts only what this test opened.
        pt::ClearModalAnswers();
        pt::TakeUnansweredModals();
        ConnectLink();
    }
    // A dialog that came up without a prepared answer fails the test here, even if it appeared
    // after the checks in PressWithTheLinkDown.
    ~LinkDownPressTest() override { EXPECT_TRUE(pt::TakeUnansweredModals().empty()); }

    // The page class and its dialog id are template arguments, so each instance has the plain
    // signature that pfnOn can hold.
    template <class Page, UINT nIDD>
    static void OnPage(LinkDownPressTest& f, const Act& act)
    {
        act(f.OpenPage<Page>(nIDD));
    }

    // The dialog is opened while the link is up and left without its own close steps.
    template <class Dialog>
    static void InDialog(LinkDownPressTest&, const Act& act)
    {
        // The press runs inside the modal loop, from the callback. EndDialog is then called
        // directly, because the dialog's own OK or Cancel could start more steps with the link
        // down and would blur what the press itself did.
        Dialog dlg;
        pt::OnNextModal([&](CDialog& d) {
            act(d);
            d.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    }

    // The link is lost as the console loses it (the socket stays open), and then the press.
    void PressWithTheLinkDown(CWnd& screen, const PressCase& c)
    {
        // Enabling a control may itself take an exchange with the controller, so the wait has to
        // come before the link goes. Rows with id 0 have no control to wait for.
        if (c.nID != 0) {
            ASSERT_TRUE(RunUntil([&] { return screen.GetDlgItem(static_cast<int>(c.nID))->IsWindowEnabled(); }))
                << "the control is ready before the link goes";
        }
        // Only the flag is cleared. Since the socket still works, a command sent without looking
        // at the flag would reach the simulated controller and show up in its log, which is what
        // the request count below relies on.
        g_guiSocket.m_bConnected = 0;
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        // Messages from opening the screen must not count towards the press.
        boxes.texts.clear();
        // Taking the list also empties it. A dialog opened by InDialog is itself on that list and
        // would otherwise be mistaken for one opened by the press.
        pt::TakeOpenedModals();
        // Both the number of saves and the values are kept: a save of unchanged values shows only
        // in the count, and a change that was not saved shows only in the bytes.
        const int nSaves = screens.nSaves;
        const auto setting = Bytes(screens.setting);
        const auto calibration = Bytes(screens.calibration);
        const auto control = Bytes(screens.control);
        const auto print = Bytes(screens.print);

        c.pfnPress(screen, c.nID);

        // The list must hold exactly this one text, in language 0. A press that reports the lost
        // link twice, for instance once on press and once on release, fails as well.
        EXPECT_EQ(boxes.texts, std::vector<CString>{g_strGuiCommunicationHasBeenDisconnected[0]});
        EXPECT_EQ(pt::TakeOpenedModals(), std::vector<UINT>{});
        EXPECT_EQ(Machine([](CSimMachine& m) { return m.Requests().size(); }), 0u) << "nothing reaches the controller";
        EXPECT_EQ(screens.nSaves, nSaves);
        EXPECT_EQ(Bytes(screens.setting), setting);
        EXPECT_EQ(Bytes(screens.calibration), calibration);
        EXPECT_EQ(Bytes(screens.control), control);
        EXPECT_EQ(Bytes(screens.print), print);
    }

    // Holds the stored values that are compared around the press and counts the saves.
    screentest::CTestScreenHost screens;
};

// Gives the click the signature that the table's pfnPress expects.
void Click(CWnd& screen, UINT nID)
{
    pt::Click(screen, nID);
}

// Held and let go as soon as the press has answered.
void Hold(CWnd& screen, UINT nID)
{
    // Events run for 50 ms after the press and again after the release, so that steps started by a
    // timer or a posted message happen before the checks. Both halves together may give only one
    // message.
    pt::MouseDown(screen, nID);
    RunFor(50);
    pt::MouseUp(screen, nID);
    RunFor(50);
}

// OK of a screen that turns it on after a step of its own, here on at once.
void OkOnceOn(CWnd& screen, UINT)
{
    // The button is enabled by hand because the step that normally does it is not played here. The
    // id is ignored, so these rows pass 0 and skip the wait for a ready control.
    screen.GetDlgItem(IDOK)->EnableWindow(TRUE);
    pt::Click(screen, IDOK);
}

// The two message numbers are template arguments because pfnPress has room for one id only.
// SendMessage returns after the handler has run, so both start and stop are finished when the
// checks begin.
template <UINT nStart, UINT nStop>
void HoldMessage(CWnd& screen, UINT)
{
    screen.SendMessage(nStart, 0, 0);
    screen.SendMessage(nStop, 0, 0);
}

TEST_P(LinkDownPressTest, SaysTheLinkIsDownAndChangesNothing)
{
    const PressCase& c = GetParam();
    // pfnOn opens the screen and hands it back to this function while it is still open, so the
    // press and all its checks run before the screen is closed.
    c.pfnOn(*this, [&](CWnd& screen) { PressWithTheLinkDown(screen, c); });
}

using F = LinkDownPressTest;
// Shorthands for the pages, which appear in several rows; the dialogs are written out in the
// table.
constexpr auto kEquipment = &F::OnPage<CEquipmentTestTab, IDD_EQUIPMENT_TEST_TAB>;
constexpr auto kTests = &F::OnPage<CTestTab, IDD_TEST_TAB>;
constexpr auto kSetting = &F::OnPage<CSettingTab, IDD_SETTING_TAB>;
constexpr auto kShip = &F::OnPage<CShipTab, IDD_SHIP_TAB>;
constexpr auto kCalibration = &F::OnPage<CCalibrationTab, IDD_CALIBRATION_TAB>;
constexpr auto kCalibFactory = &F::OnPage<CCalibFactoryTab, IDD_CALIB_FACTORY_TAB>;
constexpr auto kControl = &F::OnPage<CControlTab, IDD_CONTROL_TAB>;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Presses, LinkDownPressTest, ::testing::Values(
    PressCase{"EquipmentHeadUpDown", kEquipment, 1291, Click},
    PressCase{"EquipmentJetTest", kEquipment, 1285, Click},
    PressCase{"EquipmentHeadTemperature", kEquipment, 1007, Click},
    PressCase{"EquipmentInkPump", kEquipment, 1018, Click},
    PressCase{"EquipmentCleaningTest", kEquipment, 1019, Click},
    PressCase{"EquipmentIoStatus", kEquipment, 1020, Click},
    PressCase{"EquipmentSdramTest", kEquipment, 1818, Click},
    PressCase{"EquipmentDataTest", kEquipment, 1819, Click},
    PressCase{"EquipmentManualFeed", kEquipment, 1010, Click},
    PressCase{"EquipmentLampRed", kEquipment, 1013, Click},
    PressCase{"EquipmentBuzzer", kEquipment, 1017, Click},
    PressCase{"TestPageJetTest", kTests, 1285, Click},
    PressCase{"TestPageShutterTest", kTests, 1005, Click},
    PressCase{"TestPageHeadTemperature", kTests, 1007, Click},
    PressCase{"TestPageBeltTest", kTests, 1006, Click},
    PressCase{"TestPageTakeUpHeld", kTests, 1008, Hold},
    PressCase{"SettingBeltTest", kSetting, 1286, Click},
    PressCase{"SettingHeadUpDown", kSetting, 1291, Click},
    PressCase{"SettingApply", kSetting, 1654, Click},
    PressCase{"ShipHeadBeltReference", kShip, 1691, Click},
    PressCase{"ShipBeltLength", kShip, 1199, Click},
    PressCase{"ShipResetTotalPrinted", kShip, 1215, Click},
    PressCase{"ShipWaveform", kShip, 1718, Click},
    PressCase{"ShipHeadInformation", kShip, 1012, Click},
    PressCase{"ShipCleaningGapCheck", kShip, 1735, Click},
    PressCase{"ShipApply", kShip, 1700, Click},
    PressCase{"CalibrationGapSet", kCalibration, IDC_CALIB_GAP_SET, Click},
    PressCase{"CalibrationCarriageRelease", kCalibration, IDC_CALIB_CARRIAGE_RELEASE, Click},
    PressCase{"CalibrationHeadUpDown", kCalibration, IDC_CALIB_HEAD_UP_DOWN, Click},
    PressCase{"CalibrationSetFrequency", kCalibration, IDC_CALIB_SET_FREQUENCY, Click},
    PressCase{"CalibrationSetMotion", kCalibration, IDC_CALIB_SET_MOTION, Click},
    PressCase{"CalibrationMotionDefault", kCalibration, IDC_CALIB_MOTION_DEFAULT, Click},
    PressCase{"CalibrationJogHeld", kCalibration, 0, HoldMessage<WM_CALIB_JOG_FORWARD, WM_CALIB_JOG_FORWARD_STOP>},
    PressCase{"CalibFactoryDiDoTest", kCalibFactory, IDC_FACTORY_DIDO_TEST, Click},
    PressCase{"ControlHeadInformation", kControl, IDC_CONTROL_HEAD_INFORMATION, Click},
    PressCase{"ControlJogHeld", kControl, 0, HoldMessage<WM_CONTROL_JOG_FORWARD_START, WM_CONTROL_JOG_FORWARD_STOP>},
    PressCase{"CleaningTestCleanerFront", &F::InDialog<CCleaningTestDlg>, 1793, Click},
    PressCase{"CleaningTestCleanerRear", &F::InDialog<CCleaningTestDlg>, 1794, Click},
    PressCase{"CleaningTestSolenoidOn", &F::InDialog<CCleaningTestDlg>, 1005, Click},
    PressCase{"CleaningTestSolenoidOff", &F::InDialog<CCleaningTestDlg>, 1006, Click},
    PressCase{"CleaningTestPurgePosition", &F::InDialog<CCleaningTestDlg>, 1013, Click},
    PressCase{"JetTestAllHeads", &F::InDialog<CJetTestDlg>, 1012, Click},
    PressCase{"ShutterTestLeft", &F::InDialog<CShutterTestDlg>, 1284, Click},
    PressCase{"ShutterTestRight", &F::InDialog<CShutterTestDlg>, 1285, Click},
    PressCase{"ImageShiftSet", &F::InDialog<CImageShiftDlg>, 1003, Click},
    PressCase{"WaveformRead", &F::InDialog<CHeadWaveformDlg>, IDC_WAVEFORM_READ, Click},
    PressCase{"WaveformWrite", &F::InDialog<CHeadWaveformDlg>, IDC_WAVEFORM_WRITE, Click},
    PressCase{"BeltTestRun", &F::InDialog<CBeltTestDlg>, 1286, Click},
    PressCase{"ManualFeedMove", &F::InDialog<CManualFeedDlg>, IDC_MANUAL_FEED_MOVE, Click},
    PressCase{"HeadGapSetOk", &F::InDialog<CHeadGapSetDlg>, 0, OkOnceOn},
    PressCase{"HeadGapZeroReferenceOk", &F::InDialog<CHeadGap0RefDlg>, 0, OkOnceOn},
    PressCase{"SystemSetupOk", &F::InDialog<CSystemSetupDlg>, IDOK, Click},
    PressCase{"FactorySetupOk", &F::InDialog<CFactorySetupDlg>, IDOK, Click}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
