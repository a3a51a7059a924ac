#pragma once
// CGuiProtocol: the controller register protocol of the command link. A read or write is a
// transaction that blocks its caller, pumping the thread's messages, until the reply came
// (1), the resends ran out (2) or the request could not be sent (3). The byte receiver
// parses everything the controller sends: replies, status replies and the step-done event.

#include "link/head_info_record.h"
#include "link/register_block.h"
#include "link/register_frame.h"
#include "platform/win_types.h"

// The result of a register transaction.
enum TransactionResult : int {
    TRANSACTION_REPLIED = 1,  // a valid reply came
    TRANSACTION_NO_REPLY = 2, // no valid reply after the resends
    TRANSACTION_NOT_SENT = 3, // the request could not be sent
};

class CGuiProtocol {
public:
    CGuiProtocol() = default;
    CGuiProtocol(const CGuiProtocol&) = delete;
    CGuiProtocol& operator=(const CGuiProtocol&) = delete;

    TransactionResult ReadRegister(WORD wAddr, BYTE nLength);
    TransactionResult WriteRegister(WORD wAddr, const void* pData, int nLength);
    // The write of a block: its address, its data and its length.
    TransactionResult WriteBlock(const RegisterBlock& b) { return WriteRegister(b.wAddress, b.abyData, b.nLength); }
    // The firmware-response handshake uses these; they are the same transactions.
    TransactionResult ReadRegisterNoCount(WORD wAddr, BYTE nLength) { return ReadRegister(wAddr, nLength); }
    TransactionResult WriteRegisterNoCount(WORD wAddr, const void* pData, int nLength)
    {
        return WriteRegister(wAddr, pData, nLength);
    }

    // Sends a status request without waiting: replied stands for sent (no reply is awaited).
    TransactionResult RequestStatus(WORD wAddr, int nLength);

    // Every byte received on the command link, in order.
    void OnReceiveByte(BYTE by);

    // Decoding of replies into the main dialog and its pages.
    int DispatchReadReply();
    int StoreHeadInfoRecord(HeadInfoRecord& record, const BYTE* pData);
    int OnStatusReply();
    void DecodeStatusBlock(const BYTE* pData, int nDataLen);

    BYTE m_nRxState = 0;
    BYTE m_abyRxFrame[kFrameBufferSize] = {};
    BYTE m_nRxLen = 0;
    BYTE m_nRxDataLen = 0;
    BYTE m_nRxDataCount = 0;
    // The last complete reply from the 0x60 on: [1] command, [2..3] address, [4] length,
    // data from [5]. Bytes past the reply read as 0.
    BYTE m_abyReply[kFrameBufferSize] = {};
    BYTE m_nReplyLen = 0;
    BYTE m_abyTxFrame[kFrameBufferSize] = {};
    BYTE m_nTxLen = 0;
    BYTE m_byTxCmd = 0;
    WORD m_wTxAddr = 0;
    WORD m_wRxAddr = 0;
    BYTE m_byStatusCmd = 0;
    WORD m_wStatusAddr = 0;
    WORD m_wStatusRxAddr = 0;
    BYTE m_byRxChecksum = 0;
    int m_nReplyState = 0; // 0 none yet, 1 valid reply, 2 wrong checksum
    BYTE m_abyResendFrame[kResendFrameSize] = {};
    BYTE m_nResendLen = 0;
    BYTE m_abyStatusFrame[kFrameBufferSize] = {};
    BYTE m_nStatusLen = 0;
    int m_nChecksumErrors = 0;
    int m_bTimedOut = 0; // set by the main dialog when TIMER_REPLY_TIMEOUT expires
    int m_nTimeouts = 0;
    int m_bBusy = 0;
    int m_bResendOnTimeout = 1;

    // A new alarm word that came while a transaction waited; raised when it ends.
    ULONGLONG m_ullPendingAlarm = 0;
    // A write-shaped frame after a write request may still turn out to be the step-done event.
    int m_bStepDoneCandidate = 0;

private:
    TransactionResult TransactFrame();
    BOOL SendFrame(const BYTE* pFrame, int nLength);
    BOOL ResendOnTimeout();
    BOOL ResendOnChecksumError();
    BOOL QueueResendFrame();
    TransactionResult EndTransaction(TransactionResult nResult);
    static BYTE FrameChecksum(const BYTE* pBytes, BYTE nCount) { return ::FrameChecksum(pBytes, nCount); }
    BOOL CopyCheckedReply();
    // A frame has come whole, from its start byte to its checksum.
    void OnWholeFrame();
    void CheckReply();
    void CheckStatusReply();

    void RaiseAlarm(ULONGLONG ullWord);
};
