// What the simulated controller is told to hold comes out of the link in the console's members:
// its status block and its registers, requested and decoded the way the console does it.

#include "link/link_messages.h"
#include "link/print_status_texts.h"
#include "link/register_map.h"
#include "link_sim_fixture.h"
#include "text/texts.h"

#include <string>
#include <vector>

namespace {

using linktest::RunUntil;
using Bytes = std::vector<BYTE>;

constexpr int kControlTotalPrintTime = 1685; // printer information tab
constexpr int kControlWinderMode = 1843;     // user settings tab

class ScriptedMachineTest : public linktest::LinkSimTest {
protected:
    void SetUp() override
    {
        g_nLanguage = 0;
        ConnectLink();
    }

    // One status request, waited for as the keep-alive waits: until the reply was taken in.
    void PollStatus(WORD wAddr)
    {
        host.arms.erase(TIMER_STATUS_POLL);
        ASSERT_EQ(protocol.RequestStatus(wAddr, 38), 1);
        ASSERT_TRUE(RunUntil([&] { return host.arms.count(TIMER_STATUS_POLL) != 0; }));
    }
    CString TextOf(LinkPage page, int nID) { return host.texts[std::make_pair(page, nID)]; }
};

TEST_F(ScriptedMachineTest, StatusBlockDecodesFieldByField)
{
    SimStatusBlock block;
    block.errorWord = 0x060504030201ULL;
    block.subTankLow = 0x81;      // Y and C low
    block.eventFlags = 0x9D;      // ink empty, capping, belt cleaning 3, spiral
    block.machineFlags = 0x81;    // cover open, media end
    block.printFlags = 0x86;      // state bits 1 and 2, status flag 8
    block.totalPrintTime = 36005; // tenths: 1h 0m 0s
    block.inkBlock = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    block.ioStatus = 0x11223344;
    block.printProgress = 5;
    block.controlFlags = 0x31;     // paused, head up, winder manual
    block.printedLength = 2500000; // micrometres
    Machine([&](CSimMachine& m) { m.SetStatusBlock(0x66C2, block); });
    host.dwJobLength = 0; // no job length set

    PollStatus(0x66C2);

    const CMachineStatus& s = host.status;
    EXPECT_EQ(s.m_ErrorWord, 0x060504030201ULL);
    EXPECT_EQ(host.alarmLog, (std::vector<ULONGLONG>{0x060504030201ULL}));
    EXPECT_EQ(s.m_dwStatusFlags, 0x181u);
    EXPECT_EQ(s.m_bMainInkEmpty, 1);
    EXPECT_EQ(s.m_bPauseLamp, 0);
    EXPECT_EQ(s.m_bCapping, 1);
    EXPECT_EQ(s.m_nBeltCleanState, 3);
    EXPECT_EQ(s.m_nRollerState, 0);
    EXPECT_EQ(s.m_bSpiralOn, 1);
    EXPECT_EQ(s.m_bCoverOpen, 1);
    EXPECT_EQ(s.m_bMediaEnd, 1);
    EXPECT_EQ(s.m_bHomeCheckReq, 0);
    // The controller runs no print, so byte 9 bit 0 reads "print ended".
    EXPECT_EQ(Bytes(s.m_PrintState, s.m_PrintState + 2), (Bytes{1, 1}));
    EXPECT_EQ(s.m_bPrintStateBit2, 1);
    EXPECT_EQ(TextOf(LinkPage::PrinterInformationTab, kControlTotalPrintTime), CString("1h 0m 0s"));
    EXPECT_EQ(Bytes(s.m_InkBlock, s.m_InkBlock + 9), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(host.nInkIndicators, 1);
    EXPECT_EQ(s.m_dwDioStatus, 0x11223344u);
    EXPECT_EQ(s.m_nPrintPhase, 5u);
    EXPECT_EQ(host.nProgressPercent, 0) << "no job length: no division";
    EXPECT_EQ(host.nSpeedEnds, 0) << "no job-list job runs: no speed is measured";
    EXPECT_EQ(s.m_bCtrlStatusBit0, 1);
    EXPECT_EQ(s.m_bHeadUp, 1);
    EXPECT_EQ(TextOf(LinkPage::SettingTab, kControlWinderMode), CString("MANUAL"));
    EXPECT_EQ(s.m_nPrintedLength, 2500000);
    EXPECT_NE(g_strCurPrintedLength, CString("2.5[m]")) << "no job-list job runs: the meter keeps its text";

    // The other two addresses carry their own blocks; a repeated alarm word raises nothing.
    PollStatus(0x66C3);
    EXPECT_EQ(s.m_ErrorWord, 0u);
    EXPECT_EQ(s.m_nPrintPhase, 0u);
    EXPECT_EQ(host.alarmLog.size(), 1u);
}

TEST_F(ScriptedMachineTest, ReadRepliesLandInTheirMembers)
{
    const std::string version = "PX7362 MAIN V2.13";
    Bytes versionBytes(version.begin(), version.end());
    versionBytes.resize(24, 0);
    Bytes temps(20, 0);
    for (int head = 0; head < 8; ++head) // the reply's order: Y, R, O, M, K, B, Gy, C
        temps[2 * static_cast<std::size_t>(head)] = static_cast<BYTE>(200 + head);
    Machine([&](CSimMachine& m) {
        m.Registers().Write(REG_FIRMWARE_VERSION, versionBytes);
        m.Registers().Write(REG_HW_FPGA_VERSION, {0x21, 0x10, 0x03, 0x45});
        m.Registers().Write(REG_HEAD_TEMP_VOLT, temps);
        SimStatusBlock block; // the alarm word register reads the block's alarm bits
        block.errorWord = 0x800000000010ULL;
        m.SetStatusBlock(block);
        m.Registers().Write(REG_PRINT_STATE, {1, 0, 1, 0, 0, 1, 0, 0});
    });

    ASSERT_EQ(protocol.ReadRegister(REG_FIRMWARE_VERSION, 24), 1);
    ASSERT_EQ(protocol.ReadRegister(REG_HW_FPGA_VERSION, 4), 1);
    ASSERT_EQ(protocol.ReadRegister(REG_HEAD_TEMP_VOLT, 20), 1);
    ASSERT_EQ(protocol.ReadRegister(REG_ERROR_WORD, 8), 1);
    ASSERT_EQ(protocol.ReadRegister(REG_PRINT_STATE, 8), 1);

    EXPECT_EQ(host.status.m_strFirmwareVersion, CString(version.c_str()));
    EXPECT_EQ(host.status.m_strHardwareVersion, CString("1.0.2.1"));
    EXPECT_EQ(host.status.m_strFpgaVersion, CString("4.5.0.3"));
    // Held as Y, O, K, Gy, R, M, B, C.
    const int expected[8] = {200, 202, 204, 206, 201, 203, 205, 207};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(host.control.m_nHeadTemp[i], expected[i]) << i;
    EXPECT_EQ(host.status.m_ErrorWord, 0x800000000010ULL);
    EXPECT_EQ(host.nErrorIndicator, 1);
    EXPECT_EQ(Bytes(host.status.m_PrintState, host.status.m_PrintState + 6), (Bytes{1, 0, 1, 0, 0, 1}));
}

} // namespace
