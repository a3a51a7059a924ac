// The machine action, carriage and move wait dialogs against the simulated controller: the
// register trace of each, the done and sensor-fault endings, and their own buttons.

#include "screens/support/link_dialog_test.h"

#include "frame.h"
#include "link/register_map.h"
#include "platform/test_seam.h"
#include "screens/machine/belt_home_wait_dlg.h"
#include "screens/machine/belt_length_calc_wait_dlg.h"
#include "screens/machine/car_move_wait_dlg.h"
#include "screens/machine/carriage_rel_dlg.h"
#include "screens/machine/clean_gap_set_wait_dlg.h"
#include "screens/machine/media_thickness_read_wait_dlg.h"
#include "screens/machine/roller_wait_dlg.h"
#include "screens/machine/spiral_wait_dlg.h"
#include "screens/machine/washing_wait_dlg.h"
#include "screens/machine/wiping_wait_dlg.h"
#include "text/texts.h"

#include <QTimer>

#include <memory>
#include <utility>

namespace {

using linktest::RunUntil;

using linktest::Request;

// Runs one wait dialog at a time with the link up and looks at the simulator's request log
// afterwards. Trace gives the order of the steps with repeated polls shown as one entry, while
// Reads and Writes count single requests, so tests that care about polling use both.
class MachineActionWaitTest : public screentest::LinkDialogTest {
protected:
    MachineActionWaitTest() { ConnectLink(); }
    // Registers the callback and then blocks in DoModal until the dialog ends. With no function
    // given, the callback does nothing and the dialog runs to its own end.
    INT_PTR Run(CDialog& dlg, std::function<void(CDialog&)> fn = {})
    {
        platform::test::OnNextModal([fn = std::move(fn)](CDialog& d) {
            if (fn)
                fn(d);
        });
        return dlg.DoModal();
    }
    // Gives the bytes of the first write to the address, or an empty vector if there was none, so
    // a missing write fails the comparison instead of ending the program.
    std::vector<BYTE> WrittenData(WORD address)
    {
        return Machine([address](CSimMachine& m) {
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == address)
                    return r.data;
            return std::vector<BYTE>{};
        });
    }
    int Writes(WORD address) { return Requests(sim::kCmdWrite, address); }
    int Reads(WORD address) { return Requests(sim::kCmdRead, address); }
};

constexpr BYTE W = sim::kCmdWrite;
constexpr BYTE R = sim::kCmdRead;

// One action that ends by its done register. The tests expect that register four above the start
// register, so wStart is enough to describe both.
struct ActionCase {
    const char* name;
    // Builds a new dialog for each test, since the table outlives the single test.
    std::function<std::unique_ptr<CDialog>()> make;
    WORD wStart;
    const char* const* pszSensorFault; // the message of done value 2
};

void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Wraps the construction so that dialogs of different classes fit into one table as CDialog
// pointers.
template <class Dlg>
std::function<std::unique_ptr<CDialog>()> Make()
{
    return [] { return std::make_unique<Dlg>(); };
}

const ActionCase kActionCases[] = {
    {"Washing", Make<CWashingWaitDlg>(), REG_WASHING_START, g_strErrorWashingSensor},
    {"Roller", Make<CRollerWaitDlg>(), REG_ROLLER_START, g_strErrorRollerSensor},
    {"Spiral", Make<CSpiralWaitDlg>(), REG_SPIRAL_START, g_strErrorSpiralSensor},
    {"BeltHome", Make<CBeltHomeWaitDlg>(), REG_BELT_HOME_START, g_strErrorBeltHomeSensor},
};

