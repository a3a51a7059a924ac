#pragma once
// CAsyncRtlHdrSocket: a client for port 7000 of the controller. Nothing in the console
// connects it; what it receives is read and discarded.

#include "platform/async_socket.h"
#include "platform/cstring.h"

#include <memory>

constexpr int kRtlHdrSendBufferSize = 262144;

class CAsyncRtlHdrSocket : public CAsyncSocket {
public:
    CAsyncRtlHdrSocket();
    ~CAsyncRtlHdrSocket() override;

    int ConnectToController();
    // Appends to the send buffer and sends what is pending; -1 when not connected (or the
    // bytes do not fit the buffer).
    int AppendData(const BYTE* pData, int nCount);
    void SendPending();
    void HardClose();

    CString m_strServerAddr;
    BYTE m_abyServerIp[4] = {};
    UINT m_nServerPort;
    int m_bConnected = 0;
    std::unique_ptr<BYTE[]> m_pSendBuffer;
    int m_nBytesSent = 0;
    int m_nBytesBufferSize = 0;

protected:
    void OnReceive(int nErrorCode) override;
    void OnSend(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
};

extern CAsyncRtlHdrSocket g_rtlHdrSocket;
