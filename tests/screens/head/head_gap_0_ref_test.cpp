// The head gap zero reference screen against the simulated controller: the reference search
// only after a carriage move, the zero reference read for a typed reference, the store with
// its end sequence, Cancel with the stored settings, and the failures of each step.

#include "head_screen_fixture.h"

#include "link/register_map.h"
#include "screens/head/head_gap_0_ref_dlg.h"
#include "screens/head/head_gap_0_ref_read_wait_dlg.h"
#include "screens/head/head_gap_end_wait_dlg.h"
#include "screens/head/head_gap_ref_wait_dlg.h"
#include "screens/head/head_up_wait_dlg.h"
#include "screens/machine/car_move_wait_dlg.h"

namespace {

using namespace headtest;

// The order here is the digit order of the state strings below, 1 for a button that is on: "01100"
// is Cancel and Move on, with OK, the search and the last button off.
constexpr UINT kButtons[] = {IDOK, IDCANCEL, IDC_HEAD_BASE_MOVE, IDC_HEAD_GAP_DOWN_GAP_REF, IDC_HEAD_GAP_0_REF};

std::string States(CWnd& d)
{
    return ButtonStates(d, kButtons);
}

// The distances are in tenths of a millimetre. The dialog starts from the same 25 and 1000 that
// the stored settings hold, so a byte that differs from them later comes from an entry or a
// search.
class HeadGap0RefTest : public HeadScreenTest {
protected:
    HeadGap0RefTest()
    {
        screen.calibration.m_nHeadGapSet = 90;
        screen.ship.m_nHeadGapReference = 25;
        host.ship.m_nHeadGap0Reference = 1000;
        dlg.m_nGapRef = 25;
        dlg.m_nGap0Ref = 1000;
        dlg.m_nBasePos = 900;
        // The zero reference the controller reports for any reference: 30.0 mm.
        SetRegister(REG_HEAD_GAP_ZERO_REF_RESULT, {0x2C, 0x01, 0, 0});
    }
    // Both waits open even when the carriage command fails, so passing through here does not prove
    // that the carriage moved; the failure case below relies on this.
    static void MoveCarriage(CDialog& d)
    {
        ClickThrough(d, IDC_HEAD_BASE_MOVE, {IDD_HEAD_UP_WAIT_DLG, IDD_CAR_MOVE_WAIT_DLG});
    }

    // A member, so the constructor can preset it and the tests can read its values after the
    // screen has closed.
    CHeadGap0RefDlg dlg;
};

// The typed 1.0 becomes 10 tenths, the controller answers 300, and the screen shows 30.0. OK comes
// on only after a move and a search.
TEST_F(HeadGap0RefTest, ASearchAfterAMoveReadsTheZeroReferenceAndOkStoresBoth)
{
    std::vector<std::string> states;
    CString strZeroRef;
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        states.push_back(States(d));

        // Typed before any move: the zero reference is only read, nothing travels, and the search
        // stays off.
        Enter(d, IDC_HEAD_GAP_REF, "1.0", {IDD_HEAD_GAP_0_REF_READ_WAIT_DLG});
        strZeroRef = TextOf(d, IDC_HEAD_GAP_0_REF);
        states.push_back(States(d)); // the reference entry changes no button

        MoveCarriage(d);
        states.push_back(States(d));

        // One click runs two waits: the search, then a fresh read of the zero reference that
        // belongs to it.
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_REF, {IDD_HEAD_GAP_REF_WAIT_DLG, IDD_HEAD_GAP_0_REF_READ_WAIT_DLG});
        states.push_back(States(d));

        ClickThrough(d, IDOK, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    // OK Cancel Move Down-GapRef 1590
    EXPECT_EQ(states, (std::vector<std::string>{"01100", "01100", "01010", "11000"}));
    EXPECT_EQ(strZeroRef, "30.0");
    // One read comes from the entry and one from the search, both asking for 10 tenths.
    EXPECT_EQ(Written(REG_HEAD_GAP_ZERO_REF_READ), (std::vector<Bytes>{{0x0A, 0, 0, 0}, {0x0A, 0, 0, 0}}));
    EXPECT_EQ(Written(REG_HEAD_GAP_REF_START), std::vector<Bytes>{Bytes({1, 1, 0, 0})}) << "the search of this screen";
    // Two little-endian words: 0x000A is the reference 10, 0x012C the zero reference 300.
    EXPECT_EQ(Written(REG_HEAD_GAP_ZERO_REF_SET), std::vector<Bytes>{Bytes({0x0A, 0x00, 0x2C, 0x01})});
    EXPECT_EQ(Written(REG_HEAD_GAP_END_PARAM1), std::vector<Bytes>{Bytes({1, 0, 90, 0, 0x0A, 0, 0x2C, 0x01})})
        << "the stored head gap with the new references";
    const std::vector<Request> trace = Trace();
    // Stops here on a short trace, because end() - 3 below would point before its beginning.
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(std::vector<Request>(trace.end() - 3, trace.end()),
              (std::vector<Request>{
                  {W, REG_HEAD_GAP_ZERO_REF_SET}, {W, REG_HEAD_GAP_END_PARAM1}, {R, REG_HEAD_GAP_END_DONE}}))
        << "stored before the end sequence";
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_nGapRef, 10);
    EXPECT_EQ(dlg.m_nGap0Ref, 300);
}

