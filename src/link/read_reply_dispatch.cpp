/*
 * Stores the data of a register read reply in the place the rest of the console reads it from.
 * DispatchReadReply looks up the received address in a constant table and calls that row's small
 * function with a ReplyTarget, which gives access to the protocol, the host, the machine status
 * and the reply bytes. The functions decode fixed byte offsets into the machine status or a tab's
 * reply struct, and a few also refresh the display. Addresses without a row are ignored.
 */
#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/register_map.h"
#include "link/reply_bytes.h"
#include "link/status_values.h"

#include <cstring>
#include <span>

namespace {

// Bytes 0 to 4 of m_abyReply come before the data, so offset 0 in the table's functions is reply
// byte 5.
constexpr int kReplyDataIndex = 5;
constexpr int kFirmwareVersionChars = 24;
constexpr int kControlFirmwareVersion = 1683;
constexpr int kControlFpgaVersion = 1684;

// Built anew for one reply and used only during that call. Since d points into the protocol's
// reply buffer, a store function has to copy what it wants to keep.
struct ReplyTarget {
    CGuiProtocol& protocol;
    CGuiLinkHost& host;
    CMachineStatus& main;
    const BYTE* d; // the reply's data
    int k;         // index within a register series
};

using StoreReply = void (*)(ReplyTarget& t);

// A count of 1 means the exact address only; a larger count also accepts addresses at steps of
// four, and their index arrives as k.
struct ReadReplyAction {
    WORD wAddress;
    BYTE nCount; // addresses in the series
    StoreReply pfnStore;
};

CString NibbleVersion(BYTE byHigh, BYTE byLow)
{
    CString str;
    str.Format("%d.%d.%d.%d", byHigh >> 4, byHigh & 15, byLow >> 4, byLow & 15);
    return str;
}

CString ByteText(const BYTE* p, int nBytes)
{
    // Each byte is one character of that code; a zero ends the text.
    CString str;
    // The length is tested before the byte is read, so a text that fills all nBytes needs no
    // ending zero.
    for (int i = 0; i < nBytes && p[i] != 0; ++i)
        str += static_cast<char32_t>(p[i]);
    return str;
}

// One row per register whose reply the console keeps.
const ReadReplyAction kReadReplyActions[] = {
    {REG_FIRMWARE_VERSION, 1,
     [](ReplyTarget& t) {
         t.main.m_strFirmwareVersion = ByteText(t.d, kFirmwareVersionChars);
         t.host.SetPageItemText(LinkPage::PrinterInformationTab, kControlFirmwareVersion, t.main.m_strFirmwareVersion);
     }},
    {REG_FW_HANDSHAKE_REPLY, 1, [](ReplyTarget& t) { t.main.m_byFwHandshake = t.d[0]; }},
    {REG_ERROR_WORD, 1,
     [](ReplyTarget& t) {
         // A reply replaces only the low 48 bits; the top 16 keep what they held. With
         // 0x0001000000000005 stored and 2 in the reply's low bits, the result is
         // 0x0001000000000002.
         t.main.m_ErrorWord = (t.main.m_ErrorWord & 0xFFFF000000000000ULL) | (ReplyU64(t.d, 0) & 0x0000FFFFFFFFFFFFULL);
         // The call takes no argument, so the new word has to be in the status before it.
         t.host.UpdateErrorIndicator();
     }},
    {REG_REFILL_STATUS, 1, [](ReplyTarget& t) { t.main.m_wRefillStatus = ReplyU16(t.d, 0); }},
    {REG_MAIN_INK_TANK_STATUS, 1, [](ReplyTarget& t) { t.main.m_wWarning = ReplyU16(t.d, 0); }},
    {REG_STATUS_FLAGS, 1,
     [](ReplyTarget& t) { StoreStatusFlags(t.main, t.host, t.d[0] + ((t.d[1] & 0x80) ? 0x100u : 0u)); }},
    {REG_EVENT_FLAGS, 1,
     [](ReplyTarget& t) {
         // Stored ahead of the panel update for the same reason as the error word.
         t.main.m_byEventFlags = t.d[0];
         t.host.UpdateMachineStatusPanel();
     }},
    {REG_INK_BLOCK, 1, [](ReplyTarget& t) { StoreInkBlock(t.main, t.host, t.d); }},
    {REG_PRINT_STATE, 1, [](ReplyTarget& t) { std::memcpy(t.main.m_PrintState, t.d, 6); }},
    {REG_PRINT_PAUSE_STATE, 1, [](ReplyTarget& t) { t.main.m_bPausedState = t.d[0]; }},
    {REG_AUX_STATUS, 1,
     [](ReplyTarget& t) {
         // The fields are packed without alignment: a byte at 0, 16 bits at 1, a byte at 3 and 16
         // bits at 4.
         t.main.m_AuxStatus.byValue0 = t.d[0];
         t.main.m_AuxStatus.nValue1 = ReplyU16(t.d, 1);
         t.main.m_AuxStatus.byValue3 = t.d[3];
         t.main.m_AuxStatus.nValue4 = ReplyU16(t.d, 4);
     }},
    {REG_HEAD_UPDOWN_STATE, 1,
     [](ReplyTarget& t) {
         // This register fills elements 0 and 1 and the jet test register fills 2 and 3, so
         // neither reply disturbs the other's half.
         t.main.m_HeadUpDownState[0] = t.d[0];
         t.main.m_HeadUpDownState[1] = t.d[1];
     }},
    {REG_JET_TEST_STATE, 1,
     [](ReplyTarget& t) {
         t.main.m_HeadUpDownState[2] = t.d[0];
         t.main.m_HeadUpDownState[3] = t.d[1];
         // The 32-bit value begins at byte 4; bytes 2 and 3 are not stored.
         t.main.m_nJetTestValue = ReplyU32(t.d, 4);
     }},
    {REG_HW_FPGA_VERSION, 1,
     [](ReplyTarget& t) {
         // The low byte comes first in the reply, so the pair is swapped: data 34 12 reads as
         // 1.2.3.4.
         t.main.m_strHardwareVersion = NibbleVersion(t.d[1], t.d[0]);
         t.main.m_strFpgaVersion = NibbleVersion(t.d[3], t.d[2]);
         t.host.SetPageItemText(LinkPage::PrinterInformationTab, kControlFpgaVersion, t.main.m_strFpgaVersion);
     }},
    {REG_HEAD_TEMP_VOLT, 1,
     [](ReplyTarget& t) {
         // The reply holds Y, R, O, M, K, B, Gy, C; the array keeps Y, O, K, Gy, R, M, B, C.
         static constexpr int kOffsets[8] = {0, 4, 8, 12, 2, 6, 10, 14};
         // For i = 1 the offset is 4, the reply's third value, which is O; for i = 4 it is 2,
         // which is R. A change to either order needs a new offset list.
         for (int i = 0; i < 8; ++i)
             t.host.GetControlTabReplies().m_nHeadTemp[i] = ReplyU16(t.d, kOffsets[i]);
     }},
    {REG_DIGITAL_INPUTS, 1, [](ReplyTarget& t) { t.main.m_dwDiInputs = ReplyU32(t.d, 0); }},
    {REG_HOME_COVER_STATE, 1,
     [](ReplyTarget& t) {
         // The second input word comes first in this reply and the main one follows at byte 4.
         t.main.m_dwDiInputs2 = ReplyU32(t.d, 0);
         t.main.m_dwDiInputs = ReplyU32(t.d, 4);
     }},
    {REG_CARRIAGE_RELEASE_VALUE, 1,
     [](ReplyTarget& t) {
         t.host.GetCalibrationTabReplies().m_nCarriageReleaseValue = static_cast<int>(ReplyU32(t.d, 0));
     }},
    {REG_HOME_CHECK_STATE, 1,
     [](ReplyTarget& t) {
         for (int i = 0; i < 3; ++i)
             t.host.GetCalibrationTabReplies().m_nHomeCheckState[i] = t.d[i];
     }},
    {REG_CARRIAGE_MOVE_DONE, 1, [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nCarriageMoveDone = t.d[0]; }},
    {REG_CARRIAGE_MOVE2_DONE, 1,
     [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nCarriageMove2Done = t.d[0]; }},
    {REG_FEED_MOVE_DONE, 1, [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nFeedMoveDone = t.d[0]; }},
    {REG_FEED_MOVE2_DONE, 1, [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nFeedMove2Done = t.d[0]; }},
    {REG_HEAD_GAP_REF_DONE, 1, [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nHeadGapRefDone = t.d[0]; }},
    {REG_HEAD_GAP_SET_DONE, 1, [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nHeadGapSetDone = t.d[0]; }},
    {REG_HEAD_GAP_END_DONE, 1, [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nHeadGapEndDone = t.d[0]; }},
    {REG_HEAD_MOVE_GAP_DONE, 1, [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nHeadMoveGapDone = t.d[0]; }},
    {REG_HEAD_GAP_THICKNESS_DONE, 1,
     [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nHeadGapThicknessDone = t.d[0]; }},
    {REG_MEDIA_THICKNESS, 1,
     [](ReplyTarget& t) {
         // The 16-bit cast keeps the sign: FFFE hex becomes -2, where a plain widening would give
         // 65534.
         t.host.GetCalibrationTabReplies().m_nMediaThicknessRead = static_cast<std::int16_t>(ReplyU16(t.d, 0));
     }},
    {REG_CARRIAGE_RELEASE_STATE, 1,
     [](ReplyTarget& t) { t.host.GetControlTabReplies().m_nCarriageReleaseState = t.d[0]; }},
    {REG_HEAD_GAP_ZERO_REF_VALUE, 1,
     [](ReplyTarget& t) { t.host.GetShipTabReplies().m_nHeadGap0Reference = ReplyU16(t.d, 0); }},
    {REG_HEAD_GAP_ZERO_REF_RESULT, 1,
     [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nHeadGap0RefResult = ReplyU16(t.d, 0); }},
    {REG_TOTAL_PRINT_TIME, 1,
     [](ReplyTarget& t) {
         ShipTabReplies& ship = t.host.GetShipTabReplies();
         ship.m_nTotalPrintTime = static_cast<int>(ReplyU32(t.d, 0));
         // Both totals get the same value, so comparing them right after a reply shows no elapsed
         // time.
         ship.m_nTotalPrintTimePrev = ship.m_nTotalPrintTime;
     }},
    {REG_MEDIA_LENGTH_REMAIN, 1,
     [](ReplyTarget& t) {
         t.host.GetCalibrationTabReplies().m_nMediaLengthRemain = static_cast<int>(ReplyU32(t.d, 0));
     }},
    {REG_CLEANING_DONE, 1,
     [](ReplyTarget& t) {
         // The done byte is followed by an unstored byte, and the 16-bit value starts at byte 2;
         // the wiping reply has the same layout.
         t.host.GetControlTabReplies().m_nCleaningDone = t.d[0];
         t.host.GetControlTabReplies().m_nCleaningValue = ReplyU16(t.d, 2);
     }},
    {REG_WIPING_DONE, 1,
     [](ReplyTarget& t) {
         t.host.GetControlTabReplies().m_nWipingDone = t.d[0];
         t.host.GetControlTabReplies().m_nWipingValue = ReplyU16(t.d, 2);
     }},
    {REG_WASHING_DONE, 1, [](ReplyTarget& t) { t.host.GetControlTabReplies().m_nWashingDone = t.d[0]; }},
    {REG_ROLLER_DONE, 1, [](ReplyTarget& t) { t.host.GetControlTabReplies().m_nRollerDone = t.d[0]; }},
    {REG_SPIRAL_DONE, 1, [](ReplyTarget& t) { t.host.GetControlTabReplies().m_nSpiralDone = t.d[0]; }},
    {REG_CLEAN_GAP_SET_DONE, 1, [](ReplyTarget& t) { t.host.GetControlTabReplies().m_nCleanGapSetDone = t.d[0]; }},
    {REG_CLEAN_HOME_RETURN_DONE, 1,
     [](ReplyTarget& t) { t.host.GetControlTabReplies().m_nCleanHomeReturnDone = t.d[0]; }},
    {REG_BELT_HOME_DONE, 1, [](ReplyTarget& t) { t.host.GetControlTabReplies().m_nBeltHomeDone = t.d[0]; }},
    {REG_BELT_LENGTH_DONE, 1, [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nBeltLengthDone = t.d[0]; }},
    {REG_BELT_LENGTH_RESULT, 1,
     [](ReplyTarget& t) { t.host.GetShipTabReplies().m_nBeltLengthMeasured = static_cast<int>(ReplyU32(t.d, 0)); }},
    {REG_BELT_CLEAN_POWER_DOWN_DONE, 1,
     [](ReplyTarget& t) { t.host.GetSettingTabReplies().m_nBeltCleanPowerDownDone = t.d[0]; }},
    {REG_HEAD_INFO_READY, 1, [](ReplyTarget& t) { t.host.GetControlTabReplies().m_nHeadInfoReady = t.d[0]; }},
    {REG_HEAD_INFO_RECORD, kHeadInfoRecordCount,
     [](ReplyTarget& t) { t.protocol.StoreHeadInfoRecord(t.host.GetControlTabReplies().m_HeadInfo[t.k], t.d); }},
    {REG_IO_STATUS, 1,
     [](ReplyTarget& t) {
         // The digital input and home cover replies write this member too, so it holds whichever
         // of the three came last.
         t.main.m_dwDiInputs = ReplyU64(t.d, 0);
         std::memcpy(t.main.m_IoStatusExt, t.d + 8, 8);
         t.main.m_dwDioStatus = ReplyU32(t.d, 10);
         std::memcpy(t.main.m_DioBlock, t.d + 16, 8);
     }},
    {REG_WAVEFORM_WRITE_READY, 1, [](ReplyTarget& t) { t.host.GetShipTabReplies().m_nWaveformWriteReady = t.d[0]; }},
    {REG_WAVEFORM_READ_READY, 1, [](ReplyTarget& t) { t.host.GetShipTabReplies().m_nWaveformReadReady = t.d[0]; }},
    {REG_WAVEFORM_DATA_IN, kWaveformBlockCount,
     [](ReplyTarget& t) { std::memcpy(t.host.GetShipTabReplies().m_WaveformData + 32 * t.k, t.d, 32); }},
    {REG_HEAD_VOLT_APPLY_RESULT, 1,
     [](ReplyTarget& t) { t.host.GetCalibrationTabReplies().m_nHeadVoltApplyResult = t.d[0]; }},
    {REG_SDRAM_TEST_RESULT, 1,
     [](ReplyTarget& t) {
         t.host.GetTestTabReplies().m_nSdramTestResult[0] = t.d[0];
         t.host.GetTestTabReplies().m_nSdramTestResult[1] = t.d[1];
     }},
    {REG_DATA_TEST_RESULT, 1,
     [](ReplyTarget& t) {
         t.host.GetTestTabReplies().m_nDataTestResult[0] = t.d[0];
         t.host.GetTestTabReplies().m_nDataTestResult[1] = t.d[1];
     }},
};

// Series of registers sit four addresses apart.
constexpr int kSeriesStride = 4;

} // namespace

