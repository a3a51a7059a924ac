// The periodic status block decoded into the machine status, the panels' texts and the three
// events it raises.

#include "link/gui_protocol.h"
#include "link/link_messages.h"
#include "link/print_status_texts.h"
#include "link_test_host.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using linktest::CTestLinkHost;

// Builds 60-byte status blocks field by field and hands them straight to the decoder, bypassing
// framing, checksum and timers. The setters return the block itself, so a test chains the fields
// it needs onto a default that reports no running print. The fixture's host collects the results:
// machine status members, control texts, posted messages and counters. Many tests decode several
// blocks in a row, because the decoder compares a block with what it remembers from earlier ones,
// and the order of those calls matters.
struct Block {
    std::array<BYTE, 60> b{};

    Block()
    {
        b[9] = 0x01; // no print runs
    }
    // Stores the low byte first in bytes 0 to 5; bits 48 and above are dropped.
    Block& ErrorWord(ULONGLONG w)
    {
        for (int i = 0; i < 6; ++i)
            b[static_cast<std::size_t>(i)] = static_cast<BYTE>(w >> (8 * i));
        return *this;
    }
    // Replaces the whole byte. Setting byte 9 therefore also overwrites the constructor's bit 0,
    // which must be included again if no print is to run.
    Block& Byte(int i, BYTE v)
    {
        b[static_cast<std::size_t>(i)] = v;
        return *this;
    }
    // Writes the low byte first from byte i: 36005 is 0x8CA5, so U32(10, 36005) puts 0xA5 in byte
    // 10 and 0x8C in byte 11. The caller keeps i at 56 or below.
    Block& U32(int i, DWORD v)
    {
        for (int k = 0; k < 4; ++k)
            b[static_cast<std::size_t>(i) + static_cast<std::size_t>(k)] = static_cast<BYTE>(v >> (8 * k));
        return *this;
    }
    // Covers bytes 27 to 30 and so leaves the control flags in byte 31 untouched.
    Block& PrintPhase(DWORD v) { return U32(27, v); }
};

class StatusBlockTest : public ::testing::Test {
protected:
    StatusBlockTest() : m_scoped(host) {}

    // A smaller nLen presents the block as cut short, although the array behind it still holds 60
    // bytes.
    void Decode(const Block& block, int nLen = 60) { host.protocol.DecodeStatusBlock(block.b.data(), nLen); }
    // The main dialog's handling of WM_ERROR_CHANGED ends by clearing this.
    void CloseErrorDisplay() { host.status.m_bErrorDlgOpen = 0; }

    CTestLinkHost host;

private:
    linktest::ScopedLinkHost m_scoped;
};

TEST_F(StatusBlockTest, EachNewAlarmWordIsLoggedOnce)
{
    Decode(Block().ErrorWord(0x04));
    EXPECT_EQ(host.alarmLog, (std::vector<ULONGLONG>{0x04}));
    EXPECT_EQ(host.Posted(WM_ERROR_CHANGED), 1);
    EXPECT_EQ(host.status.m_bErrorDlgOpen, 1);
    // Needed between alarms: a word that arrives while the flag is set is noted as shown but not
    // logged.
    CloseErrorDisplay();

    Decode(Block().ErrorWord(0x04)); // the word already shown: only the lamp refresh
    EXPECT_EQ(host.alarmLog.size(), 1u);
    EXPECT_EQ(host.nErrorIndicator, 2);

    Decode(Block().ErrorWord(0x0C)); // another word
    CloseErrorDisplay();
    // The 0 replaces the remembered word, so the next 0x0C counts as new although it was the last
    // alarm logged.
    Decode(Block().ErrorWord(0));
    Decode(Block().ErrorWord(0x0C)); // back after it was 0
    EXPECT_EQ(host.alarmLog, (std::vector<ULONGLONG>{0x04, 0x0C, 0x0C}));
    EXPECT_EQ(host.Posted(WM_ERROR_CHANGED), 3);
}

TEST_F(StatusBlockTest, AlarmWhileTheErrorDisplayIsOpenIsNotRaisedLater)
{
    // The word is remembered as shown even though nothing is logged, so the same word after
    // closing is no longer new.
    host.status.m_bErrorDlgOpen = 1;
    Decode(Block().ErrorWord(0x10));
    CloseErrorDisplay();
    Decode(Block().ErrorWord(0x10));

    EXPECT_TRUE(host.alarmLog.empty());
    EXPECT_EQ(host.status.m_ErrorWordShown, 0x10u);
}

