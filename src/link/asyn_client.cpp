/*
 * Runs a print job over an asynchronous socket as a state machine whose step is g_nClientJobState.
 * Job data is appended to one of two buffers while the other is sent: SendBlock swaps them, and
 * OnSend completes the block, frees its buffer and installs the state kept in g_nClientNextState.
 * StartJobTransfer drives the data steps, OnReceive the steps that wait for an acknowledgement,
 * and OnJobClientEvent does the work of entering a state. AllocBuffers must succeed before data
 * can be appended, and both host pointers must be set before a job runs.
 */
#include "link/asyn_client.h"

#include "link/controller_address.h"
#include "link/gui_link_host.h"
#include "link/job_client_host.h"
#include "link/link_messages.h"
#include "link/link_timing.h"
#include "link/socket_io.h"
#include "platform/message_box.h"
#include "text/texts.h"

#include <cstring>
#include <new>

namespace {

constexpr int kReceiveSize = 4096;
// Stands in for the real step while a block goes out; the step that follows waits in
// g_nClientNextState.
constexpr int STATE_SENDING = 7;
constexpr int STATE_FAILED = 1;

// The acknowledgements that only move the job on.
struct AckStep {
    int nState;
    int nNext;
};
const AckStep kAckSteps[] = {
    {1537, 257},
    {5633, 257},
    {17921, 16641},
};

// The acknowledgements that start a print pass: the print parameters go first.
const AckStep kPrintParamSteps[] = {
    {1793, 24833},
    {2049, 28929},
    {2305, 33025},
};

// A block received in one of these states means that the print is complete.
constexpr int kPrintDoneStates[] = {0xE000, 0xE400, 0xE500};

CString CopyText(int nCount)
{
    CString str;
    str.Format("%d /", nCount);
    return str;
}

// The socket is closed and the state is back to 0 before the message box opens, so nothing of the
// job is still running while it waits for the operator.
void EndJobCancelled(CAsynClient& client)
{
    g_pJobClientHost->SetJobEndTime();
    client.HardClose();
    g_nClientJobState = 0;
    AfxMessageBox(g_strPrintingCancelled[g_nLanguage]);
    g_pJobClientHost->SaveSettings();
}

} // namespace

CAsynClient g_asynClient;
CJobClientHost* g_pJobClientHost = nullptr;
int g_nClientNextState = 0;

CAsynClient::CAsynClient() : m_nServerPort(kJobClientPort)
{
    m_strServerAddr = FormatIpAddress(m_abyServerIp);
}

CAsynClient::~CAsynClient() = default;

// Also clears the pointers into the buffers, so that AppendData and SendAppended refuse to work
// until AllocBuffers has run again.
void CAsynClient::FreeBuffers()
{
    m_cpTcpDataBuf1.reset();
    m_cpTcpDataBuf2.reset();
    m_nBufferSize = 0;
    m_nAppended = 0;
    m_pWrite = m_pCurBuf = m_pSend = nullptr;
    m_bBuf1Free = m_bBuf2Free = 1;
}

// Gives 1 with both buffers ready, or 0 with neither: a failure on the second one releases the
// first as well.
int CAsynClient::AllocBuffers(int nSize)
{
    FreeBuffers();
    const char* apszNames[2] = {"m_cpTcpDataBuf1", "m_cpTcpDataBuf2"};
    std::unique_ptr<BYTE[]>* apBuffers[2] = {&m_cpTcpDataBuf1, &m_cpTcpDataBuf2};
    for (int i = 0; i < 2; ++i) {
        // A size of 0 or less leaves the pointer null and so ends in the failure branch below,
        // like a lack of memory.
        if (nSize > 0)
            apBuffers[i]->reset(new (std::nothrow) BYTE[static_cast<std::size_t>(nSize)]);
        if (!*apBuffers[i]) {
            CString str;
            str.Format("메모리 부족 (Memory Allocation Fail) (%s, size = %d)", apszNames[i], nSize);
            AfxMessageBox(str);
            FreeBuffers();
            return 0;
        }
    }
    m_nBufferSize = nSize;
    m_pCurBuf = m_pWrite = m_cpTcpDataBuf1.get();
    return 1;
}

