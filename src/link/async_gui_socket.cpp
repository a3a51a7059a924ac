#include "link/async_gui_socket.h"

#include "link/async_pci_socket.h"
#include "link/controller_address.h"
#include "link/gui_link_host.h"
#include "link/gui_protocol.h"
#include "link/link_messages.h"
#include "link/link_timing.h"
#include "link/socket_io.h"
#include "platform/message_box.h"

#include <cstring>

namespace {

constexpr int kReceiveSize = 4096;

// Belt Cleaning, Roller Up/Down, Nozzle Test, Head Cleaning, Purge Position, Head Gap,
// Carriage Release, Belt Home, Keyboard.
constexpr int kMachineButtons[] = {1006, 1004, 1617, 1011, 1013, 1014, 1026, 1016, 1618};

} // namespace

CAsyncGuiSocket::CAsyncGuiSocket()
    : m_nServerPort(kCommandPort), m_pSendBuffer(std::make_unique<BYTE[]>(kGuiSendBufferSize))
{
}

CAsyncGuiSocket::~CAsyncGuiSocket() = default;

int CAsyncGuiSocket::ConnectToController()
{
    if (m_bAutoConnect != 1)
        return 0;
    Close();
    // Read at each attempt: the constructor runs before any settings are read.
    LoadControllerAddress(m_abyServerIp);
    m_strServerAddr = FormatIpAddress(m_abyServerIp);
    m_nServerPort = ControllerPort(kCommandPort);
    if (!Create(0, SOCK_STREAM, FD_ALL_EVENTS)) {
        AfxMessageBox("GUI Socket Create Error !");
        return -1;
    }
    g_pLinkHost->KillLinkTimer(TIMER_GUI_RECONNECT);
    Connect(m_strServerAddr, m_nServerPort);
    g_pLinkHost->SetLinkTimer(TIMER_GUI_RECONNECT, kGuiReconnectMs);
    return 0;
}

int CAsyncGuiSocket::SendData(const BYTE* pData, int nCount)
{
    int nResult = -1;
    if (m_bConnected == 1 && nCount >= 0 && nCount <= kGuiSendBufferSize) {
        m_nBytesSent = 0;
        m_nBytesBufferSize = nCount;
        std::memcpy(m_pSendBuffer.get(), pData, static_cast<std::size_t>(nCount));
        nResult = 0;
    } else if (m_bConnected != 1 && m_bPeerClosed == 0) {
        ConnectToController();
    }
    // A writable socket then reports OnSend from the queue. The connect notification is asked
    // for too, so that an attempt started just above is reported.
    AsyncSelect(FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE);
    return nResult;
}

void CAsyncGuiSocket::HardClose()
{
    HardCloseSocket(*this);
    m_bConnected = 0;
}

void CAsyncGuiSocket::OnReceive(int nErrorCode)
{
    BYTE abyBuffer[kReceiveSize];
    const int nRead = ReceiveOrClose(*this, abyBuffer, kReceiveSize);
    if (nRead == 0 && m_hSocket == INVALID_SOCKET) {
        // Closed on an error: later requests fail at once and reconnect.
        m_bConnected = 0;
    } else if (nRead > 0) {
        // Only a whole frame shows the controller alive, whatever its checksum (the receiver
        // resets the count); bytes that form none do not.
        CGuiProtocol& protocol = g_pLinkHost->GetGuiProtocol();
        for (int i = 0; i < nRead; ++i)
            protocol.OnReceiveByte(abyBuffer[i]);
    }
    CAsyncSocket::OnReceive(nErrorCode);
}

void CAsyncGuiSocket::OnSend(int nErrorCode)
{
    SendPendingBytes(*this, m_pSendBuffer.get(), m_nBytesSent, m_nBytesBufferSize);
    CAsyncSocket::OnSend(nErrorCode);
}

void CAsyncGuiSocket::OnConnect(int nErrorCode)
{
    if (nErrorCode == 0) {
        g_pLinkHost->KillLinkTimer(TIMER_GUI_RECONNECT);
        m_bConnected = 1;
        g_pLinkHost->PostLinkMessage(WM_LINK_CONNECTED, 0, 1);
        g_pciSocket.ConnectToController();
    }
    CAsyncSocket::OnConnect(nErrorCode);
}

void CAsyncGuiSocket::OnClose(int nErrorCode)
{
    m_bConnected = 0;
    g_pLinkHost->GetLinkRunState().m_bRunLamp = 0;
    g_pLinkHost->ShowRunLamp(FALSE);
    m_bPeerClosed = 1;
    for (int nID : kMachineButtons)
        g_pLinkHost->EnableMainItem(nID, FALSE);
    CAsyncSocket::OnClose(nErrorCode);
}