class ActionEndingTest : public MachineActionWaitTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionEndingTest, WritesTheStartPollsTheDoneRegisterAndEndsWithOk)
{
    const ActionCase& c = GetParam();
    // The delay keeps the action unfinished at the first poll, so that the dialog has to read the
    // done register again.
    Machine([&](CSimMachine& m) { m.SetActionDelay(c.wStart, 250); });
    auto dlg = c.make();
    EXPECT_EQ(Run(*dlg), IDOK);
    // The repeated polls appear here as a single entry; the line below proves that there were at
    // least two.
    EXPECT_EQ(Trace(), (std::vector<Request>{{W, c.wStart}, {R, WORD(c.wStart + 4)}}));
    EXPECT_GE(Reads(WORD(c.wStart + 4)), 2);
    // The start value is a 1 in four bytes, low byte first.
    EXPECT_EQ(WrittenData(c.wStart), (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_P(ActionEndingTest, ASensorFaultIsShownAndEndsWithCancel)
{
    const ActionCase& c = GetParam();
    // The action finishes with 2 in its done register, which these dialogs must treat as a sensor
    // fault and not as done.
    Machine([&](CSimMachine& m) { m.SetActionOutcome(c.wStart, 2); });
    auto dlg = c.make();
    EXPECT_EQ(Run(*dlg), IDCANCEL) << "a sensor fault is never reported as done";
    EXPECT_EQ(boxes.texts, std::vector<CString>{c.pszSensorFault[0]});
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionEndingTest, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachineActionWaitTest, TheWashingDialogSaysBeltCleaning)
{
    CWashingWaitDlg dlg;
    CString strCaption;
    CString strText;
    // The texts are fetched inside the callback, because the window is gone once Run returns.
    Run(dlg, [&](CDialog& d) {
        d.GetWindowText(strCaption);
        d.GetDlgItemText(IDC_WAIT_STATUS, strText);
    });
    EXPECT_EQ(strCaption, "Wait... (Belt Cleaning)");
    EXPECT_EQ(strText, "Wait... (Belt Cleaning)");
}

TEST_F(MachineActionWaitTest, WipingPollsThroughTheValueTwo)
{
    // The same value that means a sensor fault for the other actions. Here it must neither end the
    // dialog nor show a message.
    Machine([](CSimMachine& m) { m.SetActionOutcome(REG_WIPING_START, 2); });
    CWipingWaitDlg dlg;
    // Closed once the done register was read twice, however slowly the machine runs the ticks.
    CDialog* pDlg = nullptr;
    // The function holds itself by reference to start its own next shot, so it has to live until
    // Run returns. It stops rescheduling once it has closed the dialog.
    std::function<void()> closeAfterTwoReads = [&] {
        if (Reads(REG_WIPING_DONE) >= 2)
            platform::test::CloseBox(*pDlg);
        else
            QTimer::singleShot(20, closeAfterTwoReads);
    };
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        // The pointer is set before the first shot is started, and the shots fire while the modal
        // loop runs, so it is valid when they use it.
        pDlg = &d;
        QTimer::singleShot(20, closeAfterTwoReads);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_GE(Reads(REG_WIPING_DONE), 2);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(MachineActionWaitTest, BeltLengthWithASensorFaultReadsNoResult)
{
    Machine([](CSimMachine& m) { m.SetActionOutcome(REG_BELT_LENGTH_START, 2); });
    CBeltLengthCalcWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDCANCEL) << "the opener must not take the old length for a new one";
    // After a fault the result register must stay unread, as it could still hold the length of an
    // earlier run.
    EXPECT_EQ(Reads(REG_BELT_LENGTH_RESULT), 0);
    EXPECT_EQ(boxes.texts, std::vector<CString>{g_strErrorBeltHomeSensor[0]});
}

TEST_F(MachineActionWaitTest, BeltLengthReadsTheResultAfterDone)
{
    CBeltLengthCalcWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDOK);
    // The result may be read only after the done register has reported the end.
    EXPECT_EQ(Trace(), (std::vector<Request>{
                           {W, REG_BELT_LENGTH_START}, {R, REG_BELT_LENGTH_DONE}, {R, REG_BELT_LENGTH_RESULT}}));
}

TEST_F(MachineActionWaitTest, BeltHomeStopIsSentOnceAndTheDialogStillWaitsForDone)
{
    // Long enough for the stop button to become enabled and be pressed twice while the action is
    // still running.
    Machine([](CSimMachine& m) { m.SetActionDelay(REG_BELT_HOME_START, 600); });
    CBeltHomeWaitDlg dlg;
    bool bStopDisabledAtFirst = false;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        bStopDisabledAtFirst = !d.GetDlgItem(IDC_BELT_HOME_STOP)->IsWindowEnabled();
        RunUntil([&] { return d.GetDlgItem(IDC_BELT_HOME_STOP)->IsWindowEnabled() != FALSE; });
        platform::test::Click(d, IDC_BELT_HOME_STOP);
        // The second press must send nothing more, which the count of one stop write proves. IDOK
        // then comes from the done register and not from the button.
        platform::test::Click(d, IDC_BELT_HOME_STOP);
    });
    EXPECT_TRUE(bStopDisabledAtFirst);
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(Writes(REG_BELT_HOME_STOP), 1);
}