TEST_F(StatusBlockTest, AlarmWhileATransactionWaitsIsKeptForItsEnd)
{
    // A waiting transaction does not lose the alarm: the word goes to m_ullPendingAlarm instead of
    // being logged and posted at once.
    host.protocol.m_bBusy = 1;
    Decode(Block().ErrorWord(0x20));

    EXPECT_TRUE(host.alarmLog.empty());
    EXPECT_EQ(host.Posted(WM_ERROR_CHANGED), 0);
    EXPECT_EQ(host.protocol.m_ullPendingAlarm, 0x20u);
}

TEST_F(StatusBlockTest, StatusFlagNineChangesRedrawTheIconsOnce)
{
    // The first block redraws the icons even though its flags are 0; the second, equal one does
    // not.
    Decode(Block());
    Decode(Block());
    EXPECT_EQ(host.nStatusIcons, 1);

    // Bit 7 of byte 9 becomes bit 8 of the status flags, hence 0x100. Bit 0 stays set to keep the
    // default of no running print.
    Decode(Block().Byte(9, 0x81)); // byte 9 bit 7 alone
    EXPECT_EQ(host.nStatusIcons, 2);
    EXPECT_EQ(host.status.m_dwStatusFlags, 0x100u);
}

TEST_F(StatusBlockTest, StatusBitsLandInTheirMembers)
{
    // Byte 7 is 1101 1101: from the low end ink empty 1, pause lamp 0, capping 1, belt cleaning 11
    // (3), roller 10 (2), spiral 1. In byte 8, 1011 1101, bit 1 is the home check request and is
    // clear.
    Decode(Block().Byte(6, 0xA5).Byte(7, 0xDD).Byte(8, 0xBD).Byte(9, 0x06).U32(23, 0x12345678));
    const CMachineStatus& s = host.status;

    EXPECT_EQ(s.m_dwStatusFlags, 0xA5u);
    EXPECT_EQ(s.m_byEventFlags, 0xDD); // 1101 1101
    EXPECT_EQ(s.m_bMainInkEmpty, 1);
    EXPECT_EQ(s.m_bPauseLamp, 0);
    EXPECT_EQ(s.m_bCapping, 1);
    EXPECT_EQ(s.m_nBeltCleanState, 3);
    EXPECT_EQ(s.m_nRollerState, 2);
    EXPECT_EQ(s.m_bSpiralOn, 1);
    EXPECT_EQ(s.m_bCoverOpen, 1); // 1011 1101
    EXPECT_EQ(s.m_bMiswinder, 1);
    EXPECT_EQ(s.m_bWrinkle, 1);
    EXPECT_EQ(s.m_bDryerExist, 1);
    EXPECT_EQ(s.m_bCollisionSensor, 1);
    EXPECT_EQ(s.m_bMediaEnd, 1);
    EXPECT_EQ(s.m_bHomeCheckReq, 0);
    EXPECT_EQ(s.m_PrintState[0], 0);
    EXPECT_EQ(s.m_PrintState[1], 1);
    EXPECT_EQ(s.m_bPrintStateBit2, 1);
    EXPECT_EQ(s.m_dwDioStatus, 0x12345678u);
    EXPECT_EQ(host.nMachinePanel, 1);
}

TEST_F(StatusBlockTest, HomeCheckIsAskedForOncePerRequestAndOnlyWhenIdle)
{
    const Block request = Block().Byte(8, 0x02);
    host.protocol.m_bBusy = 1;
    // A request that arrives while the link is busy is not used up: the same bit posts the message
    // at the first idle block.
    Decode(request);
    EXPECT_EQ(host.Posted(WM_HOME_CHECK_REQUEST), 0);

    host.protocol.m_bBusy = 0;
    Decode(request);
    // m_bHomeCheckPosted holds back a second message while the bit stays set, so the count remains
    // 1.
    Decode(request);
    EXPECT_EQ(host.Posted(WM_HOME_CHECK_REQUEST), 1);

    host.status.m_bHomeCheckPosted = 0; // the home check handler ran; the bit is still set
    Decode(request);
    EXPECT_EQ(host.Posted(WM_HOME_CHECK_REQUEST), 2);
}

