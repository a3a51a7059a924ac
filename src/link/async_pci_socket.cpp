/*
 * Keeps a client connection to the controller's notification port and logs the notices that arrive
 * on it. ConnectToController starts an attempt and arms the reconnect timer; OnConnect stops that
 * timer on success, and OnClose arms it again. m_bConnected is set by a successful connect and
 * cleared by a close from either side.
 */
#include "link/async_pci_socket.h"

#include "core/log_file.h"
#include "link/controller_address.h"
#include "link/gui_link_host.h"
#include "link/link_messages.h"
#include "link/link_timing.h"
#include "link/pci_notices.h"
#include "link/socket_io.h"
#include "platform/message_box.h"

namespace {

constexpr int kReceiveSize = 4096;

} // namespace

CAsyncPciSocket::CAsyncPciSocket() : m_nServerPort(kNotificationPort)
{
}

CAsyncPciSocket::~CAsyncPciSocket() = default;

int CAsyncPciSocket::ConnectToController()
{
    g_pLinkHost->KillLinkTimer(TIMER_PCI_RECONNECT);
    Close();
    LoadControllerAddress(m_abyServerIp);
    m_strServerAddr = FormatIpAddress(m_abyServerIp);
    // The port is worked out anew at each attempt, so the constructor's value is only a starting
    // one.
    m_nServerPort = ControllerPort(kNotificationPort);
    if (!Create(0, SOCK_STREAM, FD_ALL_EVENTS)) {
        AfxMessageBox("PCI Socket Create Error !");
        return -1;
    }
    Connect(m_strServerAddr, m_nServerPort);
    // Armed before the outcome is known: OnConnect leaves it running after a failed attempt.
    g_pLinkHost->SetLinkTimer(TIMER_PCI_RECONNECT, kPciReconnectMs);
    return 0;
}

void CAsyncPciSocket::HardClose()
{
    HardCloseSocket(*this);
    // Closing the socket locally brings no OnClose, so the flag is cleared here.
    m_bConnected = 0;
}

void CAsyncPciSocket::OnReceive(int nErrorCode)
{
    BYTE abyBuffer[kReceiveSize];
    const int nRead = ReceiveOrClose(*this, abyBuffer, kReceiveSize);
    // A notice without log text is taken in but leaves no entry.
    if (const PciNotice* pNotice = TakePciNotice(abyBuffer, nRead); pNotice && pNotice->pszLog)
        g_logFile.Write(pNotice->pszLog);
    CAsyncSocket::OnReceive(nErrorCode);
}

void CAsyncPciSocket::OnSend(int nErrorCode)
{
    CAsyncSocket::OnSend(nErrorCode);
}

void CAsyncPciSocket::OnConnect(int nErrorCode)
{
    if (nErrorCode == 0) {
        g_pLinkHost->KillLinkTimer(TIMER_PCI_RECONNECT);
        m_bConnected = 1;
    }
    CAsyncSocket::OnConnect(nErrorCode);
}

void CAsyncPciSocket::OnClose(int nErrorCode)
{
    m_bConnected = 0;
    // The next attempt comes with the reconnect timer: a peer that accepts and closes at
    // once must not be met by a loop of connections.
    Close();
    g_pLinkHost->SetLinkTimer(TIMER_PCI_RECONNECT, kPciReconnectMs);
    CAsyncSocket::OnClose(nErrorCode);
}
