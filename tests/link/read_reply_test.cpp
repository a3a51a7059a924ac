// Read replies as the screens see them: each register's data in its member.

#include "link/gui_protocol.h"
#include "link/register_frame.h"
#include "link/register_map.h"
#include "link_test_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using linktest::CTestLinkHost;
using Bytes = std::vector<BYTE>;

// Feeds framed read replies into the link protocol byte by byte and checks that the decoded data
// reaches the right members of a test host. The fixture owns that host; its helper first marks a
// read of the address as outstanding, since the receiver compares a reply with the last command
// and address, and then delivers the frame. The tests then look at the host's members, counters
// and control texts. A table of registers runs on a new host per row, and the last test queries
// the register map without a host.
class ReadReplyTest : public ::testing::Test {
protected:
    ReadReplyTest() : m_scoped(host) {}

    // The reply of a read of wAddr, as the receiver delivers it.
    void Reply(WORD wAddr, const Bytes& data)
    {
        BYTE frame[kFrameBufferSize] = {};
        const int n = BuildRequestFrame(frame, FRAME_CMD_READ, wAddr, static_cast<BYTE>(data.size()), data.data(),
                                        static_cast<int>(data.size()));
        // Stands in for sending the read: the receiver drops a reply whose address is not the
        // outstanding one, so both values must be set before the first byte.
        host.protocol.m_byTxCmd = FRAME_CMD_READ;
        host.protocol.m_wTxAddr = wAddr;
        for (int i = 0; i < n; ++i)
            host.protocol.OnReceiveByte(frame[i]);
        // State 1 means a complete reply with a correct checksum. A failing ASSERT leaves this
        // helper but not the calling test, which goes on to its own checks.
        ASSERT_EQ(host.protocol.m_nReplyState, 1);
    }

    // Declared before m_scoped, which is constructed from it. Members are destroyed in reverse
    // order, so the host outlives the scope object.
    CTestLinkHost host;

private:
    linktest::ScopedLinkHost m_scoped;
};

// Byte i holds first + i, so a decoded value tells which reply byte it came from. The cast wraps
// above 255.
Bytes Sequence(int n, int first = 0)
{
    Bytes b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<BYTE>(first + i);
    return b;
}

TEST_F(ReadReplyTest, VersionTextsComeFromTheirRegisters)
{
    Bytes text(24, 0);
    const char szVersion[] = "PX7362 V2.10";
    // Leaves out the terminating zero: 12 characters are copied, and the zeros already in the
    // 24-byte reply end the text.
    std::copy(szVersion, szVersion + sizeof szVersion - 1, text.begin());
    Reply(REG_FIRMWARE_VERSION, text);
    Reply(REG_HW_FPGA_VERSION, {0x21, 0x10, 0x03, 0x45});

    EXPECT_EQ(host.status.m_strFirmwareVersion, "PX7362 V2.10");
    EXPECT_EQ(host.status.m_strHardwareVersion, "1.0.2.1");
    EXPECT_EQ(host.status.m_strFpgaVersion, "4.5.0.3");
    EXPECT_EQ((host.texts[{LinkPage::PrinterInformationTab, 1683}]), "PX7362 V2.10");
    EXPECT_EQ((host.texts[{LinkPage::PrinterInformationTab, 1684}]), "4.5.0.3");
}

TEST_F(ReadReplyTest, HeadTemperaturesAreReordered)
{
    // Y, R, O, M, K, B, Gy, C in the reply as 100, 101, ... tenths of a degree.
    Bytes data(20, 0);
    // A temperature takes two bytes, low byte first. The values 100 to 107 fit the low byte, so
    // the high bytes stay 0, as do the four bytes behind the eight values.
    for (int i = 0; i < 8; ++i)
        data[2 * static_cast<std::size_t>(i)] = static_cast<BYTE>(100 + i);
    Reply(REG_HEAD_TEMP_VOLT, data);

    // Even reply positions come first, then the odd ones: entry 1 is reply value 2 (102), entry 4
    // is reply value 1 (101).
    const int expected[8] = {100, 102, 104, 106, 101, 103, 105, 107}; // Y, O, K, Gy, R, M, B, C
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(host.control.m_nHeadTemp[i], expected[i]) << "entry " << i;
}