// Takes the block whole or not at all: with a size of 4096 and 4000 bytes appended, 96 more fit,
// while 97 give -1 and copy nothing. A buffer counts as occupied from its first append until
// OnSend has seen it fully sent.
int CAsynClient::AppendData(const BYTE* pData, DWORD nLength)
{
    if (!m_pCurBuf || nLength > static_cast<DWORD>(m_nBufferSize - m_nAppended))
        return -1;
    std::memcpy(m_pWrite, pData, nLength);
    m_pWrite += nLength;
    m_nAppended += static_cast<int>(nLength);
    (m_pCurBuf == m_cpTcpDataBuf1.get() ? m_bBuf1Free : m_bBuf2Free) = 0;
    return 0;
}

// Does one step of the job per call, and none while both buffers are occupied, since there would
// be no room for new data.
void CAsynClient::StartJobTransfer()
{
    if (!m_bBuf1Free && !m_bBuf2Free)
        return;
    switch (g_nClientJobState) {
    case 257:
        OnJobClientEvent(*this, 257);
        SendAppended(513);
        break;
    case 513:
        OnJobClientEvent(*this, 513);
        // With nothing appended there is no block to send; selecting the events again asks for a
        // further write notification, so the job does not stall.
        if (m_nAppended > 0) {
            SendAppended(513);
            g_pJobClientHost->UpdateProgress();
        } else {
            AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
        }
        break;
    // The end of the job's data is appended by the event and sent as the last block; OnSend then
    // moves on to 770.
    case 769:
        OnJobClientEvent(*this, 769);
        SendAppended(770);
        break;
    case 770:
        OnJobClientEvent(*this, 770);
        // Leaves the state at 0xE000, where OnReceive takes the next block as the end of the
        // print.
        OnJobClientEvent(*this, 0xFFFF);
        break;
    case 1281: AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE); break;
    default: break;
    }
}

// An empty buffer is passed on too: SendFrom then has nothing to send, and the next OnSend
// installs nNextState.
void CAsynClient::SendAppended(int nNextState)
{
    if (!m_pCurBuf)
        return;
    g_nClientNextState = nNextState;
    SendBlock(m_pCurBuf, m_nAppended);
}

void CAsynClient::SendBlock(BYTE* pBlock, int nLength)
{
    m_pSend = pBlock;
    m_nBytesSend = 0;
    m_nBytesBufferSize = nLength;
    // Filling goes on in the other buffer while this one is sent.
    m_pCurBuf = pBlock == m_cpTcpDataBuf1.get() ? m_cpTcpDataBuf2.get() : m_cpTcpDataBuf1.get();
    m_pWrite = m_pCurBuf;
    m_nAppended = 0;
    // Set before the first Send, because OnSend continues or completes a block only in this state.
    g_nClientJobState = STATE_SENDING;
    AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
    SendFrom(false);
}

void CAsynClient::SendRemain()
{
    SendFrom(true);
}

// Sends until the socket has taken the whole block or refuses more. If it takes 4000 of 10000
// bytes, the next try starts at offset 4000 with 6000 left. Completion is not recorded here;
// OnSend does that at the next write notification.
void CAsynClient::SendFrom(bool bRemain)
{
    const CString strPrefix = bRemain ? "(Remain Send) " : "";
    while (m_nBytesSend < m_nBytesBufferSize) {
        const int nBytes = Send(m_pSend + m_nBytesSend, m_nBytesBufferSize - m_nBytesSend);
        if (nBytes != SOCKET_ERROR) {
            m_nBytesSend += nBytes;
            continue;
        }
        // Read at once, before Close or a message box can replace the error code.
        const int nError = GetLastError();
        if (nError == WSAEWOULDBLOCK)
            return; // OnSend goes on
        if (nError == WSAECONNABORTED) {
            // Set before the message box, since OnClose shows no message of its own in this state.
            g_nClientJobState = STATE_FAILED;
            Close();
            AfxMessageBox(strPrefix + "An established connection was aborted by the software in your host machine.");
            return;
        }
        if (nError == WSAENOBUFS) {
            if (bRemain) {
                // Counted, and tried again at the next OnSend.
                ++m_nShortBufferCount;
                AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
                return;
            }
            // On the first send the operator's confirmation is the pause; the same bytes are then
            // tried again.
            AfxMessageBox("An operation on a socket could not be performed because the system lacked sufficient "
                          "buffer space or because a queue was full.");
            continue;
        }
        g_nClientJobState = STATE_FAILED;
        CString strError;
        strError.Format("%sServer Socket failed to send : %d\n", strPrefix, nError);
        strError.AppendFormat("dwBytes = %d, m_nBytesBufferSize = %d, m_nBytesSend = %d, "
                              "m_nBytesBufferSize - m_nBytesSend = %d\n",
                              nBytes, m_nBytesBufferSize, m_nBytesSend, m_nBytesBufferSize - m_nBytesSend);
        strError.AppendFormat("GetLastError() = %d", nError);
        Close();
        AfxMessageBox(strError);
        return;
    }
}

