#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/link_messages.h"
#include "link/link_timing.h"

#include <cstring>

namespace {

// A receiver state past the command byte is its frame kind's base plus its step, so that
// replies take 3..7, status replies 19..23 and the step-done event 35..39.
enum : BYTE {
    RX_IDLE = 0,
    RX_MARK = 1,
    RX_COMMAND = 2,
};

constexpr BYTE STEP_ADDR_LO = 3;
constexpr BYTE STEP_ADDR_HI = 4;
constexpr BYTE STEP_LEN = 5;
constexpr BYTE STEP_DATA = 6;
constexpr BYTE STEP_SUM = 7;

constexpr BYTE KIND_REPLY = 0;
constexpr BYTE KIND_STATUS = 16;
constexpr BYTE KIND_EVENT = 32;

constexpr BYTE kStepMask = 0x0F;
constexpr BYTE kEventAddrByte = 0xFF;

} // namespace

void CGuiProtocol::OnReceiveByte(BYTE by)
{
    auto store = [&] { m_abyRxFrame[m_nRxLen++] = by; };
    auto drop = [&] { m_nRxState = RX_IDLE; };

    switch (m_nRxState) {
    case RX_IDLE:
        if (by == FRAME_START) {
            m_nRxLen = 0;
            m_nRxState = RX_MARK;
        }
        return;
    case RX_MARK:
        if (by == FRAME_MARK) {
            store();
            m_nRxState = RX_COMMAND;
        } else {
            drop();
        }
        return;
    case RX_COMMAND:
        if (by == m_byTxCmd) {
            // After a write request the event looks like the start of its reply.
            m_bStepDoneCandidate = by == FRAME_CMD_WRITE;
            m_nRxState = KIND_REPLY + STEP_ADDR_LO;
        } else if (by == m_byStatusCmd) {
            m_nRxState = KIND_STATUS + STEP_ADDR_LO;
        } else if (by == FRAME_CMD_WRITE) {
            m_nRxState = KIND_EVENT + STEP_ADDR_LO;
        } else {
            drop();
            return;
        }
        store();
        return;
    default: break;
    }

    BYTE kind = m_nRxState & ~kStepMask;
    const BYTE step = m_nRxState & kStepMask;
    if (kind > KIND_EVENT || step < STEP_ADDR_LO || step > STEP_SUM || (kind == KIND_EVENT && step == STEP_DATA)) {
        drop();
        return;
    }
    const WORD wExpected = kind == KIND_REPLY ? m_wTxAddr : kind == KIND_STATUS ? m_wStatusAddr : FRAME_STEP_DONE_ADDR;
    WORD& wRxAddr = kind == KIND_STATUS ? m_wStatusRxAddr : m_wRxAddr;

    switch (step) {
    case STEP_ADDR_LO:
    case STEP_ADDR_HI: {
        const bool bLow = step == STEP_ADDR_LO;
        if (by != (bLow ? LOBYTE(wExpected) : HIBYTE(wExpected))) {
            if (kind != KIND_REPLY || !m_bStepDoneCandidate || by != kEventAddrByte) {
                drop();
                return;
            }
            kind = KIND_EVENT;
        } else if (kind == KIND_REPLY && bLow) {
            m_bStepDoneCandidate = m_bStepDoneCandidate && by == kEventAddrByte;
        }
        store();
        wRxAddr = bLow ? by : static_cast<WORD>((wRxAddr & 0x00FF) | (by << 8));
        m_nRxState = kind + step + 1;
        return;
    }
    case STEP_LEN:
        // A longer frame would not fit the receiver's one-byte count; the event carries no data.
        if (kind == KIND_EVENT ? by != 0 : by > kMaxReplyData) {
            drop();
            return;
        }
        store();
        m_nRxDataLen = by;
        m_nRxDataCount = 0;
        m_nRxState = kind + (by != 0 ? STEP_DATA : STEP_SUM);
        return;
    case STEP_DATA:
        store();
        if (++m_nRxDataCount == m_nRxDataLen)
            m_nRxState = kind + STEP_SUM;
        return;
    default: break;
    }

    m_byRxChecksum = by;
    m_nRxState = RX_IDLE;
    if (kind == KIND_EVENT) {
        // The controller's checksum of this event is not looked at.
        OnWholeFrame();
        g_pLinkHost->SetStepDone();
        return;
    }
    m_abyRxFrame[m_nRxLen] = by;
    if (kind == KIND_REPLY)
        CheckReply();
    else
        CheckStatusReply();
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
    g_pLinkHost->KillLinkTimer(TIMER_REPLY_TIMEOUT);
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