TEST_F(StatusBlockTest, TotalPrintTimeIsShownWhileNoJobTabJobRuns)
{
    // The language is a global and not part of the host, so the test sets it before comparing
    // texts.
    g_nLanguage = 0;
    // The block counts tenths of a second: 36005 / 10 gives 3600 whole seconds, shown as one hour.
    // The undivided number is kept in m_nTotalPrintTimePrev.
    Decode(Block().U32(10, 36005));

    EXPECT_EQ((host.texts[{LinkPage::PrinterInformationTab, 1685}]), "1h 0m 0s");
    EXPECT_EQ((host.texts[{LinkPage::ShipTab, 1617}]), "1h 0m 0s");
    EXPECT_EQ((host.texts[{LinkPage::ManagerSettingTab, 1617}]), "1h 0m 0s");
    EXPECT_EQ(host.ship.m_nTotalPrintTime, 3600);
    EXPECT_EQ(host.ship.m_nTotalPrintTimePrev, 36005);

    host.texts.clear();
    host.bJobActive = TRUE;
    Decode(Block().U32(10, 36015));
    EXPECT_TRUE(host.texts.empty());
    EXPECT_EQ(host.ship.m_nTotalPrintTime, 36015);
}

TEST_F(StatusBlockTest, ProgressDrivesTheSpeedMeasurementOfAJobTabJob)
{
    host.bJobActive = TRUE;
    host.dwJobLength = 8;
    // The last pass has phase 3 of length 8, 300 / 8 = 37 after truncation, and 4500000
    // micrometres, shown as 4.5 m.
    for (DWORD phase : {0u, 1u, 2u, 3u})
        Decode(Block().PrintPhase(phase).U32(32, 1500000 * phase));

    EXPECT_EQ(host.nSpeedStarts, 2); // phase 0, then 1
    EXPECT_EQ(host.nSpeedEnds, 2);   // phases 2 and 3
    EXPECT_EQ(host.nProgressPercent, 37);
    EXPECT_EQ(host.nJobProgress, 37);
    EXPECT_EQ(g_strCurPrintedLength, "4.5[m]");

    // A nonzero value is planted so that the reset by phase 0 can be seen.
    host.status.m_dSpeedFeedLength = 12.5;
    Decode(Block().PrintPhase(0));
    EXPECT_EQ(host.status.m_dSpeedFeedLength, 0.0);
    EXPECT_EQ((host.texts[{LinkPage::MainDialog, 1616}]), "0[m]\r\n0[m/h]\r\n0[㎡/h]");
}

TEST_F(StatusBlockTest, ProgressWithNoJobLengthIsZero)
{
    host.dwJobLength = 0;
    // Phase 5 with length 0 must give 0 percent without a division.
    Decode(Block().PrintPhase(5));
    EXPECT_EQ(host.nProgressPercent, 0);
}

TEST_F(StatusBlockTest, ImperialUnitsShowYards)
{
    host.bJobActive = TRUE;
    host.nUnitSystem = 1;
    // 914400 micrometres are exactly one yard, so the expected text has no rounding in it. Yards
    // are shown with two decimals, metres with one.
    Decode(Block().PrintPhase(2).U32(32, 914400)); // 0.9144 m
    EXPECT_EQ(g_strCurPrintedLength, "1.00[yd]");

    Decode(Block().PrintPhase(0));
    EXPECT_EQ((host.texts[{LinkPage::MainDialog, 1616}]), "0[yd]\r\n0[ft/h]\r\n0[ft²/h]");
}

TEST_F(StatusBlockTest, APrintWithNoJobListJobRunningLeavesTheJobRowAndTheMeterAlone)
{
    host.dwJobLength = 4;
    // The printed length text is a global, so a known value is set first. Phase 2 would otherwise
    // turn it into 1.4[m].
    g_strCurPrintedLength = "1.0[m]";
    // Ends with phase 0, which in a job-list job would reset the meter text; here even that must
    // not touch it.
    for (DWORD phase : {1u, 2u, 0u})
        Decode(Block().PrintPhase(phase).U32(32, 700000 * phase));

    EXPECT_EQ(host.nJobProgress, -1);
    EXPECT_EQ(host.nSpeedStarts, 0);
    EXPECT_EQ(host.nSpeedEnds, 0);
    EXPECT_EQ(g_strCurPrintedLength, "1.0[m]");
    EXPECT_EQ(host.texts.count({LinkPage::MainDialog, 1616}), 0u);
}

TEST_F(StatusBlockTest, PrintTabJobsLeaveTheJobRowAlone)
{
    host.bPrintFromPrintTab = TRUE;
    host.dwJobLength = 4;
    // 2 of 4 gives 50 percent for the overall progress, while the job row keeps the host's initial
    // -1.
    Decode(Block().PrintPhase(2));

    EXPECT_EQ(host.nProgressPercent, 50);
    EXPECT_EQ(host.nJobProgress, -1);
    EXPECT_EQ(host.nSpeedEnds, 0);
}