TEST_F(ReadReplyTest, HeadInformationRecordSkipsReplyByte22)
{
    // Byte i is 0x30 + i, so bytes 0-7 read as the digits "01234567" and byte 13 is 0x3D. Byte 22
    // holds 0x46; the unit voltages start at 0x47 because it is passed over.
    Bytes data = Sequence(32, 0x30);
    data[8] = 0xF6; // -1.0 V
    // Slots lie four addresses apart, so this offset selects entry 2.
    Reply(REG_HEAD_INFO_RECORD + 4 * 2, data);

    const HeadInfoRecord& r = host.control.m_HeadInfo[2];
    EXPECT_EQ(std::string(r.szSerialNo, 8), "01234567");
    EXPECT_EQ(r.chAdjVolt, -10);
    EXPECT_EQ(r.byStopFunc, 0x39);
    EXPECT_EQ(r.achDelaySel[3], 0x3D);
    EXPECT_EQ(r.ullDriveNo, 0x4544434241403F3EULL); // reply bytes 14-21
    EXPECT_EQ(r.abyUnitVolt[0], 0x47);              // reply byte 23
    EXPECT_EQ(r.abyUnitVolt[3], 0x4A);
    EXPECT_EQ(host.control.m_HeadInfo[1].ullDriveNo, 0u);
}

TEST_F(ReadReplyTest, SeriesRegistersFillTheirSlot)
{
    // Slot 3 of 32 bytes covers indexes 3 * 32 = 96 to 127. Index 95 is checked as well, to catch
    // a write that starts too early.
    Reply(REG_WAVEFORM_DATA_IN + 4 * 3, Sequence(32, 1));
    EXPECT_EQ(host.ship.m_WaveformData[96], 1);
    EXPECT_EQ(host.ship.m_WaveformData[127], 32);
    EXPECT_EQ(host.ship.m_WaveformData[95], 0);

    Reply(REG_HEAD_INFO_RECORD + 4 * 8, Sequence(32, 0x41)); // the ninth slot is taken too
    EXPECT_EQ(host.control.m_HeadInfo[8].szSerialNo[0], 'A');
}

