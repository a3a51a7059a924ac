#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/link_messages.h"
#include "link/link_timing.h"

#include <cstring>

namespace {

// Receiver states; the numbering groups replies (3..7), status replies (19..23) and the
// step-done event (35..39).
enum : BYTE {
    RX_IDLE = 0,
    RX_MARK = 1,
    RX_COMMAND = 2,
    RX_REPLY_ADDR_LO = 3,
    RX_REPLY_ADDR_HI = 4,
    RX_REPLY_LEN = 5,
    RX_REPLY_DATA = 6,
    RX_REPLY_SUM = 7,
    RX_STATUS_ADDR_LO = 19,
    RX_STATUS_ADDR_HI = 20,
    RX_STATUS_LEN = 21,
    RX_STATUS_DATA = 22,
    RX_STATUS_SUM = 23,
    RX_EVENT_ADDR_LO = 35,
    RX_EVENT_ADDR_HI = 36,
    RX_EVENT_LEN = 37,
    RX_EVENT_SUM = 39,
};

constexpr BYTE kEventAddrByte = 0xFF;

} // namespace

void CGuiProtocol::OnReceiveByte(BYTE by)
{
    auto store = [&] { m_abyRxFrame[m_nRxLen++] = by; };
    auto drop = [&] { m_nRxState = RX_IDLE; };
    auto startData = [&](BYTE nextData, BYTE nextSum) {
        // A longer frame would not fit the receiver's one-byte count.
        if (by > kMaxReplyData) {
            drop();
            return;
        }
        store();
        m_nRxDataLen = by;
        m_nRxDataCount = 0;
        m_nRxState = by != 0 ? nextData : nextSum;
    };
    auto takeData = [&](BYTE nextSum) {
        store();
        if (++m_nRxDataCount == m_nRxDataLen)
            m_nRxState = nextSum;
    };

    switch (m_nRxState) {
    case RX_IDLE:
        if (by == FRAME_START) {
            m_nRxLen = 0;
            m_nRxState = RX_MARK;
        }
        break;
    case RX_MARK:
        if (by == FRAME_MARK) {
            store();
            m_nRxState = RX_COMMAND;
        } else {
            drop();
        }
        break;
    case RX_COMMAND:
        if (by == m_byTxCmd) {
            store();
            // After a write request the event looks like the start of its reply.
            m_bStepDoneCandidate = by == FRAME_CMD_WRITE;
            m_nRxState = RX_REPLY_ADDR_LO;
        } else if (by == m_byStatusCmd) {
            store();
            m_nRxState = RX_STATUS_ADDR_LO;
        } else if (by == FRAME_CMD_WRITE) {
            store();
            m_nRxState = RX_EVENT_ADDR_LO;
        } else {
            drop();
        }
        break;
    case RX_REPLY_ADDR_LO:
        if (by == LOBYTE(m_wTxAddr)) {
            store();
            m_wRxAddr = by;
            m_bStepDoneCandidate = m_bStepDoneCandidate && by == kEventAddrByte;
            m_nRxState = RX_REPLY_ADDR_HI;
        } else if (m_bStepDoneCandidate && by == kEventAddrByte) {
            store();
            m_wRxAddr = 0x00FF;
            m_nRxState = RX_EVENT_ADDR_HI;
        } else {
            drop();
        }
        break;
    case RX_REPLY_ADDR_HI:
        if (by == HIBYTE(m_wTxAddr)) {
            store();
            m_wRxAddr = static_cast<WORD>((m_wRxAddr & 0x00FF) | (by << 8));
            m_nRxState = RX_REPLY_LEN;
        } else if (m_bStepDoneCandidate && by == kEventAddrByte) {
            store();
            m_wRxAddr = FRAME_STEP_DONE_ADDR;
            m_nRxState = RX_EVENT_LEN;
        } else {
            drop();
        }
        break;
    case RX_REPLY_LEN: startData(RX_REPLY_DATA, RX_REPLY_SUM); break;
    case RX_REPLY_DATA: takeData(RX_REPLY_SUM); break;
    case RX_REPLY_SUM:
        m_byRxChecksum = by;
        m_abyRxFrame[m_nRxLen] = by;
        m_nRxState = RX_IDLE;
        g_pLinkHost->KillLinkTimer(TIMER_REPLY_TIMEOUT);
        CheckReply();
        break;
    case RX_STATUS_ADDR_LO:
        if (by == LOBYTE(m_wStatusAddr)) {
            store();
            m_wStatusRxAddr = by;
            m_nRxState = RX_STATUS_ADDR_HI;
        } else {
            drop();
        }
        break;
    case RX_STATUS_ADDR_HI:
        if (by == HIBYTE(m_wStatusAddr)) {
            store();
            m_wStatusRxAddr = static_cast<WORD>((m_wStatusRxAddr & 0x00FF) | (by << 8));
            m_nRxState = RX_STATUS_LEN;
        } else {
            drop();
        }
        break;
    case RX_STATUS_LEN: startData(RX_STATUS_DATA, RX_STATUS_SUM); break;
    case RX_STATUS_DATA: takeData(RX_STATUS_SUM); break;
    case RX_STATUS_SUM:
        m_byRxChecksum = by;
        m_abyRxFrame[m_nRxLen] = by;
        m_nRxState = RX_IDLE;
        CheckStatusReply();
        break;
    case RX_EVENT_ADDR_LO:
        if (by == kEventAddrByte) {
            store();
            m_wRxAddr = 0x00FF;
            m_nRxState = RX_EVENT_ADDR_HI;
        } else {
            drop();
        }
        break;
    case RX_EVENT_ADDR_HI:
        if (by == kEventAddrByte) {
            store();
            m_wRxAddr = FRAME_STEP_DONE_ADDR;
            m_nRxState = RX_EVENT_LEN;
        } else {
            drop();
        }
        break;
    case RX_EVENT_LEN:
        if (by == 0x00) {
            store();
            m_nRxState = RX_EVENT_SUM;
        } else {
            drop();
        }
        break;
    case RX_EVENT_SUM:
        // The controller's checksum of this event is not looked at.
        m_byRxChecksum = by;
        m_nRxState = RX_IDLE;
        OnWholeFrame();
        g_pLinkHost->SetStepDone();
        break;
    default: drop(); break;
    }
}

