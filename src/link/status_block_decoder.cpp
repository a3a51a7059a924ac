/*
 * Unpacks the controller's periodic status reply into the shared CMachineStatus and passes news on
 * to the host's pages and messages. OnStatusReply picks out the status addresses and hands the
 * data to DecodeStatusBlock, which works through the block from front to back, each part only if
 * the reply is long enough. Several values are compared with a stored previous copy, so that their
 * texts and messages follow changes rather than every block. New alarms go through RaiseAlarm, or
 * wait in m_ullPendingAlarm while m_bBusy is set.
 */
#include "units/unit_conversion.h"
#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/link_messages.h"
#include "link/print_status_texts.h"
#include "link/register_map.h"
#include "link/reply_bytes.h"
#include "link/status_block.h"
#include "link/status_values.h"
#include "link/total_print_time.h"
#include "text/texts.h"

#include <climits>
#include <cstring>
#include <span>

namespace {

// One lower than in a request frame, where the length is at 5 and the data at 6; here the length
// is byte 4.
constexpr int kReplyDataIndex = 5;

// Controls the decoder writes.
constexpr int kControlPrintStatus = 1616;       // main dialog
constexpr int kControlTotalPrintTime = 1685;    // printer information tab
constexpr int kControlTotalPrintTimeTab = 1617; // factory and manager settings tabs
constexpr int kControlWinderMode = 1843;        // user settings tab

// ReplyU64 loads eight bytes, so SUB_TANKS and EVENT_BYTE come along with the six of the error
// word and have to be masked off.
constexpr ULONGLONG kErrorWordMask = 0x0000FFFFFFFFFFFFULL;

// One bit field of the status block and the member it goes to.
struct StatusBitField {
    int nByte;
    int nShift;
    // Applied after the shift, so it is right-aligned: 3 takes two bits.
    int nMask;
    int CMachineStatus::*pMember;
};

using namespace StatusBlock;

// clang-format off
const StatusBitField kEventByteFields[] = {
    {EVENT_BYTE, 0, 1, &CMachineStatus::m_bMainInkEmpty},
    {EVENT_BYTE, 1, 1, &CMachineStatus::m_bPauseLamp},
    {EVENT_BYTE, 2, 1, &CMachineStatus::m_bCapping},
    {EVENT_BYTE, 3, 3, &CMachineStatus::m_nBeltCleanState},
    {EVENT_BYTE, 5, 3, &CMachineStatus::m_nRollerState},
    {EVENT_BYTE, 7, 1, &CMachineStatus::m_bSpiralOn},
};
// clang-format on

// clang-format off
const StatusBitField kSensorByteFields[] = {
    {SENSOR_BYTE, 0, 1, &CMachineStatus::m_bCoverOpen},
    {SENSOR_BYTE, 2, 1, &CMachineStatus::m_bMiswinder},
    {SENSOR_BYTE, 3, 1, &CMachineStatus::m_bWrinkle},
    {SENSOR_BYTE, 4, 1, &CMachineStatus::m_bDryerExist},
    {SENSOR_BYTE, 5, 1, &CMachineStatus::m_bCollisionSensor},
    {SENSOR_BYTE, 7, 1, &CMachineStatus::m_bMediaEnd},
};
// clang-format on

// The feed compensation statics, in the order they are written.
struct FeedCompDebugText {
    int nID;
    const char* pszFormat;
    // Index into m_FeedCompDebug, whose entries 0 to 3 are the u32 values at FEED_COMP, 4 the
    // count and 5 the second linear value.
    int nEntry;
};

// clang-format off
const FeedCompDebugText kFeedCompDebugTexts[] = {
    {1844, "리니어=%d", 0},
    {1845, "목표=%d", 1},
    {1847, "오차=%d", 3},
    {1846, "보정목표=%d", 2},
    {1848, "회수=%d", 4},
    {1849, "리니어2=%d", 5},
};
// clang-format on

// Bytes each part of the block needs; a short reply leaves later fields as they were.
constexpr int kErrorWordEnd = SUB_TANKS;
constexpr int kStatusFlagsEnd = PRINT_BYTE + 1;
// The limits are the offset just past a part's last byte: the u32 at 10 needs 14 bytes.
constexpr int kTotalPrintTimeEnd = INK_BLOCK;
constexpr int kInkBlockEnd = DIO_STATUS;
constexpr int kPrintPhaseEnd = CONTROLLER_BYTE;
constexpr int kControllerBitsEnd = PRINTED_LENGTH;
constexpr int kPrintedLengthEnd = FEED_COMP;
constexpr int kFeedCompDebugEnd = BYTES;

// The caller must have checked that the data reaches every byte the table names. With 0x48 in
// EVENT_BYTE, m_nBeltCleanState becomes (0x48 >> 3) & 3 = 1 and m_nRollerState (0x48 >> 5) & 3 =
// 2.
void StoreBitFields(CMachineStatus& m, const BYTE* d, std::span<const StatusBitField> fields)
{
    for (const StatusBitField& f : fields)
        m.*f.pMember = (d[f.nByte] >> f.nShift) & f.nMask;
}

// Cuts fractions and does not stop at 100: 1 of 3 gives 33, 3 of 2 gives 150. A total of 0 gives
// 0.
int Percent(DWORD dwCount, DWORD dwTotal)
{
    if (dwTotal == 0)
        return 0;
    // In double, because a DWORD product with 100 would wrap from a count of 42949673 up.
    const double dPercent = static_cast<double>(dwCount) * 100.0 / static_cast<double>(dwTotal);
    // Converting a double beyond the int range is undefined, hence the limit.
    return dPercent >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(dPercent);
}

} // namespace

