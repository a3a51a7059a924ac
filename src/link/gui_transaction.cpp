/*
 * Carries out register reads and writes as blocking transactions and sends status requests that
 * wait for nothing. A read or write builds its frame, sends it and pumps messages until the byte
 * receiver sets m_nReplyState or the reply timer's expiry sets m_bTimedOut; both run from inside
 * that pump. Spoilt or absent replies lead to resends from the kept copy of the frame. Every
 * transaction that got past the busy check and the argument checks leaves through EndTransaction,
 * which frees the link and raises an alarm held back meanwhile.
 */
#include "link/async_gui_socket.h"
#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/link_messages.h"
#include "link/link_timing.h"
#include "platform/ctime.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"

#include <cstring>

namespace {

constexpr int kQuietChecksumResends = 4;

} // namespace

TransactionResult CGuiProtocol::ReadRegister(WORD wAddr, BYTE nLength)
{
    // One request buffer and one set of counters: a transaction started from inside a
    // waiting one would steal its reply.
    if (m_bBusy)
        return TRANSACTION_NOT_SENT;
    // The receiver accepts a reply only if its command and address match these two, so they must
    // be set before the frame goes out.
    m_byTxCmd = FRAME_CMD_READ;
    m_wTxAddr = wAddr;
    std::memset(m_abyTxFrame, 0, kResendFrameSize);
    m_nTxLen = static_cast<BYTE>(BuildRequestFrame(m_abyTxFrame, FRAME_CMD_READ, wAddr, nLength, nullptr, 0));
    return TransactFrame();
}

TransactionResult CGuiProtocol::WriteRegister(WORD wAddr, const void* pData, int nLength)
{
    if (m_bBusy)
        return TRANSACTION_NOT_SENT;
    // A longer frame could not be kept for resending.
    if (nLength < 0 || nLength > kMaxWriteData || (nLength > 0 && !pData))
        return TRANSACTION_NOT_SENT;
    m_byTxCmd = FRAME_CMD_WRITE;
    m_wTxAddr = wAddr;
    std::memset(m_abyTxFrame, 0, kResendFrameSize);
    m_nTxLen = static_cast<BYTE>(BuildRequestFrame(m_abyTxFrame, FRAME_CMD_WRITE, wAddr, static_cast<BYTE>(nLength),
                                                   static_cast<const BYTE*>(pData), nLength));
    return TransactFrame();
}

// Uses its own frame, command and address and does not look at m_bBusy, so it can go out while a
// register transaction is waiting without disturbing that one's reply matching.
TransactionResult CGuiProtocol::RequestStatus(WORD wAddr, int nLength)
{
    m_byStatusCmd = FRAME_CMD_STATUS;
    m_wStatusAddr = wAddr;
    std::memset(m_abyStatusFrame, 0, kResendFrameSize);
    m_nStatusLen = static_cast<BYTE>(
        BuildRequestFrame(m_abyStatusFrame, FRAME_CMD_STATUS, wAddr, static_cast<BYTE>(nLength), nullptr, 0));
    return g_guiSocket.SendData(m_abyStatusFrame, m_nStatusLen) == 0 ? TRANSACTION_REPLIED : TRANSACTION_NOT_SENT;
}