BOOL CGuiProtocol::CopyCheckedReply()
{
    std::memcpy(m_abyReply, m_abyRxFrame, m_nRxLen);
    // Fields past a short reply read as 0, never as the previous reply's bytes.
    std::memset(m_abyReply + m_nRxLen, 0, sizeof m_abyReply - m_nRxLen);
    m_nReplyLen = m_nRxLen;
    return FrameChecksum(m_abyReply, m_nReplyLen) == m_byRxChecksum;
}

void CGuiProtocol::OnWholeFrame()
{
    // A controller that answers is alive, even when a frame of it came spoilt; only bytes that
    // form no frame, and silence, let the keep-alive's misses run on.
    g_pLinkHost->GetLinkRunState().m_nAliveRetry = 0;
}

void CGuiProtocol::CheckReply()
{
    OnWholeFrame();
    if (!CopyCheckedReply()) {
        m_nReplyState = 2;
        return;
    }
    if (m_byTxCmd != FRAME_CMD_WRITE)
        DispatchReadReply();
    m_nReplyState = 1;
}

void CGuiProtocol::CheckStatusReply()
{
    g_pLinkHost->KillLinkTimer(TIMER_STATUS_TIMEOUT);
    g_pLinkHost->SetLinkTimer(TIMER_STATUS_POLL, kStatusPollMs);
    OnWholeFrame();
    // A spoilt block is dropped; the next request goes out with the poll.
    if (!CopyCheckedReply())
        return;
    OnStatusReply();
}