// Takes the first row that matches and returns 0 whether or not one did, so the result does not
// tell a caller if the reply was stored.
int CGuiProtocol::DispatchReadReply()
{
    for (const ReadReplyAction& a : kReadReplyActions) {
        // Without this test a lower address could match a series: a difference of -4 has remainder
        // 0 and gives k = -1, which is below nCount, and the store would index before its array.
        if (m_wRxAddr < a.wAddress)
            continue;
        const int nDelta = m_wRxAddr - a.wAddress;
        const int k = nDelta / kSeriesStride;
        // For a series, base + 8 gives k = 2, so a waveform block goes to byte 64 of the table.
        // Base + 5 is rejected as it is no multiple of four, and k = nCount as it is past the end.
        if (nDelta == 0 || (a.nCount > 1 && nDelta % kSeriesStride == 0 && k < a.nCount)) {
            ReplyTarget t{*this, *g_pLinkHost, g_pLinkHost->GetMachineStatus(), m_abyReply + kReplyDataIndex, k};
            a.pfnStore(t);
            return 0;
        }
    }
    return 0;
}

// Decodes one record at fixed offsets; the dispatch table calls it with the element chosen by k.
// It reads data bytes 0 to 26.
int CGuiProtocol::StoreHeadInfoRecord(HeadInfoRecord& record, const BYTE* pData)
{
    std::memcpy(record.szSerialNo, pData, 8);
    // The cast through a signed byte keeps negative adjustments: FB hex is stored as -5 instead of
    // 251. The delay selections below need it as well.
    record.chAdjVolt = static_cast<std::int8_t>(pData[8]);
    record.byStopFunc = pData[9];
    for (int i = 0; i < 4; ++i)
        record.achDelaySel[i] = static_cast<std::int8_t>(pData[10 + i]);
    // The drive number takes bytes 14 to 21. Byte 22 is not stored, and the unit voltages start at
    // 23.
    record.ullDriveNo = ReplyU64(pData, 14);
    std::memcpy(record.abyUnitVolt, pData + 23, 4);
    return 0;
}