TransactionResult CGuiProtocol::TransactFrame()
{
    m_bBusy = 1;
    if (!SendFrame(m_abyTxFrame, m_nTxLen))
        return EndTransaction(TRANSACTION_NOT_SENT);

    for (;;) {
        // Timers, socket notifications and posted messages of the thread run here. After a
        // quit signal nothing is waited for: the program is going down.
        if (!AfxPumpMessage() && platform::QuitSignalled())
            return EndTransaction(TRANSACTION_NO_REPLY);

        // Tested before the time-out, so a valid reply wins when both were noted during the same
        // pump.
        if (m_nReplyState == 1)
            return EndTransaction(TRANSACTION_REPLIED);

        if (m_nReplyState == 2) {
            if (PastResendTime())
                return EndTransaction(TRANSACTION_NO_REPLY);
            ++m_nChecksumErrors;
            if (m_nChecksumErrors <= kQuietChecksumResends) {
                if (!ResendOnChecksumError())
                    return EndTransaction(TRANSACTION_NOT_SENT);
            } else {
                // The fifth checksum error in a row brings the box; SendFrame then sets the
                // counters to zero, so four more resends pass quietly before the next one.
                AfxMessageBox("(GUI) Communication checksum error occurs frequently.");
                if (!SendFrame(m_abyTxFrame, m_nTxLen))
                    return EndTransaction(TRANSACTION_NOT_SENT);
            }
            continue;
        }

        if (m_bTimedOut == 1) {
            // A zero here is used up by one time-out: the transaction fails without a resend and
            // the flag returns to 1.
            if (m_bResendOnTimeout == 0) {
                m_bResendOnTimeout = 1;
                return EndTransaction(TRANSACTION_NO_REPLY);
            }
            // The old count is compared: time-outs 1 to 6 note 0 to 5 and resend, the seventh
            // notes 6 and fails. With 400 ms each, a silent controller costs about 2.8 seconds.
            const int nNoted = m_nTimeouts++;
            if (nNoted >= kMaxTimeoutResends || PastResendTime())
                return EndTransaction(TRANSACTION_NO_REPLY);
            if (!ResendOnTimeout())
                return EndTransaction(TRANSACTION_NOT_SENT);
        }
    }
}

bool CGuiProtocol::PastResendTime() const
{
    // Zero means no time limit; then only the counters bound the resends after time-outs.
    return m_ullResendUntil != 0 && GetTickCount64() >= m_ullResendUntil;
}

TransactionResult CGuiProtocol::EndTransaction(TransactionResult nResult)
{
    // Busy and the pending word are cleared before the alarm is raised, so a transaction started
    // from there is not refused and does not raise the same word again. With the error dialog open
    // the word is dropped.
    m_bBusy = 0;
    if (m_ullPendingAlarm != 0) {
        const ULONGLONG ullWord = m_ullPendingAlarm;
        m_ullPendingAlarm = 0;
        if (g_pLinkHost && !g_pLinkHost->GetMachineStatus().m_bErrorDlgOpen)
            RaiseAlarm(ullWord);
    }
    return nResult;
}

BOOL CGuiProtocol::SendFrame(const BYTE* pFrame, int nLength)
{
    if (nLength > kResendFrameSize) {
        m_bBusy = 0;
        return FALSE;
    }
    // The frame is kept here for later resends; the pointer test avoids copying the buffer onto
    // itself.
    if (pFrame != m_abyResendFrame && nLength > 0)
        std::memcpy(m_abyResendFrame, pFrame, static_cast<std::size_t>(nLength));
    m_nResendLen = static_cast<BYTE>(nLength);
    if (m_nResendLen == 0) {
        AfxMessageBox("The data length is 0.");
        m_bBusy = 0;
        return FALSE;
    }
    if (g_guiSocket.SendData(m_abyResendFrame, m_nResendLen) != 0) {
        m_bBusy = 0;
        return FALSE;
    }
    // Without this a result left by the previous transaction would end the new one at once.
    m_nReplyState = 0;
    m_bTimedOut = 0;
    m_nChecksumErrors = 0;
    m_nTimeouts = 0;
    g_pLinkHost->SetLinkTimer(TIMER_REPLY_TIMEOUT, kReplyTimeoutMs);
    return TRUE;
}

BOOL CGuiProtocol::QueueResendFrame()
{
    if (g_guiSocket.SendData(m_abyResendFrame, m_nResendLen) != 0) {
        m_bBusy = 0;
        return FALSE;
    }
    m_nReplyState = 0;
    m_bTimedOut = 0;
    g_pLinkHost->SetLinkTimer(TIMER_REPLY_TIMEOUT, kReplyTimeoutMs);
    return TRUE;
}

BOOL CGuiProtocol::ResendOnTimeout()
{
    if (!QueueResendFrame())
        return FALSE;
    // Each kind of resend clears the other kind's counter, so a count covers only an unbroken run
    // of one failure.
    m_nChecksumErrors = 0;
    return TRUE;
}

BOOL CGuiProtocol::ResendOnChecksumError()
{
    if (!QueueResendFrame())
        return FALSE;
    m_nTimeouts = 0;
    return TRUE;
}