// After FreeBuffers m_pSend is null, and neither flag is touched.
void CAsynClient::MarkSentBufferFree()
{
    if (m_pSend && m_pSend == m_cpTcpDataBuf1.get())
        m_bBuf1Free = 1;
    else if (m_pSend)
        m_bBuf2Free = 1;
}

void CAsynClient::HardClose()
{
    HardCloseSocket(*this);
    m_bConnected = 0;
}

void CAsynClient::OnSend(int nErrorCode)
{
    if (nErrorCode != 0) {
        g_nClientJobState = STATE_FAILED;
        AfxMessageBox("Send Error !");
    } else if (g_nClientJobState == STATE_SENDING) {
        if (m_nBytesSend < m_nBytesBufferSize) {
            SendRemain();
        } else {
            // The buffer can be filled again because the socket has taken all its bytes, which
            // does not mean that the other side has received them.
            MarkSentBufferFree();
            g_nClientJobState = g_nClientNextState;
        }
    }
    CAsyncSocket::OnSend(nErrorCode);
}

void CAsynClient::OnOutOfBandData(int nErrorCode)
{
    CAsyncSocket::OnOutOfBandData(nErrorCode);
}

void CAsynClient::OnConnect(int nErrorCode)
{
    // The attempt has ended either way, so the timer must not fire for it.
    g_pLinkHost->KillLinkTimer(TIMER_JOB_CLIENT_CONNECT);
    // Only state 4 waits for a connection; a result that comes after the job has left it changes
    // nothing.
    if (g_nClientJobState == 4) {
        if (nErrorCode == 0) {
            m_bConnected = 1;
            OnJobClientEvent(*this, 5);
        } else {
            OnJobClientEvent(*this, 6);
        }
    }
    CAsyncSocket::OnConnect(nErrorCode);
}

// A close with no error, or with one not listed, leaves the job state as it is. An aborted
// connection resets the print tab without a message, and a job that has already failed is not
// reported again.
void CAsynClient::OnClose(int nErrorCode)
{
    if (g_nClientJobState != STATE_FAILED) {
        bool bHandled = true;
        if (nErrorCode == WSAENETDOWN)
            AfxMessageBox("The Windows Sockets implementation detected that the network subsystem failed.");
        else if (nErrorCode == WSAECONNABORTED)
            g_pJobClientHost->PrintTabResetPrintState();
        else if (nErrorCode == WSAECONNRESET)
            AfxMessageBox("The connection was reset by the remote side.");
        else
            bHandled = false;
        if (bHandled)
            g_nClientJobState = STATE_FAILED;
    }
    m_bConnected = 0;
    CAsyncSocket::OnClose(nErrorCode);
}

