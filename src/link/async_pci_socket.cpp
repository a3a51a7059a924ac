#include "link/async_pci_socket.h"

#include "app/log_file.h"
#include "link/controller_address.h"
#include "link/gui_link_host.h"
#include "link/link_messages.h"
#include "link/socket_io.h"
#include "platform/message_box.h"

#include <cstring>

namespace {

constexpr UINT kReconnectMs = 4003;
constexpr int kReceiveSize = 4096;
constexpr int kNoticeLen = 4;

// The notices the controller sends; only the first four bytes of a receive are looked at.
struct Notice {
    char achText[kNoticeLen];
    void (CGuiLinkHost::*pfnAct)();
    const char* pszLog;
};

const Notice kNotices[] = {
    {{'N', 'E', 'X', 'T'}, &CGuiLinkHost::SetNextAllowed, nullptr},
    {{'B', 'E', 'F', 'D'}, &CGuiLinkHost::SetResendRequest, "PCI : Data Send Retry.\n"},
};

} // namespace

CAsyncPciSocket::CAsyncPciSocket() : m_nServerPort(kNotificationPort) {}

CAsyncPciSocket::~CAsyncPciSocket() = default;

int CAsyncPciSocket::ConnectToController()
{
    g_pLinkHost->KillLinkTimer(TIMER_PCI_RECONNECT);
    Close();
    LoadControllerAddress(m_abyServerIp);
    m_strServerAddr = FormatIpAddress(m_abyServerIp);
    m_nServerPort = ControllerPort(kNotificationPort);
    if (!Create(0, SOCK_STREAM, FD_ALL_EVENTS)) {
        AfxMessageBox("PCI Socket Create Error !");
        return -1;
    }
    Connect(m_strServerAddr, m_nServerPort);
    g_pLinkHost->SetLinkTimer(TIMER_PCI_RECONNECT, kReconnectMs);
    return 0;
}

void CAsyncPciSocket::HardClose()
{
    HardCloseSocket(*this);
    m_bConnected = 0;
}

void CAsyncPciSocket::OnReceive(int nErrorCode)
{
    BYTE abyBuffer[kReceiveSize];
    const int nRead = ReceiveOrClose(*this, abyBuffer, kReceiveSize);
    if (nRead >= kNoticeLen) {
        for (const Notice& notice : kNotices) {
            if (std::memcmp(abyBuffer, notice.achText, kNoticeLen) != 0)
                continue;
            (g_pLinkHost->*notice.pfnAct)();
            if (notice.pszLog)
                g_logFile.Write(notice.pszLog);
            break;
        }
    }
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
    ConnectToController();
    CAsyncSocket::OnClose(nErrorCode);
}