int CGuiProtocol::OnStatusReply()
{
    // All three status addresses are decoded with the same layout; a reply for another address is
    // ignored.
    if (m_wStatusRxAddr >= REG_STATUS_BLOCK && m_wStatusRxAddr < REG_STATUS_BLOCK + kStatusBlockCount)
        DecodeStatusBlock(m_abyReply + kReplyDataIndex, m_abyReply[4]);
    return 0;
}

// m_bErrorDlgOpen is set at once, since DecodeStatusBlock tests it and could otherwise raise the
// same alarm again with the next block.
void CGuiProtocol::RaiseAlarm(ULONGLONG ullWord)
{
    g_pLinkHost->GetMachineStatus().m_bErrorDlgOpen = 1;
    g_pLinkHost->PostLinkMessage(WM_ERROR_CHANGED, 0, 0);
    g_pLinkHost->AppendErrorLog(ullWord);
}

void CGuiProtocol::DecodeStatusBlock(const BYTE* d, int nDataLen)
{
    CGuiLinkHost& host = *g_pLinkHost;
    CMachineStatus& m = host.GetMachineStatus();

    if (nDataLen >= kErrorWordEnd) {
        m.m_ErrorWord = (m.m_ErrorWord & ~kErrorWordMask) | (ReplyU64(d, ERROR_WORD) & kErrorWordMask);
        if (m.m_ErrorWord != 0 && m.m_ErrorWord != m.m_ErrorWordShown && !m.m_bErrorDlgOpen) {
            // While busy, a later alarm word overwrites the waiting one, so the latest is kept.
            if (!m_bBusy)
                RaiseAlarm(m.m_ErrorWord);
            else
                m_ullPendingAlarm = m.m_ErrorWord; // raised when the transaction ends
        }
        host.UpdateErrorIndicator();
    }

    if (nDataLen >= kStatusFlagsEnd) {
        // Bit 7 of PRINT_BYTE becomes flag 8: 0x05 in SUB_TANKS with that bit set gives 0x105.
        StoreStatusFlags(m, host, d[SUB_TANKS] + ((d[PRINT_BYTE] & 0x80) ? 0x100u : 0u));

        m.m_byEventFlags = d[EVENT_BYTE];
        StoreBitFields(m, d, kEventByteFields);

        StoreBitFields(m, d, kSensorByteFields);
        host.UpdateMachineStatusPanel();
        m.m_bHomeCheckReq = (d[SENSOR_BYTE] >> 1) & 1;
        // m_bHomeCheckPosted limits this to one message. While the dialog is open or m_bBusy is
        // set nothing is latched, so a later block with the bit still set can post it.
        if (!m.m_bErrorDlgOpen && m.m_bHomeCheckReq && !m_bBusy && !m.m_bHomeCheckPosted) {
            m.m_bHomeCheckPosted = 1;
            host.PostLinkMessage(WM_HOME_CHECK_REQUEST, 0, 0);
        }

        m.m_PrintState[0] = d[PRINT_BYTE] & 1;
        m.m_PrintState[1] = (d[PRINT_BYTE] >> 1) & 1;
        m.m_bPrintStateBit2 = (d[PRINT_BYTE] >> 2) & 1;
    }

    if (nDataLen >= kTotalPrintTimeEnd) {
        ShipTabReplies& ship = host.GetShipTabReplies();
        const DWORD dwTenths = ReplyU32(d, TOTAL_PRINT_TIME);
        ship.m_nTotalPrintTime = static_cast<int>(dwTenths);
        // During a job-tab job the previous value is left alone too, so the first block after it
        // brings the texts up to date.
        if (!host.IsJobTabJobActive() && ship.m_nTotalPrintTime != ship.m_nTotalPrintTimePrev) {
            // Saved before the member is turned into seconds, as the comparison is in tenths.
            ship.m_nTotalPrintTimePrev = ship.m_nTotalPrintTime;
            const DWORD dwSeconds = dwTenths / 10;
            ship.m_nTotalPrintTime = static_cast<int>(dwSeconds);
            const CString strTime = TotalPrintTimeText(dwSeconds);
            host.SetPageItemText(LinkPage::PrinterInformationTab, kControlTotalPrintTime, strTime);
            host.SetPageItemText(LinkPage::ShipTab, kControlTotalPrintTimeTab, strTime);
            host.SetPageItemText(LinkPage::ManagerSettingTab, kControlTotalPrintTimeTab, strTime);
        }
    }

    if (nDataLen >= kInkBlockEnd)
        StoreInkBlock(m, host, d + INK_BLOCK);

    // Has to come before the printed length and progress parts, which test the new phase.
    if (nDataLen >= kPrintPhaseEnd) {
        m.m_dwDioStatus = ReplyU32(d, DIO_STATUS);
        m.m_nPrintPhase = ReplyU32(d, PRINT_PHASE);
    }

    // The job list's row, meter and speed follow a job-list job while it runs; a pattern or
    // print-tab print after it leaves them as that job ended.
    const bool bJobTabPrint = !host.IsPrintFromPrintTab() && host.IsJobTabJobActive();

    if (nDataLen >= kPrintedLengthEnd) {
        m.m_nPrintedLength = static_cast<int>(ReplyU32(d, PRINTED_LENGTH));
        if (m.m_nPrintedLength != m.m_nPrintedLengthPrev) {
            m.m_nPrintedLengthPrev = m.m_nPrintedLength;
            if (bJobTabPrint && m.m_nPrintPhase > 1) {
                const double dMeters = m.m_nPrintedLength / 1000000.0;
                if (host.GetUnitSystem() == 1)
                    g_strCurPrintedLength.Format("%.2lf[yd]", MeterToYard(dMeters));
                else
                    g_strCurPrintedLength.Format("%.1lf[m]", dMeters);
            }
        }
    }

    if (nDataLen >= kPrintPhaseEnd && m.m_nPrintPhase != m.m_nPrintPhasePrev) {
        m.m_nPrintPhasePrev = m.m_nPrintPhase;
        // The phase doubles as a count against the job length: 500 of 2000 gives 25.
        const int nPercent = Percent(m.m_nPrintPhase, host.GetJobLength());
        host.SetProgressPercent(nPercent);
        if (bJobTabPrint) {
            host.SetCurrentJobProgress(nPercent);
            host.UpdateProgressText();
            if (m.m_nPrintPhase == 1) {
                m.m_dSpeedFeedLength = 0.0;
                host.SetSpeedStartTime();
            } else if (m.m_nPrintPhase > 1) {
                host.SetSpeedEndTime();
            } else {
                // In the remaining case, such as phase 0, the readings go back to zero in the
                // chosen units.
                m.m_dSpeedFeedLength = 0.0;
                host.SetSpeedStartTime();
                const bool bImperial = host.GetUnitSystem() == 1;
                g_strCurPrintedLength = bImperial ? "0[yd]" : "0[m]";
                g_strLinearSpeed = bImperial ? "0[ft/h]" : "0[m/h]";
                g_strAreaSpeed = bImperial ? "0[ft²/h]" : "0[㎡/h]";
                host.SetPageItemText(LinkPage::MainDialog, kControlPrintStatus,
                                     g_strCurPrintedLength + "\r\n" + g_strLinearSpeed + "\r\n" + g_strAreaSpeed);
            }
        }
    }

    if (nDataLen >= kControllerBitsEnd) {
        const BYTE b = d[CONTROLLER_BYTE];
        m.m_bCtrlStatusBit0 = b & 1;
        m.m_bCtrlPauseReq = (b >> 1) & 1;
        if (m.m_bCtrlPauseReq != m.m_bCtrlPauseReqPrev) {
            if (!host.IsJobTabJobActive()) {
                // Without a running job the change is swallowed, so it does not act on a job
                // started later.
                m.m_bCtrlPauseReqPrev = m.m_bCtrlPauseReq;
            } else if (m.m_nJobStateReq == 0) {
                m.m_nJobStateReq = m.m_bCtrlPauseReq ? 2 : 1;
                host.PostLinkMessage(WM_JOB_STATE_CHANGED, 0, 0);
                // During a job this advances only together with a posted request; if the switch
                // returns before that, no difference remains and nothing is posted.
                m.m_bCtrlPauseReqPrev = m.m_bCtrlPauseReq;
            }
            // A request still being handled: the change is taken up by a later block.
        }

        m.m_bHeadUp = (b >> 4) & 1;
        m.m_bWinderManual = (b >> 5) & 1;
        if (m.m_bWinderManual != m.m_bWinderManualPrev) {
            m.m_bWinderManualPrev = m.m_bWinderManual;
            host.SetPageItemText(LinkPage::SettingTab, kControlWinderMode,
                                 m.m_bWinderManual ? g_strManual_2[g_nLanguage] : g_strAuto_2[g_nLanguage]);
        }
    }

    if (nDataLen >= kFeedCompDebugEnd) {
        // The four values lie at 36, 40, 44 and 48.
        for (int i = 0; i < 4; ++i)
            m.m_FeedCompDebug[i] = static_cast<int>(ReplyU32(d, FEED_COMP + 4 * i));
        m.m_FeedCompDebug[4] = d[FEED_COMP_COUNT];
        m.m_FeedCompDebug[5] = static_cast<int>(ReplyU32(d, FEED_COMP_LINEAR2));
        if (m.m_bShowFeedCompDebug) {
            for (const FeedCompDebugText& t : kFeedCompDebugTexts) {
                CString str;
                str.Format(t.pszFormat, m.m_FeedCompDebug[t.nEntry]);
                host.SetPageItemText(LinkPage::MainDialog, t.nID, str);
            }
        }
    }
}
