/*
 * Runs a client connection to the controller that sends bytes queued in one fixed buffer.
 * ConnectToController starts an attempt with the reconnect timer armed; on success OnConnect stops
 * the timer and sets m_bConnected. AppendData takes bytes only while that flag is set, puts them
 * behind those already queued and starts sending through SendPending.
 */
#include "link/async_rtl_hdr_socket.h"

#include "link/controller_address.h"
#include "link/gui_link_host.h"
#include "link/link_messages.h"
#include "link/link_timing.h"
#include "link/socket_io.h"
#include "platform/message_box.h"

#include <cstring>

namespace {

constexpr int kReceiveSize = 4096;

} // namespace

CAsyncRtlHdrSocket g_rtlHdrSocket;

CAsyncRtlHdrSocket::CAsyncRtlHdrSocket()
    : m_nServerPort(kRtlHeaderPort), m_pSendBuffer(std::make_unique<BYTE[]>(kRtlHdrSendBufferSize))
{
}

CAsyncRtlHdrSocket::~CAsyncRtlHdrSocket() = default;

int CAsyncRtlHdrSocket::ConnectToController()
{
    g_pLinkHost->KillLinkTimer(TIMER_RTLHDR_RECONNECT);
    Close();
    LoadControllerAddress(m_abyServerIp);
    m_strServerAddr = FormatIpAddress(m_abyServerIp);
    m_nServerPort = ControllerPort(kRtlHeaderPort);
    if (!Create(0, SOCK_STREAM, FD_ALL_EVENTS)) {
        AfxMessageBox("GUI Socket Create Error !");
        return -1;
    }
    Connect(m_strServerAddr, m_nServerPort);
    g_pLinkHost->SetLinkTimer(TIMER_RTLHDR_RECONNECT, kRtlHdrReconnectMs);
    return 0;
}

int CAsyncRtlHdrSocket::AppendData(const BYTE* pData, int nCount)
{
    // Comparing nCount with the room left, rather than adding it to the fill level, cannot
    // overflow. With 262,000 bytes queued, 144 more fit, while 145 are refused as a whole.
    if (!m_bConnected || nCount < 0 || nCount > kRtlHdrSendBufferSize - m_nBytesBufferSize) {
        AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
        return -1;
    }
    std::memcpy(m_pSendBuffer.get() + m_nBytesBufferSize, pData, static_cast<std::size_t>(nCount));
    m_nBytesBufferSize += nCount;
    SendPending();
    return 0;
}

void CAsyncRtlHdrSocket::SendPending()
{
    SendPendingBytes(*this, m_pSendBuffer.get(), m_nBytesSent, m_nBytesBufferSize);
}

void CAsyncRtlHdrSocket::HardClose()
{
    HardCloseSocket(*this);
    m_bConnected = 0;
}

void CAsyncRtlHdrSocket::OnReceive(int nErrorCode)
{
    BYTE abyBuffer[kReceiveSize];
    // Winsock signals further data only after a receive call, so the bytes must be read even
    // though they are dropped.
    ReceiveOrClose(*this, abyBuffer, kReceiveSize);
    CAsyncSocket::OnReceive(nErrorCode);
}

void CAsyncRtlHdrSocket::OnSend(int nErrorCode)
{
    CAsyncSocket::OnSend(nErrorCode);
}

void CAsyncRtlHdrSocket::OnConnect(int nErrorCode)
{
    if (nErrorCode == 0) {
        g_pLinkHost->KillLinkTimer(TIMER_RTLHDR_RECONNECT);
        m_bConnected = 1;
    }
    CAsyncSocket::OnConnect(nErrorCode);
}

void CAsyncRtlHdrSocket::OnClose(int nErrorCode)
{
    // Cleared before reconnecting, so AppendData refuses bytes until OnConnect reports the new
    // link.
    m_bConnected = 0;
    ConnectToController();
    CAsyncSocket::OnClose(nErrorCode);
}
