#include "link/asyn_fw_socket.h"

#include "link/firmware_downloader.h"
#include "link/socket_io.h"

namespace {

// A request waiting for its echo, and the step that takes the echo in.
struct EchoStep {
    int nWaiting;
    int nReceiving;
};
const EchoStep kEchoSteps[] = {{6, 7}, {10, 11}, {14, 15}, {18, 19}};

bool AwaitsEcho(int nState)
{
    for (const EchoStep& s : kEchoSteps)
        if (nState == s.nWaiting || nState == s.nReceiving)
            return true;
    return false;
}

} // namespace

void CAsynFwSocket::HardClose()
{
    HardCloseSocket(*this);
}

void CAsynFwSocket::OnConnect(int nErrorCode)
{
    if (g_fwDownloader.m_nDownloadState == 2) {
        if (nErrorCode == 0) {
            g_fwDownloader.m_nDownloadState = 3;
            g_fwDownloader.RunStep();
            g_fwDownloader.RunStep();
        } else {
            g_fwDownloader.m_nDownloadState = 4;
            g_fwDownloader.RunStep();
        }
    }
    CAsyncSocket::OnConnect(nErrorCode);
}

void CAsynFwSocket::OnReceive(int nErrorCode)
{
    CFirmwareDownloader& fw = g_fwDownloader;
    if (nErrorCode != 0) {
        fw.m_nDownloadState = 5;
        fw.RunStep();
    } else {
        for (const EchoStep& s : kEchoSteps) {
            if (fw.m_nDownloadState != s.nWaiting && fw.m_nDownloadState != s.nReceiving)
                continue;
            fw.m_nDownloadState = s.nReceiving;
            fw.RunStep();
            // An echo still incomplete keeps its step for the next receive.
            if (fw.m_nDownloadState != s.nReceiving)
                fw.RunStep();
            break;
        }
    }
    CAsyncSocket::OnReceive(nErrorCode);
}

void CAsynFwSocket::OnClose(int nErrorCode)
{
    CFirmwareDownloader& fw = g_fwDownloader;
    // What came before the close is taken in first: the last echo may be among it.
    if (AwaitsEcho(fw.m_nDownloadState))
        OnReceive(0);
    // No echo can come any more: the download fails as on a receive error.
    if (AwaitsEcho(fw.m_nDownloadState)) {
        fw.m_nDownloadState = 5;
        fw.RunStep();
    }
    CAsyncSocket::OnClose(nErrorCode);
}