TEST_F(MachineActionWaitTest, PurgePositionWaitsForTheOperatorBeforeTheHomeReturn)
{
    CCleanGapSetWaitDlg dlg;
    dlg.m_nGapSetMode = 0;
    CString strButton;
    bool bDisabledAtFirst = false;
    // Starts at -1, so that a callback that did not run cannot pass for zero writes.
    int nHomeReturnsBeforeClick = -1;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        d.GetDlgItemText(IDC_CLEAN_GAP_HOME_CHECK, strButton);
        bDisabledAtFirst = !d.GetDlgItem(IDC_CLEAN_GAP_HOME_CHECK)->IsWindowEnabled();
        RunUntil([&] { return d.GetDlgItem(IDC_CLEAN_GAP_HOME_CHECK)->IsWindowEnabled() != FALSE; });
        // Leaves the dialog alone for a while after the button is ready. A home return started
        // without the operator would be counted in the next line.
        linktest::RunFor(300);
        nHomeReturnsBeforeClick = Writes(REG_CLEAN_HOME_RETURN_START);
        platform::test::Click(d, IDC_CLEAN_GAP_HOME_CHECK);
    });
    EXPECT_EQ(strButton, "Home Return");
    EXPECT_TRUE(bDisabledAtFirst);
    EXPECT_EQ(nHomeReturnsBeforeClick, 0);
    EXPECT_EQ(nResult, IDOK);
    // The gap set mode is what the start write carries, so mode 0 gives four zero bytes.
    EXPECT_EQ(WrittenData(REG_CLEAN_GAP_SET_START), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_CLEAN_GAP_SET_START},
                                             {R, REG_CLEAN_GAP_SET_DONE},
                                             {W, REG_CLEAN_HOME_RETURN_START},
                                             {R, REG_CLEAN_HOME_RETURN_DONE}}));
}

TEST_F(MachineActionWaitTest, CarriageReleaseShowsThePositionUntilHomeCheck)
{
    Machine([](CSimMachine& m) {
        // Two's complement, low byte first: 0xFFFFFFF6 is -10.
        const BYTE abyPosition[4] = {0xF6, 0xFF, 0xFF, 0xFF}; // -10 mm
        m.Registers().Write(REG_CARRIAGE_RELEASE_VALUE, abyPosition, 4);
    });
    CCarriageRelDlg dlg;
    CString strStatus;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        RunUntil([&] { return d.GetDlgItem(IDC_CARRIAGE_HOME_CHECK)->IsWindowEnabled() != FALSE; });
        // The status text stays empty until a position has been read, so the test waits for it
        // before pressing the button that ends the display.
        RunUntil([&] {
            d.GetDlgItemText(IDC_WAIT_STATUS, strStatus);
            return !strStatus.IsEmpty();
        });
        platform::test::Click(d, IDC_CARRIAGE_HOME_CHECK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(strStatus, "Encoder Posotion = -10[mm]");
    EXPECT_EQ(Writes(REG_CARRIAGE_HOME_CHECK), 1);
    EXPECT_EQ(Trace().front(), (Request{W, REG_CARRIAGE_RELEASE_START}));
}

TEST_F(MachineActionWaitTest, CarriageMoveSendsTargetAndOptionThenTheSecondPhase)
{
    CCarMoveWaitDlg dlg;
    dlg.m_nTargetPos = 250000;
    dlg.m_nMoveOption = 1;
    EXPECT_EQ(Run(dlg), IDOK);
    // The target comes first and the option second, four bytes each, low byte first: 250000 is
    // 0x0003D090 and gives 90 D0 03 00, followed by 01 00 00 00.
    EXPECT_EQ(WrittenData(REG_CARRIAGE_MOVE_START), (std::vector<BYTE>{0x90, 0xD0, 0x03, 0x00, 0x01, 0, 0, 0}));
    EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_CARRIAGE_MOVE_START},
                                             {R, REG_CARRIAGE_MOVE_DONE},
                                             {W, REG_CARRIAGE_MOVE2_START},
                                             {R, REG_CARRIAGE_MOVE2_DONE}}));
}

// A row with neither a write nor a wait reads its result at the first tick.
TEST_F(MachineActionWaitTest, TheMediaThicknessReadIsOneReadThenOk)
{
    CMediaThicknessReadWaitDlg dlg;
    EXPECT_EQ(Run(dlg), IDOK);
    // No start write and no done poll may appear, just the one read.
    EXPECT_EQ(Trace(), (std::vector<Request>{{R, REG_MEDIA_THICKNESS}}));
}

} // namespace
