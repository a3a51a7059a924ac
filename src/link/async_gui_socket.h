#pragma once
// CAsyncGuiSocket: the command link to the controller (port 5508). It sends one register
// frame at a time and hands every byte it receives to the protocol's receiver.

#include "platform/async_socket.h"
#include "platform/cstring.h"

#include <memory>

constexpr int kGuiSendBufferSize = 131072;

class CAsyncGuiSocket : public CAsyncSocket {
public:
    CAsyncGuiSocket();
    ~CAsyncGuiSocket() override;

    // 0, or -1 when the socket cannot be created; does nothing once m_bAutoConnect is 0.
    int ConnectToController();
    // Queues a frame (replacing one still partly unsent): 0, or -1 when the link is down.
    int SendData(const BYTE* pData, int nCount);
    void HardClose();

    CString m_strServerAddr;
    BYTE m_abyServerIp[4] = {};
    UINT m_nServerPort;
    int m_bConnected = 0;
    std::unique_ptr<BYTE[]> m_pSendBuffer;
    int m_nBytesSent = 0;
    int m_nBytesBufferSize = 0;
    int m_bAutoConnect = 1;
    int m_bPeerClosed = 0;

protected:
    void OnReceive(int nErrorCode) override;
    void OnSend(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
};

extern CAsyncGuiSocket g_guiSocket;
