// The calibration print set-up and head tables as the controller receives them, their failed
// writes, the readiness checks in their order with their questions and refusals, and the
// confirmed stop.

#include "calib_test_fixture.h"

#include "screens/calibration/calib_print_setup.h"
#include "link/register_map.h"
#include "screens/input/message_dlg.h"

namespace {

// The main dialog's waste tank flag, which the readiness check reads through the host.
void SetWasteTankFull()
{
    // The flag lives in the test host and not in the controller's status, so a readiness case
    // cannot set it through its arguments. The cast requires that the installed host is a
    // CTestScreenHost.
    static_cast<screentest::CTestScreenHost&>(Host()).bWasteTankFull = TRUE;
}

using namespace calibtest;

// Gives the settings distinct values, so that a field sent in another's place changes the expected
// bytes.
class CalibPrintSetupTest : public CalibTest {
protected:
    CalibPrintSetupTest()
    {
        MainDialogSettings& s = screens.settings;
        s.m_nPrintFrequency600DPINormal = 28000;
        s.m_nPrintFrequency600DPIInterleave = 18000;
        s.m_nPrintFrequency900DPINormal = 27000;
        s.m_nPrintFrequency900DPIInterleave = 17000;
        s.m_nPrintFrequency18pl600DPINormal = 20000;
        s.m_nPrintFrequency18pl600DPIInterleave = 15000;
        s.m_nPrintFrequency18pl900DPINormal = 19000;
        s.m_nPrintFrequency18pl900DPIInterleave = 14000;
        s.m_nFeedingMoveSpeed = 150;
        CalibrationTabValues& c = screens.calibration;
        c.m_nCalibCSpeed = 5;
        c.m_nCalibFSpeed = 3;
        // Negative on purpose, to show that the margin is sent as a signed 16-bit value.
        c.m_nCalibTopMargin = -5;
        c.m_nCalibRightMargin = 120;
        screens.adjustment.m_nRightMarginApplied = 17000;
        // Six compensation sets, told apart by their index: set 3 holds 13, 23, 653, 303 and 997.
        for (int k = 0; k < 6; ++k) {
            ShipTabValues& ship = screens.ship;
            ship.m_nCompensationDiffAreaUm[k] = 10 + k;
            ship.m_nCompensationRetryNumber[k] = 20 + k;
            ship.m_nCompensationFirstMinusValue[k] = 650 + k;
            ship.m_nCompensationMoreMoveMinus[k] = 300 + k;
            ship.m_nCompensationLessMoveMinus[k] = 1000 - k;
        }
        for (int m = 0; m < kAlignDpiModes; ++m)
            for (int c8 = 0; c8 < kAlignColours; ++c8) {
                // Seen as one flat table with j = m * 8 + c8, the horizontal values are j - 3 and
                // the bidirectional ones -j. The head table test computes its expected bytes from
                // this.
                screens.adjustment.m_nHoriApplied[m][c8] = m * 8 + c8 - 3;
                screens.adjustment.m_nBidirApplied[m][c8] = -(m * 8 + c8);
            }
        // The sign alternates, so both signs pass through the 16-bit encoding: mode 2 holds 200
        // and mode 3 holds -300.
        for (int k = 0; k < kFeedModes; ++k)
            screens.adjustment.m_nFeedApplied[k] = k % 2 ? -100 * k : 100 * k;
    }
    // The most recent write to the address, or an empty vector when there was none, so a missing
    // write fails the comparison instead of reading past the end.
    Bytes Last(WORD address)
    {
        const std::vector<Bytes> all = Written(address);
        return all.empty() ? Bytes{} : all.back();
    }
};

// Low byte first, two's complement: 17000 is 0x4268 and gives 68 42, and -5 gives FB FF.
Bytes LE16(int v)
{
    return {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)};
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(CalibPrintSetupTest, TheSetUpGoesOutInOrderWithTheDropSetsFrequencies)
{
    for (const int nMaxDrop : {0, 1}) {
        Machine([](CSimMachine& m) { m.ClearRequests(); });
        screens.ship.m_nMaxDrop = nMaxDrop;
        ASSERT_EQ(SendCalibPrintSetup(), 0);
        EXPECT_EQ(WritesTrace(), (std::vector<Request>{
                                     {W, REG_PRINT_FREQUENCY}, {W, REG_JOB_DATA_TYPE}, {W, REG_CALIB_PRINT_PARAMS}}));
        // Max Drop selects a whole set of four: normal and interleave at 600 DPI, then the same at
        // 900 DPI.
        const Bytes frequencies = nMaxDrop ? Cat({LE16(20000), LE16(15000), LE16(19000), LE16(14000)})
                                           : Cat({LE16(28000), LE16(18000), LE16(27000), LE16(17000)});
        // Four frequencies and the feeding speed 150 take ten bytes; six zeros fill the block to
        // 16. The parentheses matter: Bytes(6, 0) is six zeros, while Bytes{6, 0} would be the two
        // bytes 6 and 0.
        EXPECT_EQ(Last(REG_PRINT_FREQUENCY), Cat({frequencies, LE16(150), Bytes(6, 0)})) << "Max Drop " << nMaxDrop;
        EXPECT_EQ(Last(REG_JOB_DATA_TYPE), Bytes(4, 0));
        // C-speed, F-speed, the applied margin, the top margin -5 as FB FF, the tab's right margin.
        EXPECT_EQ(Last(REG_CALIB_PRINT_PARAMS), Cat({{5, 3}, LE16(17000), {0xFB, 0xFF}, LE16(120), Bytes(24, 0)}));
    }
}

TEST_F(CalibPrintSetupTest, AFailedSetUpWriteSendsNothingAfterIt)
{
    // The second of the three writes fails, so the first must be in the log and the third must
    // not.
    AddFault({SimReplyFault::NoReply, WORD{REG_JOB_DATA_TYPE}, W, kOneTransaction});
    EXPECT_EQ(SendCalibPrintSetup(), -1);
    EXPECT_EQ(Requests(W, REG_PRINT_FREQUENCY), 1);
    EXPECT_EQ(Requests(W, REG_CALIB_PRINT_PARAMS), 0);
}

// The three flags passed to SendHeadTables, the compensation set to use and the setting that keeps
// the feed compensation switched off.
struct HeadTableCase {
    int bHori, bBidir, bFeed;
    int nCalibValue;
    int bNotApply;
};

void PrintTo(const HeadTableCase& c, std::ostream* os)
{
    *os << c.bHori << c.bBidir << c.bFeed << " set " << c.nCalibValue << (c.bNotApply ? " not applied" : "");
}

class HeadTablesTest : public CalibPrintSetupTest, public ::testing::WithParamInterface<HeadTableCase> {};

TEST_P(HeadTablesTest, TheTablesCarryTheValuesTheFlagsLetThrough)
{
    const HeadTableCase c = GetParam();
    screens.ship.m_nCalibValue = c.nCalibValue;
    screens.ship.m_nFeedCompensationNotApply = c.bNotApply;
    ASSERT_EQ(SendHeadTables(c.bHori, c.bBidir, c.bFeed), 0);
    EXPECT_EQ(WritesTrace(), (std::vector<Request>{{W, REG_PRINT_HEAD_TABLE_A},
                                                   {W, REG_PRINT_HEAD_TABLE_B},
                                                   {W, REG_PRINT_HEAD_TABLE_C},
                                                   {W, REG_LINEAR_FEED_COMPEN}}));
    Bytes tableA(32, 0), tableB(32, 0), tableC(16, 0);
    // Added to table B per block of eight entries, whether or not the bidirectional flag is set.
    constexpr int kModeOffsets[] = {0, -10, 7, -2};
    for (int j = 0; j < 32; ++j) {
        if (c.bHori)
            tableA[j] = static_cast<BYTE>(j - 3);
        // For j = 10 the block offset is -10: with the flag the byte is -10 - 10 = -20, or EC, and
        // without it -10, or F6.
        tableB[j] = static_cast<BYTE>((c.bBidir ? -j : 0) + kModeOffsets[j / 8]);
    }
    // Without the feed flag the loop does not run and table C stays zero. With it, k = 1 gives
    // -100, stored as 9C FF.
    for (int k = 0; k < 8 && c.bFeed; ++k) {
        const Bytes v = LE16(k % 2 ? -100 * k : 100 * k);
        tableC[2 * k] = v[0];
        tableC[2 * k + 1] = v[1];
    }
    EXPECT_EQ(Last(REG_PRINT_HEAD_TABLE_A), tableA);
    EXPECT_EQ(Last(REG_PRINT_HEAD_TABLE_B), tableB);
    EXPECT_EQ(Last(REG_PRINT_HEAD_TABLE_C), tableC);
    const int k = c.nCalibValue;
    auto le32 = [](int v) { return Bytes{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; };
    // The setting that blocks the compensation clears this byte alone. Case 0 1 1 4 1 expects 0
    // here although table C still carries its feed values.
    const BYTE bOn = c.bFeed && !c.bNotApply ? 1 : 0;
    // The set's values go whatever the flag; byte 0 alone switches the compensation.
    // clang-format off
    EXPECT_EQ(Last(REG_LINEAR_FEED_COMPEN), Cat({{bOn, 0, 0, 0}, le32(10 + k), {BYTE(20 + k), 0, 0, 0}, le32(650 + k),
                                                 le32(300 + k), le32(1000 - k), Bytes(8, 0)}));
    // clang-format on
}

// The six cases use the compensation sets 0 to 5 once each and include each of the three flags
// both on and off.
INSTANTIATE_TEST_SUITE_P(Flags, HeadTablesTest,
                         ::testing::Values(HeadTableCase{1, 1, 1, 0, 0}, HeadTableCase{1, 1, 0, 1, 0},
                                           HeadTableCase{0, 0, 0, 2, 0}, HeadTableCase{1, 0, 1, 3, 0},
                                           HeadTableCase{0, 1, 1, 4, 1}, HeadTableCase{1, 1, 1, 5, 0}));

TEST_F(CalibPrintSetupTest, AFailedHeadTableWriteSendsNothingAfterIt)
{
    // The failure is placed at the second table, so the log must show table A and neither of the
    // two writes that follow table B.
    AddFault({SimReplyFault::NoReply, WORD{REG_PRINT_HEAD_TABLE_B}, W, kOneTransaction});
    EXPECT_EQ(SendHeadTables(1, 1, 1), -1);
    EXPECT_EQ(Requests(W, REG_PRINT_HEAD_TABLE_A), 1);
    EXPECT_EQ(Requests(W, REG_PRINT_HEAD_TABLE_C), 0);
    EXPECT_EQ(Requests(W, REG_LINEAR_FEED_COMPEN), 0);
}

// ---- Readiness ----

struct ReadinessCase {
    const char* name;
    // Applied after the safety sensor is switched on and before the check, so a case can also
    // switch the sensor off again.
    std::function<void(CMachineStatus&, ShipTabValues&)> set;
    const char* pszMessage; // nullptr: ready
    bool bCoverLog;
};

void PrintTo(const ReadinessCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadinessTest : public CalibTest, public ::testing::WithParamInterface<ReadinessCase> {
protected:
    ReadinessTest() : CalibTest(false) {}
};

TEST_P(ReadinessTest, EachCheckRefusesWithItsMessageInItsOrder)
{
    const ReadinessCase& c = GetParam();
    // On for each case by default, since an open cover is ignored without it.
    screens.ship.m_nSafetySensor = 1;
    c.set(host.status, screens.ship);
    EXPECT_EQ(CheckMachineReadyToPrint(), c.pszMessage ? -1 : 0);
    EXPECT_EQ(boxes.texts, c.pszMessage ? std::vector<CString>{c.pszMessage} : std::vector<CString>{});
    EXPECT_EQ(screens.logLines, c.bCoverLog ? std::vector<CString>{"Cover Opened\n"} : std::vector<CString>{});
}

// Several cases raise two conditions at once to fix the order: head up before cover, pause switch
// before waste tank, waste tank before the error word. The alarm case uses bit 40, so a check of
// the low 32 bits alone would miss it. The names become part of the test names and must be plain
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Checks, ReadinessTest,
    ::testing::Values(ReadinessCase{"Ready", [](CMachineStatus&, ShipTabValues&) {}, nullptr, false},
                      ReadinessCase{"HeadUpWinsOverTheCover",
                                    [](CMachineStatus& m, ShipTabValues&) { m.m_bHeadUp = m.m_bCoverOpen = 1; },
                                    "The Head Up state.", false},
                      ReadinessCase{"CoverOpen", [](CMachineStatus& m, ShipTabValues&) { m.m_bCoverOpen = 1; },
                                    "Cover Opened.", true},
                      ReadinessCase{"CoverOpenWithoutTheSafetySensor",
                                    [](CMachineStatus& m, ShipTabValues& s) {
                                        m.m_bCoverOpen = 1;
                                        s.m_nSafetySensor = 0;
                                    },
                                    nullptr, false},
                      ReadinessCase{"PauseSwitch",
                                    [](CMachineStatus& m, ShipTabValues&) {
                                        m.m_bCtrlPauseReq = 1;
                                        SetWasteTankFull();
                                    },
                                    "Pause switch is pressed.", false},
                      ReadinessCase{"WasteTank",
                                    [](CMachineStatus& m, ShipTabValues&) {
                                        SetWasteTankFull();
                                        m.m_ErrorWord = 1;
                                    },
                                    "Waste Tank Full", false},
                      ReadinessCase{"AnyAlarm", [](CMachineStatus& m, ShipTabValues&) { m.m_ErrorWord = 1ULL << 40; },
                                    "Please clear the error.", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadinessTest, TheWinderInManualModeIsAskedOnceAndTheOtherChecksStillRun)
{
    host.status.m_bWinderManual = 1;
    CString strAsked;
    // Installed before the call because the question is modal: the check does not return until it
    // is answered. The text is read before the click that closes the dialog.
    platform::test::OnNextModal([&](CDialog& d) {
        strAsked = static_cast<CMessageDlg&>(d).m_strMessage;
        platform::test::Click(d, IDOK);
    });
    // Makes the effect of a Yes visible: the check has to go on past the question and refuse for
    // the head.
    host.status.m_bHeadUp = 1;
    EXPECT_EQ(CheckMachineReadyToPrint(), -1);
    EXPECT_EQ(strAsked, "\r\nWinder is not the AUTO mode.\r\nDo you want to Print?");
    EXPECT_EQ(boxes.texts, std::vector<CString>{"The Head Up state."}) << "Yes goes on to the next checks";
    EXPECT_EQ(platform::test::TakeOpenedModals().size(), 1u);

    // No refuses without a further message.
    platform::test::AnswerNextModal(IDCANCEL);
    boxes.texts.clear();
    // The head is still up, yet no message appears, which shows that the winder question comes
    // first and that a No ends the check there.
    EXPECT_EQ(CheckMachineReadyToPrint(), -1);
    EXPECT_TRUE(boxes.texts.empty());

    host.status.m_bHeadUp = 0;
    platform::test::AnswerNextModal(IDOK);
    EXPECT_EQ(CheckMachineReadyToPrint(), 0);
}

class ReadinessOnceTest : public CalibTest {
protected:
    ReadinessOnceTest() : CalibTest(false) {}
};

TEST_F(ReadinessOnceTest, AWinderQuestionAnsweredBeforeIsNotAskedAgainAndTheOtherChecksRun)
{
    host.status.m_bWinderManual = 1;
    // The argument says that the winder question was answered before. Manual mode alone then no
    // longer asks or refuses, while the head up state below still does.
    EXPECT_EQ(CheckMachineReadyToPrint(true), 0);
    host.status.m_bHeadUp = 1;
    EXPECT_EQ(CheckMachineReadyToPrint(true), -1);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"The Head Up state."});
    EXPECT_TRUE(platform::test::TakeOpenedModals().empty()) << "nothing asked";
}

TEST_F(CalibPrintSetupTest, TheSecondSetUpStepWritesNothingAndTheHeadsAreAlwaysWarm)
{
    Machine([](CSimMachine& m) { m.ClearRequests(); });
    // The return value 0 counts as success, as for the other set-up calls. The checks below show
    // that it came without a write or a question.
    EXPECT_EQ(CalibPrintSetupStep2(), 0);
    EXPECT_EQ(IsHeadTempReady(), 1);
    EXPECT_TRUE(WritesTrace().empty());
    EXPECT_TRUE(platform::test::TakeOpenedModals().empty());
}

TEST_F(ReadinessTest, TheStopIsAskedAndOnlyAConfirmedCancelCountsAsStopped)
{
    struct Case {
        UINT nAnswer;
        INT_PTR nCancelResult;
        int nExpected;
        size_t nCancels;
    };
    // In order: a No leaves the print running and opens no cancel wait; a Yes with a completed
    // wait returns 1; a Yes whose wait is itself cancelled returns 7, the same as a No.
    for (const Case c : {Case{IDCANCEL, IDOK, 7, 0}, Case{IDOK, IDOK, 1, 1}, Case{IDOK, IDCANCEL, 7, 1}}) {
        screens.cancelWaits.clear();
        // Stands in for the cancel wait and returns the result of the case. It refers to c of the
        // current pass, so it is installed anew each time.
        screens.runPrintCancelWait = [&](int, int) { return c.nCancelResult; };
        CString strAsked;
        platform::test::OnNextModal([&](CDialog& d) {
            strAsked = static_cast<CMessageDlg&>(d).m_strMessage;
            platform::test::Click(d, c.nAnswer);
        });
        EXPECT_EQ(ConfirmStopPrint(), c.nExpected);
        EXPECT_EQ(strAsked, "\r\n\r\nPrinting Cancel ?");
        // Asserted before the index below, which needs at least one recorded wait.
        ASSERT_EQ(screens.cancelWaits.size(), c.nCancels);
        if (c.nCancels) {
            EXPECT_EQ(screens.cancelWaits[0], (std::pair<int, int>{1, 1})) << "paused first, abort mode 1";
        }
    }
}

} // namespace