void CAsynClient::OnReceive(int nErrorCode)
{
    BYTE abyBuffer[kReceiveSize];
    if (ReceiveOrClose(*this, abyBuffer, kReceiveSize) > 0) {
        // The block only acknowledges; the state decides what follows.
        const int nState = g_nClientJobState;
        // One block causes one step at most. The tables are compared with the state on arrival, so
        // the state a step has just set is not matched in turn.
        bool bDone = false;
        for (const AckStep& s : kAckSteps) {
            if (s.nState == nState) {
                g_nClientJobState = s.nNext;
                AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
                bDone = true;
            }
        }
        for (const AckStep& s : kPrintParamSteps) {
            if (!bDone && s.nState == nState) {
                // Moved on before the dialog runs; when the operator cancels it, EndJobCancelled
                // sets the state back to 0.
                g_nClientJobState = s.nNext;
                g_pJobClientHost->SetCopyCounter(0, CopyText(0));
                if (g_pJobClientHost->RunPrintParamWaitDlg() != IDOK)
                    EndJobCancelled(*this);
                bDone = true;
            }
        }
        for (int nDone : kPrintDoneStates) {
            if (!bDone && nDone == nState) {
                // Ends sending only; the socket can still receive.
                ShutDown(sends);
                g_nClientJobState = 0;
                AfxMessageBox(g_strPrintingCompleted[g_nLanguage]);
                g_pJobClientHost->PrintTabOnPrintEnd();
                g_pJobClientHost->JobTabOnPrintEnd();
                if (m_nShortBufferCount != 0) {
                    CString str;
                    str.Format("(Remain Send) system lacked sufficient buffer space or because a queue was full. "
                               "Counter = %d",
                               m_nShortBufferCount);
                    AfxMessageBox(str);
                }
                bDone = true;
            }
        }
    }
    CAsyncSocket::OnReceive(nErrorCode);
}

// Stores the event as the state and then does its work, which may replace the state again: 5
// becomes 257, and 0xFFFF becomes 0xE000. Gives -1 when a step fails; the state is then 0, except
// after events 2 and 3, where it stays at the event.
int OnJobClientEvent(CAsynClient& client, int nEvent)
{
    CJobClientHost& host = *g_pJobClientHost;
    g_nClientJobState = nEvent;
    switch (nEvent) {
    case 2:
    case 3:
        if (host.LoadRtlHeaderInfo(nEvent == 3 ? 1 : 0) < 0)
            return -1;
        break;
    case 4:
        // Create needs an object without a socket, so one left from an earlier job is closed
        // first.
        client.Close();
        if (!client.Create(0, SOCK_STREAM, FD_ALL_EVENTS)) {
            AfxMessageBox("Socket Create Error !");
            g_nClientJobState = 0;
            return -1;
        }
        // The outcome arrives later in OnConnect, which raises event 5 or 6 and stops the timer
        // started here.
        client.Connect(client.m_strServerAddr, client.m_nServerPort);
        g_pLinkHost->SetLinkTimer(TIMER_JOB_CLIENT_CONNECT, kJobClientConnectMs);
        break;
    case 5: g_nClientJobState = 257; break;
    case 6:
        AfxMessageBox("Connect Error !");
        host.PrintTabOnPrintEnd();
        break;
    case 257: host.StartJob(); break;
    case 513: {
        // A result of 1 is followed by one more call; only -1 from the last call ends the job, and
        // a second 1 passes.
        int nResult = host.FeedLine(host.GetPassMode());
        if (nResult == 1)
            nResult = host.FeedLine(host.GetPassMode());
        if (nResult == -1) {
            AfxMessageBox("RIP file error ! - Device Line()");
            g_nClientJobState = 0;
            return -1;
        }
        break;
    }
    case 769:
        // The job end is written only after the device has closed without an error.
        if (host.DeviceClose() != 0) {
            AfxMessageBox("RIP file error ! - Device Close()");
            g_nClientJobState = 0;
            return -1;
        }
        host.WriteJobEnd();
        break;
    case 770:
        // Multi-copy jobs are not counted here; otherwise the first finished copy turns the
        // display from "0 /" to "1 /".
        if (!host.IsMultiCopy()) {
            const int nCount = host.GetCopyCounter() + 1;
            host.SetCopyCounter(nCount, CopyText(nCount));
        }
        break;
    case 1025: EndJobCancelled(client); break;
    case 16389: g_nClientJobState = 20737; break;
    case 0xFFFC: g_nClientJobState = 0xE500; break;
    case 0xFFFE:
    case 0xFFFF: g_nClientJobState = 0xE000; break;
    default: break;
    }
    return 0;
}
