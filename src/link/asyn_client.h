#pragma once
// CAsynClient: a job client for port 5000 of the local machine. It would send a job's
// print-data command stream in blocks from two alternating buffers, moving on at each
// acknowledgement of the peer; nothing in the console connects it.

#include "platform/async_socket.h"
#include "platform/cstring.h"

#include <memory>

class CAsynClient : public CAsyncSocket {
public:
    CAsynClient();
    ~CAsynClient() override;

    // 1, or 0 after an allocation failure it has shown.
    int AllocBuffers(int nSize);
    // Appends a record's bytes to the buffer being filled; -1 when they do not fit.
    int AppendData(const BYTE* pData, DWORD nLength);
    void StartJobTransfer();
    void SendBlock(BYTE* pBlock, int nLength);
    void SendRemain();
    void HardClose();

    CString m_strServerAddr;
    BYTE m_abyServerIp[4] = {127, 0, 0, 1};
    UINT m_nServerPort;
    int m_nBytesSend = 0;
    int m_nBytesBufferSize = 0;
    std::unique_ptr<BYTE[]> m_cpTcpDataBuf1;
    std::unique_ptr<BYTE[]> m_cpTcpDataBuf2;
    int m_nBufferSize = 0;
    int m_nAppended = 0;
    BYTE* m_pWrite = nullptr;
    BYTE* m_pCurBuf = nullptr;
    BYTE* m_pSend = nullptr;
    int m_nShortBufferCount = 0;
    BYTE m_bBuf1Free = 1;
    BYTE m_bBuf2Free = 1;
    BYTE m_bConnected = 0;

protected:
    void OnReceive(int nErrorCode) override;
    void OnSend(int nErrorCode) override;
    void OnOutOfBandData(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;
    void OnClose(int nErrorCode) override;

private:
    void FreeBuffers();
    void SendAppended(int nNextState);
    void MarkSentBufferFree();
    // Both send paths' error handling; bRemain selects the "(Remain Send) " texts.
    void SendFrom(bool bRemain);
};

// 0, or -1 after a failure it has reported.
int OnJobClientEvent(CAsynClient& client, int nEvent);

extern CAsynClient g_asynClient;
