// The head gap set screen against the simulated controller: its buttons walked through their
// table, the bytes of every gap command for values in millimetres and inches, the end
// sequence of OK and Cancel, the jog limit and the failures of its actions.

#include "head_screen_fixture.h"

#include "link/register_map.h"
#include "screens/head/head_gap_end_wait_dlg.h"
#include "screens/head/head_gap_move_gap_wait_dlg.h"
#include "screens/head/head_gap_set_dlg.h"
#include "screens/head/head_gap_set_wait_dlg.h"
#include "screens/head/head_up_wait_dlg.h"
#include "screens/machine/car_move_wait_dlg.h"

#include <utility>

namespace {

using namespace headtest;

// The buttons whose states the table sets, in its column order.
constexpr UINT kButtons[] = {IDOK,
                             IDCANCEL,
                             IDC_HEAD_BASE_MOVE,
                             IDC_HEAD_GAP_DOWN_GAP_SET,
                             IDC_HEAD_GAP_MOVE_GAP,
                             IDC_HEAD_GAP_THICKNESS,
                             IDC_HEAD_GAP_THICKNESS_SET,
                             IDC_HEAD_GAP_REF};

// The digits follow kButtons, so a button added or moved there shifts every expected state string
// below.
std::string States(CWnd& d)
{
    return ButtonStates(d, kButtons);
}

// Gap, thickness and both references are in tenths of a millimetre, the base position in whole
// millimetres. The zero reference is set in the host's data, the other values in the screen's.
class HeadGapSetTest : public HeadScreenTest {
protected:
    HeadGapSetTest()
    {
        screen.calibration.m_nHeadGapSet = 90;
        screen.calibration.m_nHeadGapMediaThickness = 0;
        screen.ship.m_nHeadGapReference = 10;
        screen.ship.m_nHeadGapBasePosition = 900;
        host.ship.m_nHeadGap0Reference = 300;
    }
    // Runs the screen as its openers do; fn acts inside it.
    INT_PTR RunScreen(std::function<void(CDialog&)> fn)
    {
        // Queued before the call below, because that call returns only when the dialog has closed;
        // anything done to the open screen has to be waiting for it.
        platform::test::OnNextModal([fn = std::move(fn)](CDialog& d) { fn(d); });
        return RunHeadGapSetDlg();
    }
};

// One long session, because each state depends on the steps before it. The requests of a step are
// copied out inside the session, since later steps clear the record.
TEST_F(HeadGapSetTest, TheButtonsFollowTheirTableThroughAWholeGapWork)
{
    std::vector<std::string> states;
    std::vector<Request> moveTrace, firstSetTrace, secondSetTrace;
    std::vector<Bytes> moveGap, refStart;
    Bytes thicknessSet, carriageMove;
    const INT_PTR nResult = RunScreen([&](CDialog& d) {
        states.push_back(States(d)); // opening

        Enter(d, IDC_HEAD_GAP_SET, "5.0");
        states.push_back(States(d)); // a new gap before any move: Move Gap

        // Move Gap sends a difference, not a target: 50 minus 90 is -40 tenths, 0xFFD8 as a
        // little-endian word.
        ClickThrough(d, IDC_HEAD_GAP_MOVE_GAP, {IDD_HEAD_GAP_MOVE_GAP_WAIT_DLG});
        states.push_back(States(d)); // moved: only OK

        Enter(d, IDC_HEAD_GAP_THICKNESS, "1.2");
        states.push_back(States(d)); // a new thickness: OK, Cancel and Thickness - Set

        ClickThrough(d, IDC_HEAD_GAP_THICKNESS_SET, {IDD_HEAD_GAP_SET_WAIT_DLG});
        states.push_back(States(d)); // set for the thickness: only OK
        // Taken now, as the ClearRequests before the carriage move would wipe both records.
        moveGap = Written(REG_HEAD_MOVE_GAP_START);
        thicknessSet = LastWritten(REG_HEAD_GAP_THICKNESS_START);

        Enter(d, IDC_HEAD_BASE_POSITION, "950");
        states.push_back(States(d)); // a new position: Move

        // Cleared so that the trace holds this move alone and can be compared as a whole.
        ClearRequests();
        ClickThrough(d, IDC_HEAD_BASE_MOVE, {IDD_HEAD_UP_WAIT_DLG, IDD_CAR_MOVE_WAIT_DLG});
        moveTrace = Trace();
        carriageMove = LastWritten(REG_CARRIAGE_MOVE_START);
        states.push_back(States(d)); // moved: Down - Gap Set; Move Gap and the thickness gone

        ClearRequests();
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_SET, {IDD_HEAD_GAP_SET_WAIT_DLG});
        firstSetTrace = Trace();
        // Has to be read before the next clear; the second gap set sends no search of its own.
        refStart = Written(REG_HEAD_GAP_REF_START);
        states.push_back(States(d)); // set: only OK

        // A value other than the one just set turns OK off and the gap set on again, so the screen
        // cannot be left with OK while the head stands at the old gap.
        Enter(d, IDC_HEAD_GAP_SET, "6.0");
        states.push_back(States(d)); // changed after the set: Down - Gap Set again

        ClearRequests();
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_SET, {IDD_HEAD_GAP_SET_WAIT_DLG});
        secondSetTrace = Trace();

        ClickThrough(d, IDOK, {IDD_HEAD_GAP_END_WAIT_DLG});
    });

    // OK Cancel Move Down MoveGap 1073 ThicknessSet 1196
    EXPECT_EQ(states, (std::vector<std::string>{
                          "01100110", // opening
                          "01101110", // gap entered
                          "10100110", // Move Gap done
                          "11100110", // thickness entered
                          "10100100", // Thickness - Set done
                          "10100100", // base position entered (Move was on)
                          "01010000", // carriage moved
                          "10000000", // Down - Gap Set done
                          "00010000", // gap changed after the set
                      }));
    EXPECT_EQ(moveGap, std::vector<Bytes>{Bytes({0xD8, 0xFF, 0, 0})}) << "9.0 to 5.0 mm";
    // Little-endian words: gap 50, reference 10, zero reference 300, thickness 12, then the
    // distance to travel. That last one is thickness plus gap minus the gap the head stands at: 12
    // + 50 - 50 = 12, because Move Gap had already brought it to 5.0 mm.
    EXPECT_EQ(thicknessSet, Bytes({50, 0, 10, 0, 0x2C, 0x01, 12, 0, 12, 0, 0, 0, 0, 0, 0, 0}));
    // The order matters: the head is up before the carriage starts, and the second move command
    // waits for the done register of the first.
    EXPECT_EQ(moveTrace, (std::vector<Request>{{W, REG_HEAD_UP_START},
                                               {R, REG_HEAD_UPDOWN_STATE},
                                               {W, REG_CARRIAGE_MOVE_START},
                                               {R, REG_CARRIAGE_MOVE_DONE},
                                               {W, REG_CARRIAGE_MOVE2_START},
                                               {R, REG_CARRIAGE_MOVE2_DONE}}));
    // 950 mm are 950000 micrometres, 0x000E7EF0, sent low byte first.
    EXPECT_EQ(carriageMove, Bytes({0xF0, 0x7E, 0x0E, 0x00, 1, 0, 0, 0})) << "950 mm in micrometres";
    EXPECT_EQ(firstSetTrace, (std::vector<Request>{{W, REG_HEAD_GAP_REF_START},
                                                   {R, REG_HEAD_GAP_REF_DONE},
                                                   {W, REG_HEAD_GAP_SET_START},
                                                   {R, REG_HEAD_GAP_SET_DONE}}));
    EXPECT_EQ(refStart, std::vector<Bytes>{Bytes({1, 0, 0, 0})});
    EXPECT_EQ(secondSetTrace, (std::vector<Request>{{W, REG_HEAD_GAP_SET_START}, {R, REG_HEAD_GAP_SET_DONE}}))
        << "the reference of this position is searched once";
    // Gap 60, reference 10 and zero reference 300 (0x012C), each a little-endian word.
    EXPECT_EQ(LastWritten(REG_HEAD_GAP_SET_START), Bytes({60, 0, 10, 0, 0x2C, 0x01, 0, 0}));
    // OK sends the new gap 60 through this register; Cancel uses REG_HEAD_GAP_END_START with the
    // stored values, so that one must stay unwritten.
    EXPECT_EQ(Written(REG_HEAD_GAP_END_PARAM1), std::vector<Bytes>{Bytes({1, 0, 60, 0, 10, 0, 0x2C, 0x01})});
    EXPECT_EQ(Writes(REG_HEAD_GAP_END_START), 0);

    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(screen.calibration.m_nHeadGapSet, 60);
    // The thickness typed before the carriage move is stored, although the move turned its buttons
    // off.
    EXPECT_EQ(screen.calibration.m_nHeadGapMediaThickness, 12);
    EXPECT_EQ(screen.ship.m_nHeadGapBasePosition, 950);
    EXPECT_EQ(screen.ship.m_nHeadGapReference, 10);
    EXPECT_EQ(screen.nSaves, 1);
}

