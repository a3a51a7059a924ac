#pragma once
// CAsyncPciSocket: the print-data notification link (port 8000). The controller sends "NEXT"
// when the next staging buffer may go and "BEFD" when the last one must be sent again.

#include "platform/async_socket.h"
#include "platform/cstring.h"

class CAsyncPciSocket : public CAsyncSocket {
public:
    CAsyncPciSocket();
    ~CAsyncPciSocket() override;

    int ConnectToController();
    void HardClose();

    CString m_strServerAddr;
    BYTE m_abyServerIp[4] = {};
    UINT m_nServerPort;
    int m_bConnected = 0;

protected:
    void OnReceive(int nErrorCode) override;
    void OnSend(int nErrorCode) override;
    void OnConnect(int nErrorCode) override;
    void OnClose(int nErrorCode) override;
};

extern CAsyncPciSocket g_pciSocket;