TEST_F(StatusBlockTest, PauseSwitchIsPassedOnOneRequestAtATime)
{
    host.bJobActive = TRUE;
    Decode(Block()); // first block: released, taken up as a resume request
    // Clears the request as its handler would. While it is nonzero no further request is posted,
    // and the press below would go unnoticed.
    host.status.m_nJobStateReq = 0;
    host.posted.clear();

    Decode(Block().Byte(31, 0x02));
    EXPECT_EQ(host.Posted(WM_JOB_STATE_CHANGED), 1);
    EXPECT_EQ(host.status.m_nJobStateReq, 2);

    // The release is held back but not lost: request 2 is still pending, so the change is posted
    // by the first block decoded after it is cleared.
    Decode(Block()); // released before the request was handled
    EXPECT_EQ(host.Posted(WM_JOB_STATE_CHANGED), 1);

    host.status.m_nJobStateReq = 0; // the handler paused the job
    Decode(Block());
    EXPECT_EQ(host.Posted(WM_JOB_STATE_CHANGED), 2);
    EXPECT_EQ(host.status.m_nJobStateReq, 1);
}

TEST_F(StatusBlockTest, PauseSwitchWithoutAJobTabJobIsNotTakenUpLater)
{
    // The switch position is remembered even without a job, so the same position seen once a job
    // runs is no change and posts nothing.
    Decode(Block().Byte(31, 0x02));
    host.bJobActive = TRUE;
    Decode(Block().Byte(31, 0x02));

    EXPECT_EQ(host.Posted(WM_JOB_STATE_CHANGED), 0);
}

TEST_F(StatusBlockTest, WinderModeTextFollowsTheController)
{
    g_nLanguage = 0;
    Decode(Block().Byte(31, 0x30));
    EXPECT_EQ((host.texts[{LinkPage::SettingTab, 1843}]), "MANUAL");
    EXPECT_EQ(host.status.m_bHeadUp, 1);

    Decode(Block());
    EXPECT_EQ((host.texts[{LinkPage::SettingTab, 1843}]), "AUTO");
}

TEST_F(StatusBlockTest, FeedCompensationValuesAreShownOnRequest)
{
    // The fourth value is signed and travels as 0xFFFFFFFC; it must come back as -4. The count at
    // byte 52 is a single byte, and the next value starts at 56.
    Block block = Block().U32(36, 11).U32(40, 22).U32(44, 33).U32(48, static_cast<DWORD>(-4)).Byte(52, 5).U32(56, 66);
    Decode(block);
    EXPECT_EQ(host.status.m_FeedCompDebug[3], -4);
    // Uses find because operator[] would insert an empty text and so create the very entry whose
    // absence is checked.
    EXPECT_TRUE(host.texts.find({LinkPage::MainDialog, 1844}) == host.texts.end());

    host.status.m_bShowFeedCompDebug = 1;
    Decode(block);
    EXPECT_EQ((host.texts[{LinkPage::MainDialog, 1844}]), "리니어=11");
    EXPECT_EQ((host.texts[{LinkPage::MainDialog, 1846}]), "보정목표=33");
    EXPECT_EQ((host.texts[{LinkPage::MainDialog, 1847}]), "오차=-4");
    EXPECT_EQ((host.texts[{LinkPage::MainDialog, 1848}]), "회수=5");
    EXPECT_EQ((host.texts[{LinkPage::MainDialog, 1849}]), "리니어2=66");
}

TEST_F(StatusBlockTest, ShortBlockLeavesTheFieldsItDoesNotCarry)
{
    host.status.m_FeedCompDebug[0] = 77;
    // With 38 bytes the printed length in bytes 32 to 35 is complete, but the value at 36 would
    // need bytes up to 39. The array does hold 11 there, so the length alone keeps the old 77 in
    // place.
    Decode(Block().U32(32, 2000000).U32(36, 11).ErrorWord(0x01), 38);

    EXPECT_EQ(host.status.m_ErrorWord, 0x01u);
    EXPECT_EQ(host.status.m_nPrintedLength, 2000000);
    EXPECT_EQ(host.status.m_FeedCompDebug[0], 77);
}

TEST_F(StatusBlockTest, InkLevelsRedrawTheGaugesWhenTheyChange)
{
    Decode(Block());
    Decode(Block());
    EXPECT_EQ(host.nInkIndicators, 1);
    EXPECT_EQ(host.status.m_InkBlock[0], 0);

    // The ink levels start at byte 14, so this changes entry 3. One changed level is enough for a
    // redraw.
    Decode(Block().Byte(14 + 3, 2));
    EXPECT_EQ(host.nInkIndicators, 2);
    EXPECT_EQ(host.status.m_InkBlock[3], 2);
}

} // namespace
