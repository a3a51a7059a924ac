/*
 * Runs a firmware download as a state machine, one step per call of RunStep, with m_nDownloadState
 * holding the place between calls. States 1 to 3 create the socket, connect and lead on to 6. From
 * there the test, erase, program and complete phases each have a send state n, an echo state n+1
 * and a failure state n+3, and a good echo leads to the next phase. The program phase goes round
 * 14 and 15 once per frame until its check returns 2; state 22 ends the download.
 */
#include "link/asyn_fw_socket.h"
#include "link/async_gui_socket.h"
#include "link/controller_address.h"
#include "link/firmware_downloader.h"
#include "link/gui_link_host.h"
#include "link/link_timing.h"
#include "platform/message_box.h"
#include "text/texts.h"

#include <cstring>

namespace {

// A request step: its status text, the frame it sends.
struct RequestStep {
    int nState;
    const char* pszStatus;
    void (CFirmwareDownloader::*pfnBuild)();
};
const RequestStep kRequestSteps[] = {
    {6, "Communciation Protocol Test", &CFirmwareDownloader::BuildTestFrame},
    {10, "FLASH Chip Erase...", &CFirmwareDownloader::BuildEraseFrame},
    {14, "FLASH Program Download...", &CFirmwareDownloader::BuildProgramFrame},
    {18, "FLASH Download Complete", &CFirmwareDownloader::BuildCompleteFrame},
};

// A failed echo: its message.
struct FailureStep {
    int nState;
    const char* pszMessage;
};
const FailureStep kFailureSteps[] = {
    {9, "Communication Protocol Test Error."},
    {13, "FLASH Chip Erase Error."},
    {17, "Program Download Error."},
    {21, "FLASH Download Complete Error."},
};

} // namespace

// A new state takes effect only on the next call: a wrong test echo moves 7 to 9 and returns 0,
// and the message for 9 appears when RunStep is called again. A state found in neither table nor
// the switch does nothing and returns 1.
BYTE CFirmwareDownloader::RunStep()
{
    CFirmwareDownloadView* pDlg = m_pDlg;
    if (!pDlg)
        return 0;
    CLinkRunState& run = g_pLinkHost->GetLinkRunState();

    for (const RequestStep& s : kRequestSteps) {
        if (m_nDownloadState != s.nState)
            continue;
        pDlg->ShowStatus(s.pszStatus);
        (this->*s.pfnBuild)();
        // Reset before the send, because the echo state counts on from m_nReceived and its checks
        // must not see bytes of the previous echo.
        m_nReceived = 0;
        std::memset(m_abyReplyFrame, 0, sizeof m_abyReplyFrame);
        pDlg->FwSocket().Send(m_abySendFrame, m_nFrameLen);
        return 1;
    }
    for (const FailureStep& s : kFailureSteps) {
        if (m_nDownloadState != s.nState)
            continue;
        AfxMessageBox(s.pszMessage);
        pDlg->CleanUp();
        // In state 21 the completion command has already gone out, so the download counts as ended
        // although its echo was wrong.
        if (m_nDownloadState == 21)
            run.m_bFirmwareDownloadEnded = 1;
        m_nDownloadState = 0;
        return 0;
    }

    switch (m_nDownloadState) {
    case 1:
        pDlg->ShowStatus("Socket Create");
        if (!pDlg->FwSocket().Create(0, SOCK_STREAM, FD_ALL_EVENTS)) {
            AfxMessageBox("Socket Create Error !");
            pDlg->CleanUp();
            m_nDownloadState = 0;
            return 0;
        }
        return 1;
    case 2: {
        pDlg->ShowStatus(g_strConnect[g_nLanguage]);
        BYTE abyIp[4] = {};
        LoadControllerAddress(abyIp);
        pDlg->FwSocket().Connect(FormatIpAddress(abyIp), ControllerPort(kFirmwarePort));
        pDlg->StartConnectTimeout(kFwConnectTimeoutMs);
        return 1;
    }
    case 3:
        pDlg->StopConnectTimeout();
        m_nDownloadState = 6;
        return 1;
    case 4:
        pDlg->StopConnectTimeout();
        AfxMessageBox(g_strConnectError[g_nLanguage]);
        pDlg->CleanUp();
        m_nDownloadState = 0;
        return 1;
    case 5:
        AfxMessageBox("Receive Error !");
        pDlg->CleanUp();
        return 1;
    case 7:
    case 11:
    case 15:
    case 19: {
        // The echo is taken in whole, however many receives it takes.
        const int nRead = pDlg->FwSocket().Receive(m_abyReplyFrame + m_nReceived, m_nFrameLen - m_nReceived);
        // A receive that brings nothing leaves the count and the state alone. With a 12-byte
        // frame, reads of 5 and 7 bytes make the count 5, then 12, and only then is the echo
        // checked.
        if (nRead > 0)
            m_nReceived += nRead;
        if (m_nReceived < m_nFrameLen)
            return 1;
        if (m_nDownloadState == 15) {
            switch (CheckProgramReply()) {
            case 1:
                pDlg->SetDownloadProgress(static_cast<int>(m_nOffset / kFirmwareBlockSize));
                m_nDownloadState = 14;
                return 1;
            case 2:
                pDlg->SetDownloadProgress(kFirmwareBlockCount);
                m_nDownloadState = 18;
                return 1;
            default: m_nDownloadState = 17; return 0;
            }
        }
        const BOOL bMatch = m_nDownloadState == 7    ? CheckTestReply()
                            : m_nDownloadState == 11 ? CheckEraseReply()
                                                     : CheckCompleteReply();
        // 7 goes to 10 or 9, 11 to 14 or 13, 19 to 22 or 21; 15 has returned above.
        m_nDownloadState = bMatch ? m_nDownloadState + 3 : m_nDownloadState + 2;
        return bMatch ? 1 : 0;
    }
    case 22:
        run.m_bLinkRun = 0;
        // The console ends after a new firmware; the command link stays closed.
        g_guiSocket.m_bAutoConnect = 0;
        g_guiSocket.HardClose();
        AfxMessageBox(g_strDownloadComplete[g_nLanguage]);
        pDlg->CleanUp();
        run.m_bFirmwareDownloadEnded = 1;
        m_nDownloadState = 0;
        return 1;
    default: return 1;
    }
}