// The whole trace is the end sequence, so typing a gap or a position sends nothing by itself. The
// bytes carry the stored 90, not the typed 50.
TEST_F(HeadGapSetTest, CancelBeforeAnyMoveRestoresTheStoredSettingsAndKeepsThem)
{
    const INT_PTR nResult = RunScreen([&](CDialog& d) {
        Enter(d, IDC_HEAD_GAP_SET, "5.0");
        Enter(d, IDC_HEAD_BASE_POSITION, "100");
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_HEAD_GAP_END_START}, {R, REG_HEAD_GAP_END_DONE}}));
    EXPECT_EQ(LastWritten(REG_HEAD_GAP_END_START), Bytes({1, 0, 90, 0, 10, 0, 0x2C, 0x01}));
    EXPECT_EQ(screen.calibration.m_nHeadGapSet, 90);
    EXPECT_EQ(screen.ship.m_nHeadGapBasePosition, 900);
    EXPECT_EQ(screen.nSaves, 1) << "saved whatever the result";
}

// The gap and the thickness typed in millimetres or inches, and what the thickness set sends.
struct EntryCase {
    const char* name;
    int nUnitSystem;
    const char* pszGap;
    const char* pszThickness;
    CString strGapShown; // the gap's button before the entry
    // Sixteen bytes: gap, reference, zero reference, thickness and travel as little-endian words,
    // then zeros. The travel is thickness plus typed gap minus the 90 the head stands at, so 8.5
    // with 1.2 gives 12 + 85 - 90 = 7, and the smallest inch case gives 1 + 10 - 90 = -79, 0xFFB1.
    Bytes thicknessSet;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct;
// with it a failure shows the case name instead of raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

const EntryCase kEntryCases[] = {
    {"mm_smaller_gap", 0, "8.5", "1.2", "9.0", {85, 0, 10, 0, 0x2C, 0x01, 12, 0, 7, 0, 0, 0, 0, 0, 0, 0}},
    {"mm_limits", 0, "1.0", "15.0", "9.0", {10, 0, 10, 0, 0x2C, 0x01, 150, 0, 70, 0, 0, 0, 0, 0, 0, 0}},
    // 0.354 is what 9.0 mm shows: confirmed unchanged it stays 9.0 mm.
    {"inch_unchanged_gap", 1, "0.354", "0.047", "0.354", {90, 0, 10, 0, 0x2C, 0x01, 12, 0, 12, 0, 0, 0, 0, 0, 0, 0}},
    {"inch_smaller_gap", 1, "0.335", "0.591", "0.354", {85, 0, 10, 0, 0x2C, 0x01, 150, 0, 145, 0, 0, 0, 0, 0, 0, 0}},
    {"inch_smallest_gap", 1, "0.039", "0.004", "0.354", {10, 0, 10, 0, 0x2C, 0x01, 1, 0, 0xB1, 0xFF, 0, 0, 0, 0, 0, 0}},
};

class HeadGapEntryTest : public HeadGapSetTest, public ::testing::WithParamInterface<EntryCase> {};

// Inches are rounded to the nearest tenth of a millimetre: 0.335 inch is 85.09 tenths and becomes
// 85, 0.039 inch is 9.906 and becomes 10. Cutting off the fraction would turn the latter into 9.
TEST_P(HeadGapEntryTest, TheThicknessSetSendsTheTypedValuesInTenths)
{
    const EntryCase& c = GetParam();
    g_nUnitSystem = c.nUnitSystem;
    CString strGapShown;
    RunScreen([&](CDialog& d) {
        strGapShown = TextOf(d, IDC_HEAD_GAP_SET);
        // Move Gap is not clicked after this entry, so the head still stands at 9.0 mm and the
        // travel is counted from 90.
        Enter(d, IDC_HEAD_GAP_SET, c.pszGap);
        Enter(d, IDC_HEAD_GAP_THICKNESS, c.pszThickness);
        ClickThrough(d, IDC_HEAD_GAP_THICKNESS_SET, {IDD_HEAD_GAP_SET_WAIT_DLG});
        ClickThrough(d, IDOK, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(strGapShown, c.strGapShown);
    EXPECT_EQ(LastWritten(REG_HEAD_GAP_THICKNESS_START), c.thicknessSet);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Units, HeadGapEntryTest, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// From 1795 the 10 mm jog would reach 1805 and is held at 1800, sent as 1800000 micrometres,
// 0x001B7740. The second jog leaves 1800 as it is.
TEST_F(HeadGapSetTest, AJogStopsAtTheLimitAndAJogThatChangesNothingMovesNothing)
{
    screen.ship.m_nHeadGapBasePosition = 1795;
    CString strShown;
    RunScreen([&](CDialog& d) {
        ClickThrough(d, 1279, {IDD_HEAD_UP_WAIT_DLG, IDD_CAR_MOVE_WAIT_DLG});
        strShown = TextOf(d, IDC_HEAD_BASE_POSITION);
        // No wait is listed: with the position unchanged even the head stays where it is, which
        // the single head up write below confirms.
        ClickThrough(d, 1279, {});
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(strShown, "1800");
    EXPECT_EQ(Written(REG_CARRIAGE_MOVE_START), std::vector<Bytes>{Bytes({0x40, 0x77, 0x1B, 0x00, 1, 0, 0, 0})});
    EXPECT_EQ(Writes(REG_HEAD_UP_START), 1);
}

// The jogs are 100 and 10 mm, shown as 3.94 and 0.39 inch, and the stored 900 mm appear as 35.43.
TEST_F(HeadGapSetTest, TheInchJogsAndUnitsShowInches)
{
    g_nUnitSystem = 1;
    std::vector<CString> texts;
    RunScreen([&](CDialog& d) {
        // The cast gives the last entry the type of the others; a braced list in a range-for needs
        // one common type.
        for (UINT nID : {1277u, 1278u, 1279u, 1280u, 1475u, 1834u, 1835u, UINT(IDC_HEAD_BASE_POSITION)})
            texts.push_back(TextOf(d, nID));
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(texts, (std::vector<CString>{"3.94 Inch", "-3.94 Inch", "0.39 Inch", "-0.39 Inch", "Offset Move (Inch)",
                                           "Inch", "Inch", "35.43"}));
}

// Entering 9.0 again changes no value, yet it takes OK away. Unlike the 6.0 in the long session it
// does not turn the gap set back on, so Cancel must come on or the screen could not be left.
TEST_F(HeadGapSetTest, TheSameGapConfirmedAfterItsSetLeavesCancelToLeaveBy)
{
    std::string strAfter;
    const INT_PTR nResult = RunScreen([&](CDialog& d) {
        ClickThrough(d, IDC_HEAD_BASE_MOVE, {IDD_HEAD_UP_WAIT_DLG, IDD_CAR_MOVE_WAIT_DLG});
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_SET, {IDD_HEAD_GAP_SET_WAIT_DLG});
        Enter(d, IDC_HEAD_GAP_SET, "9.0");
        strAfter = States(d);
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(strAfter, "01000000") << "OK is off and nothing else leads on";
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(LastWritten(REG_HEAD_GAP_END_START), Bytes({1, 0, 90, 0, 10, 0, 0x2C, 0x01}));
}

// The gap, the thickness and the position are all changed first, so each check on the stored
// values would notice a partial store.
TEST_F(HeadGapSetTest, AnOkWhoseEndSequenceFailsEndsWithCancelStoresNothingAndSaysSo)
{
    struct Case {
        const char* name;
        SimReplyFault fault;
    };
    for (const Case& c :
         {Case{"no reply", SimReplyFault::NoReply}, Case{"link closed", SimReplyFault::CloseConnection}}) {
        // Messages add up over the rounds, and each round expects exactly one.
        boxes.texts.clear();
        // Limited to one transaction, so the fault of the first round does not reach into the
        // second.
        AddFault({c.fault, WORD{REG_HEAD_GAP_END_PARAM1}, W, kOneTransaction});
        const INT_PTR nResult = RunScreen([&](CDialog& d) {
            Enter(d, IDC_HEAD_GAP_SET, "5.0");
            Enter(d, IDC_HEAD_GAP_THICKNESS, "1.2");
            Enter(d, IDC_HEAD_BASE_POSITION, "950");
            // Needed to reach OK at all: it is off when the screen opens and comes on once Move
            // Gap is done.
            ClickThrough(d, IDC_HEAD_GAP_MOVE_GAP, {IDD_HEAD_GAP_MOVE_GAP_WAIT_DLG});
            ClickThrough(d, IDOK, {IDD_HEAD_GAP_END_WAIT_DLG});
        });
        EXPECT_EQ(nResult, IDCANCEL) << c.name;
        EXPECT_EQ(boxes.texts, std::vector<CString>{g_strHeadGapEndFail[0]}) << c.name;
        EXPECT_EQ(screen.calibration.m_nHeadGapSet, 90) << c.name;
        EXPECT_EQ(screen.calibration.m_nHeadGapMediaThickness, 0) << c.name;
        EXPECT_EQ(screen.ship.m_nHeadGapBasePosition, 900) << c.name;
    }
}

// The buttons tied to the old position go off as soon as a move is tried, even though the carriage
// never starts. Move itself stays on, because the head up failed before the carriage wait.
TEST_F(HeadGapSetTest, AHeadUpThatFailsSkipsTheMoveButEndsMoveGapAndTheThickness)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_UP_START}, sim::kCmdWrite, -1});
    std::string strAfter;
    RunScreen([&](CDialog& d) {
        Enter(d, IDC_HEAD_GAP_SET, "5.0");
        // Only the head up wait is listed; the carriage wait must not open with the head possibly
        // still down.
        ClickThrough(d, IDC_HEAD_BASE_MOVE, {IDD_HEAD_UP_WAIT_DLG});
        strAfter = States(d);
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(strAfter, "01100000") << "Move stays for another try; Move Gap and the thickness are gone";
    EXPECT_EQ(Writes(REG_CARRIAGE_MOVE_START), 0);
}

// Search and gap set share one wait dialog. When the second half fails, the screen has to remember
// that the first half is done, or the retry would search again.
TEST_F(HeadGapSetTest, AGapSetThatFailsAfterTheReferenceStartsWithTheGapSetNextTime)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_GAP_SET_START}, sim::kCmdWrite, -1});
    std::string strAfterFailure;
    std::vector<Request> retry;
    RunScreen([&](CDialog& d) {
        ClickThrough(d, IDC_HEAD_BASE_MOVE, {IDD_HEAD_UP_WAIT_DLG, IDD_CAR_MOVE_WAIT_DLG});
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_SET, {IDD_HEAD_GAP_SET_WAIT_DLG});
        strAfterFailure = States(d);
        // The rule would still be in force for the retry, so it is removed first.
        Machine([](CSimMachine& m) { m.Faults().Clear(); });
        ClearRequests();
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_SET, {IDD_HEAD_GAP_SET_WAIT_DLG});
        retry = Trace();
        ClickThrough(d, IDOK, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(strAfterFailure, "01010000") << "the reference is done: Cancel stays, OK waits for the gap set";
    EXPECT_EQ(retry, (std::vector<Request>{{W, REG_HEAD_GAP_SET_START}, {R, REG_HEAD_GAP_SET_DONE}}));
}

// Each wait dialog of the screen ends with Cancel when its command or its poll fails; the
// end sequence reads its done register again instead.
struct WaitFailureCase {
    const char* name;
    // A function without a type parameter, so one table can hold cases for different dialog
    // classes.
    std::function<INT_PTR()> run;
    SimFaultRule fault;
    INT_PTR nResult;
};

void PrintTo(const WaitFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// Wraps a dialog class into a case's run function; set, when given, adjusts the dialog before it
// opens.
template <class Dlg>
std::function<INT_PTR()> RunWait(std::function<void(Dlg&)> set = {})
{
    // Captured by copy, because the returned function outlives this call. The dialog is built when
    // the case runs, not while the table is filled, which happens before any fixture exists.
    return [set] {
        Dlg dlg;
        if (set)
            set(dlg);
        return HeadScreenTest::Run(dlg);
    };
}

// Shortens the table rows. The default count matches the lasting faults of the other tests; a row
// that needs a single failure passes kOneTransaction.
SimFaultRule NoReplyTo(WORD wAddress, BYTE command, int nCount = -1)
{
    return {SimReplyFault::NoReply, wAddress, command, nCount};
}

// CHeadGapSetWaitDlg appears with three paths: untouched it starts with the reference search,
// m_bRefDone = 1 skips to the gap set, and m_nMode = 1 sends the thickness command. EndPollOnce is
// the row that expects IDOK, as one lost poll is made up by the next.
const WaitFailureCase kWaitFailures[] = {
    {"HeadUpCommand", RunWait<CHeadUpWaitDlg>(), NoReplyTo(REG_HEAD_UP_START, W), IDCANCEL},
    {"HeadUpPoll", RunWait<CHeadUpWaitDlg>(), NoReplyTo(REG_HEAD_UPDOWN_STATE, R), IDCANCEL},
    {"ReferenceSearch", RunWait<CHeadGapSetWaitDlg>(), NoReplyTo(REG_HEAD_GAP_REF_START, W), IDCANCEL},
    {"ReferencePoll", RunWait<CHeadGapSetWaitDlg>(), NoReplyTo(REG_HEAD_GAP_REF_DONE, R), IDCANCEL},
    {"GapSetPoll", RunWait<CHeadGapSetWaitDlg>([](auto& d) { d.m_bRefDone = 1; }), NoReplyTo(REG_HEAD_GAP_SET_DONE, R),
     IDCANCEL},
    {"ThicknessSet", RunWait<CHeadGapSetWaitDlg>([](auto& d) { d.m_nMode = 1; }),
     NoReplyTo(REG_HEAD_GAP_THICKNESS_START, W), IDCANCEL},
    {"ThicknessPoll", RunWait<CHeadGapSetWaitDlg>([](auto& d) { d.m_nMode = 1; }),
     NoReplyTo(REG_HEAD_GAP_THICKNESS_DONE, R), IDCANCEL},
    {"MoveGap", RunWait<CHeadGapMoveGapWaitDlg>(), NoReplyTo(REG_HEAD_MOVE_GAP_START, W), IDCANCEL},
    {"MoveGapPoll", RunWait<CHeadGapMoveGapWaitDlg>(), NoReplyTo(REG_HEAD_MOVE_GAP_DONE, R), IDCANCEL},
    {"EndCommand", RunWait<CHeadGapEndWaitDlg>(), NoReplyTo(REG_HEAD_GAP_END_START, W), IDCANCEL},
    {"EndPollOnce", RunWait<CHeadGapEndWaitDlg>(), NoReplyTo(REG_HEAD_GAP_END_DONE, R, kOneTransaction), IDOK},
};

// Built on the plain screen fixture, since these waits run alone and need none of the gap values.
class HeadGapWaitFailureTest : public HeadScreenTest, public ::testing::WithParamInterface<WaitFailureCase> {};

TEST_P(HeadGapWaitFailureTest, EndsAsItsFailureRuleSays)
{
    const WaitFailureCase& c = GetParam();
    // In place before the dialog runs, because the dialog sends its command during that run.
    AddFault(c.fault);
    EXPECT_EQ(c.run(), c.nResult);
}

INSTANTIATE_TEST_SUITE_P(Faults, HeadGapWaitFailureTest, ::testing::ValuesIn(kWaitFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// With the reference marked as done the trace must hold no search, only the set command and its
// poll. The status text has to name the gap set as well, not the search that was skipped.
TEST_F(HeadScreenTest, AGapSetWaitWithTheReferenceDoneGoesStraightToTheGapSet)
{
    CHeadGapSetWaitDlg dlg;
    dlg.m_bRefDone = 1;
    dlg.m_nGapSet = 85;
    dlg.m_nGapRef = 10;
    dlg.m_nGap0Ref = 300;
    CString strStatus;
    // The status is read while the dialog is open, as its controls are gone once Run returns.
    EXPECT_EQ(Run(dlg, [&](CDialog& d) { strStatus = TextOf(d, IDC_WAIT_STATUS); }), IDOK);
    EXPECT_EQ(strStatus, "Wait... (Gap Set Position)");
    EXPECT_EQ(Trace(), (std::vector<Request>{{W, REG_HEAD_GAP_SET_START}, {R, REG_HEAD_GAP_SET_DONE}}));
    // Set by the dialog itself, so whoever opened it can tell a finished gap set from a finished
    // search alone.
    EXPECT_EQ(dlg.m_bGapSetDone, 1);
}

} // namespace