TEST_F(ReadReplyTest, RepliesLandInTheirMembers)
{
    // The lambdas capture nothing and receive the host as an argument, so a row can run on a host
    // created for it. Some rows carry more than is kept: the alarm word uses six of its eight
    // bytes. In the status flags, bit 7 of the second byte becomes bit 8, so 0x05, 0x80 gives
    // 0x105.
    struct Case {
        WORD wAddr;
        Bytes data;
        std::function<bool(CTestLinkHost&)> check;
        const char* pszWhat;
    } cases[] = {
        {REG_ERROR_WORD,
         {1, 2, 3, 4, 5, 6, 7, 8},
         [](CTestLinkHost& h) { return h.status.m_ErrorWord == 0x060504030201ULL && h.nErrorIndicator == 1; },
         "six alarm bytes"},
        {REG_STATUS_FLAGS,
         {0x05, 0x80},
         [](CTestLinkHost& h) { return h.status.m_dwStatusFlags == 0x105 && h.nStatusIcons == 1; },
         "status flags"},
        {REG_EVENT_FLAGS,
         {0x81},
         [](CTestLinkHost& h) { return h.status.m_byEventFlags == 0x81 && h.nMachinePanel == 1; },
         "event byte"},
        {REG_PRINT_STATE,
         {0, 0, 1, 0, 0, 1, 9, 9},
         [](CTestLinkHost& h) { return h.status.m_PrintState[2] == 1 && h.status.m_PrintState[5] == 1; },
         "print state"},
        {REG_JET_TEST_STATE,
         {1, 3, 0, 0, 0x10, 0x27, 0, 0},
         [](CTestLinkHost& h) {
             // Reply bytes 0 and 1 go to entries 2 and 3, not 0 and 1. The value starts at byte 4,
             // low byte first: 0x2710 is 10000.
             return h.status.m_HeadUpDownState[2] == 1 && h.status.m_HeadUpDownState[3] == 3
                    && h.status.m_nJetTestValue == 10000;
         },
         "jet test"},
        {REG_HOME_COVER_STATE,
         {1, 0, 0, 0, 2, 0, 0, 0},
         [](CTestLinkHost& h) { return h.status.m_dwDiInputs2 == 1 && h.status.m_dwDiInputs == 2; },
         "home cover"},
        {REG_IO_STATUS, Sequence(32, 1),
         [](CTestLinkHost& h) {
             // Reply byte i is i + 1, so the expected values give the layout: inputs in bytes 0-7,
             // the extension from byte 8, the DIO word in bytes 10-13, and block entry 7 in byte
             // 23.
             return h.status.m_dwDiInputs == 0x0807060504030201ULL && h.status.m_IoStatusExt[0] == 9
                    && h.status.m_dwDioStatus == 0x0E0D0C0B && h.status.m_DioBlock[7] == 24;
         },
         "I/O status"},
        {REG_AUX_STATUS,
         {7, 0x34, 0x12, 9, 0x78, 0x56},
         [](CTestLinkHost& h) {
             // The fields are packed without padding: the 16-bit values start at bytes 1 and 4,
             // low byte first.
             return h.status.m_AuxStatus.byValue0 == 7 && h.status.m_AuxStatus.nValue1 == 0x1234
                    && h.status.m_AuxStatus.byValue3 == 9 && h.status.m_AuxStatus.nValue4 == 0x5678;
         },
         "aux status"},
        {REG_MEDIA_THICKNESS,
         {0xFE, 0xFF, 0, 0},
         [](CTestLinkHost& h) { return h.calibration.m_nMediaThicknessRead == -2; },
         "signed thickness"},
        {REG_HOME_CHECK_STATE,
         {2, 2, 5, 0},
         [](CTestLinkHost& h) {
             // The first three bytes fill an entry apiece; read as one little-endian number they
             // would give 0x050202.
             return h.calibration.m_nHomeCheckState[0] == 2 && h.calibration.m_nHomeCheckState[1] == 2
                    && h.calibration.m_nHomeCheckState[2] == 5;
         },
         "home check state"},
        {REG_TOTAL_PRINT_TIME,
         {0x10, 0x27, 0, 0},
         [](CTestLinkHost& h) { return h.ship.m_nTotalPrintTime == 10000 && h.ship.m_nTotalPrintTimePrev == 10000; },
         "total print time"},
        {REG_HEAD_GAP_ZERO_REF_VALUE,
         {0x2C, 0x01, 0, 0},
         [](CTestLinkHost& h) { return h.ship.m_nHeadGap0Reference == 300; },
         "head gap 0 reference"},
        {REG_BELT_LENGTH_RESULT,
         {0x40, 0x42, 0x0F, 0},
         [](CTestLinkHost& h) { return h.ship.m_nBeltLengthMeasured == 1000000; },
         "belt length"},
        {REG_BELT_CLEAN_POWER_DOWN_DONE,
         {1, 0, 0, 0},
         [](CTestLinkHost& h) { return h.setting.m_nBeltCleanPowerDownDone == 1; },
         "belt cleaning at power down"},
        {REG_SDRAM_TEST_RESULT,
         {1, 1, 0, 0},
         [](CTestLinkHost& h) { return h.test.m_nSdramTestResult[0] == 1 && h.test.m_nSdramTestResult[1] == 1; },
         "SDRAM test"},
        {REG_FW_HANDSHAKE_REPLY,
         {0x55, 0, 0, 0},
         [](CTestLinkHost& h) { return h.status.m_byFwHandshake == 0x55; },
         "handshake"},
    };
    for (const Case& c : cases) {
        // A new host per row starts the redraw counters afresh and keeps values stored by an
        // earlier row from satisfying a later check.
        CTestLinkHost fresh;
        linktest::ScopedLinkHost scoped(fresh);
        BYTE frame[kFrameBufferSize] = {};
        const int n = BuildRequestFrame(frame, FRAME_CMD_READ, c.wAddr, static_cast<BYTE>(c.data.size()), c.data.data(),
                                        static_cast<int>(c.data.size()));
        fresh.protocol.m_byTxCmd = FRAME_CMD_READ;
        fresh.protocol.m_wTxAddr = c.wAddr;
        for (int i = 0; i < n; ++i)
            fresh.protocol.OnReceiveByte(frame[i]);
        EXPECT_TRUE(c.check(fresh)) << c.pszWhat;
    }
}