// 25 tenths are 0.0984 inch, shown as 0.098. Converted back that is 24.89 tenths, so cutting off
// the fraction would ask for 24 instead of 25 (0x19).
TEST_F(HeadGap0RefTest, AReferenceTypedInInchesAsksForItsZeroReference)
{
    g_nUnitSystem = 1;
    CString strShown;
    Run(dlg, [&](CDialog& d) {
        strShown = TextOf(d, IDC_HEAD_GAP_REF);
        Enter(d, IDC_HEAD_GAP_REF, "0.098", {IDD_HEAD_GAP_0_REF_READ_WAIT_DLG});
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(strShown, "0.098");
    EXPECT_EQ(Written(REG_HEAD_GAP_ZERO_REF_READ), std::vector<Bytes>{Bytes({0x19, 0, 0, 0})})
        << "the reference shown, confirmed, is the 2.5 mm it was";
}

// The search has read 300 as the zero reference by then, yet the bytes carry the stored 25 and
// 1000 (0x03E8): Cancel drops what the search found.
TEST_F(HeadGap0RefTest, CancelAfterASearchRestoresTheStoredSettings)
{
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        MoveCarriage(d);
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_REF, {IDD_HEAD_GAP_REF_WAIT_DLG, IDD_HEAD_GAP_0_REF_READ_WAIT_DLG});
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(Written(REG_HEAD_GAP_END_START), std::vector<Bytes>{Bytes({1, 0, 90, 0, 25, 0, 0xE8, 0x03})});
    EXPECT_EQ(Writes(REG_HEAD_GAP_ZERO_REF_SET), 0);
}

TEST_F(HeadGap0RefTest, AStoreThatFailsEndsWithCancelAndNoEndSequence)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_GAP_ZERO_REF_SET}, W, -1});
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        MoveCarriage(d);
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_REF, {IDD_HEAD_GAP_REF_WAIT_DLG, IDD_HEAD_GAP_0_REF_READ_WAIT_DLG});
        // The empty list says that no wait opens: the failed store ends the screen before the end
        // sequence.
        ClickThrough(d, IDOK, {});
    });
    EXPECT_EQ(nResult, IDCANCEL) << "the opener keeps its values";
    EXPECT_EQ(Writes(REG_HEAD_GAP_END_PARAM1) + Writes(REG_HEAD_GAP_END_START), 0);
}

// Here the zero reference store has already gone through and only the step after it fails, so the
// end wait does open and a message follows.
TEST_F(HeadGap0RefTest, AnOkWhoseEndSequenceFailsEndsWithCancelAndSaysSo)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_GAP_END_PARAM1}, W, kOneTransaction});
    const INT_PTR nResult = Run(dlg, [&](CDialog& d) {
        MoveCarriage(d);
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_REF, {IDD_HEAD_GAP_REF_WAIT_DLG, IDD_HEAD_GAP_0_REF_READ_WAIT_DLG});
        ClickThrough(d, IDOK, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(nResult, IDCANCEL) << "the opener keeps its values";
    EXPECT_EQ(boxes.texts, std::vector<CString>{g_strHeadGapEndFail[0]});
}

TEST_F(HeadGap0RefTest, AFailedSearchOrMoveLeavesOkOff)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_GAP_REF_START}, W, kOneTransaction});
    AddFault({SimReplyFault::NoReply, WORD{REG_CARRIAGE_MOVE_START}, W, kOneTransaction});
    std::vector<std::string> states;
    Run(dlg, [&](CDialog& d) {
        MoveCarriage(d);
        states.push_back(States(d)); // the move failed: no search yet, and Move is spent
        // The jog is the second way to move the carriage. The move fault covered one transaction
        // and is used up, so this move succeeds and turns the search on.
        ClickThrough(d, IDC_HEAD_BASE_JOG_FIRST + 2, {IDD_HEAD_UP_WAIT_DLG, IDD_CAR_MOVE_WAIT_DLG}); // +10 mm
        // Only the search wait is listed: after a failed search the zero reference is not read,
        // which the count of 0 below confirms.
        ClickThrough(d, IDC_HEAD_GAP_DOWN_GAP_REF, {IDD_HEAD_GAP_REF_WAIT_DLG});
        states.push_back(States(d)); // the search failed: as it was
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(states, (std::vector<std::string>{"01000", "01010"}));
    EXPECT_EQ(Writes(REG_HEAD_GAP_ZERO_REF_READ), 0);
}

// The fault is on reading the result, not on the command. The display stays at 100.0, the 1000
// tenths from before, while the typed reference is kept.
TEST_F(HeadGap0RefTest, AFailedZeroReferenceReadKeepsTheZeroReference)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_GAP_ZERO_REF_RESULT}, R, -1});
    CString strZeroRef;
    Run(dlg, [&](CDialog& d) {
        Enter(d, IDC_HEAD_GAP_REF, "1.0", {IDD_HEAD_GAP_0_REF_READ_WAIT_DLG});
        strZeroRef = TextOf(d, IDC_HEAD_GAP_0_REF);
        ClickThrough(d, IDCANCEL, {IDD_HEAD_GAP_END_WAIT_DLG});
    });
    EXPECT_EQ(strZeroRef, "100.0");
    EXPECT_EQ(dlg.m_nGapRef, 10) << "the typed reference stays";
    EXPECT_EQ(dlg.m_nGap0Ref, 1000);
}

// The two waits run without their screen. The search fails at its poll; the read fails at its
// command, so it must not go on to fetch a result that would belong to an earlier request.
TEST_F(HeadScreenTest, TheReferenceSearchAndTheZeroReferenceReadFailOnAFailedCommand)
{
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_GAP_REF_DONE}, R, -1});
    AddFault({SimReplyFault::NoReply, WORD{REG_HEAD_GAP_ZERO_REF_READ}, W, -1});
    CHeadGapRefWaitDlg search;
    EXPECT_EQ(Run(search), IDCANCEL);
    CHeadGap0RefReadWaitDlg read;
    EXPECT_EQ(Run(read), IDCANCEL);
    EXPECT_EQ(Reads(REG_HEAD_GAP_ZERO_REF_RESULT), 0);
}

} // namespace