TEST_F(ReadReplyTest, InkBlockRedrawsTheGaugesOnlyWhenItChanged)
{
    const Bytes block = {5, 4, 3, 2, 1, 0, 5, 5, 0};
    Reply(REG_INK_BLOCK, block);
    // The same block again must not redraw, so the count stays at 1 after two replies.
    Reply(REG_INK_BLOCK, block);
    EXPECT_EQ(host.nInkIndicators, 1);
    EXPECT_EQ(host.status.m_InkBlock[1], 4);

    host.nModelType = 5; // a model without gauges
    // The block differs from the stored one, so the unchanged count comes from the model type and
    // not from equal data.
    Reply(REG_INK_BLOCK, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(host.nInkIndicators, 1);
}

TEST_F(ReadReplyTest, WriteRepliesAndUnknownAddressesStoreNothing)
{
    // The helper still expects state 1: a reply from an address without a register completes the
    // transaction normally.
    Reply(0x7FF0, {9, 9, 9, 9});

    BYTE frame[kFrameBufferSize] = {};
    const BYTE data[4] = {1, 0, 0, 0};
    // The same data in a read reply would set m_nCleaningDone to 1. Here the command is a write,
    // so the reply is accepted but its data is not stored.
    const int n = BuildRequestFrame(frame, FRAME_CMD_WRITE, REG_CLEANING_DONE, 4, data, 4);
    host.protocol.m_byTxCmd = FRAME_CMD_WRITE;
    host.protocol.m_wTxAddr = REG_CLEANING_DONE;
    for (int i = 0; i < n; ++i)
        host.protocol.OnReceiveByte(frame[i]);

    EXPECT_EQ(host.protocol.m_nReplyState, 1);
    EXPECT_EQ(host.control.m_nCleaningDone, 0);
}

TEST(RegisterMap, EveryAddressFindsItsOwnRowSeriesIncluded)
{
    // No two rows overlap, and a series answers for each of its addresses.
    for (const RegisterInfo& r : RegisterMap()) {
        // If two rows overlapped at this address, the lookup could return the other one, which the
        // name comparison reveals.
        const RegisterInfo* pFound = FindRegister(r.wAddress);
        ASSERT_NE(pFound, nullptr) << r.pszName;
        EXPECT_STREQ(pFound->pszName, r.pszName);
    }
    // The series has nine slots, 0 to 8. An address inside it returns the row of the first slot,
    // and the address one slot further on belongs to no row.
    EXPECT_EQ(FindRegister(REG_HEAD_INFO_RECORD + 4 * 8)->wAddress, REG_HEAD_INFO_RECORD);
    EXPECT_EQ(FindRegister(REG_HEAD_INFO_RECORD + 4 * 9), nullptr);
    EXPECT_EQ(FindRegister(REG_STATUS_BLOCK + 2)->dir, RegDir::Status);
    EXPECT_EQ(FindRegister(REG_FEED_COMPEN_TABLE + 4 * 15)->nLength, 32);
}

} // namespace
