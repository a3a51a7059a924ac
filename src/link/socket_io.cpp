/*
 * Does the closing, receiving and sending on a non-blocking socket and shows failures in message
 * boxes. ReceiveOrClose and SendPendingBytes close the socket themselves on errors they cannot go
 * on from. The send position lives in the caller's two counts, which carry an unfinished send over
 * to the next call.
 */
#include "link/socket_io.h"

#include "platform/message_box.h"

void HardCloseSocket(CAsyncSocket& socket)
{
    // Must be set before Close, which is where the linger option takes effect.
    const LINGER lg{1, 0};
    socket.SetSockOpt(SO_LINGER, &lg, sizeof lg);
    socket.Close();
}

int ReceiveOrClose(CAsyncSocket& socket, BYTE* pBuffer, int nSize)
{
    const int nRead = socket.Receive(pBuffer, nSize);
    if (nRead == SOCKET_ERROR) {
        // WSAEWOULDBLOCK just means no data is waiting, so the socket stays open; the caller gets
        // the same 0 as for a closed socket.
        if (CAsyncSocket::GetLastError() != WSAEWOULDBLOCK) {
            AfxMessageBox("Error occurred (OnReceive)");
            socket.Close();
        }
        return 0;
    }
    // On a stream socket, zero bytes mean the peer has ended its side.
    if (nRead == 0) {
        AfxMessageBox("Zero Byte Received (OnReceive)");
        socket.Close();
        return 0;
    }
    return nRead;
}

void SendPendingBytes(CAsyncSocket& socket, const BYTE* pBuffer, int& nBytesSent, int& nBytesBufferSize)
{
    while (nBytesSent < nBytesBufferSize) {
        const int nBytes = socket.Send(pBuffer + nBytesSent, nBytesBufferSize - nBytesSent);
        if (nBytes != SOCKET_ERROR) {
            nBytesSent += nBytes;
            continue;
        }
        const int nError = CAsyncSocket::GetLastError();
        // The counts are kept, so the next call goes on at the first unsent byte.
        if (nError == WSAEWOULDBLOCK) {
            AfxMessageBox("A non-blocking socket operation could not be completed immediately.");
            socket.AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
            return;
        }
        if (nError == WSAECONNABORTED) {
            socket.Close();
            AfxMessageBox("An established connection was aborted by the software in your host machine.");
            return;
        }
        if (nError == WSAENOBUFS) {
            AfxMessageBox("An operation on a socket could not be performed because the system lacked sufficient "
                          "buffer space or because a queue was full.");
            // Tries the same bytes again once the message is dismissed.
            continue;
        }
        CString strError;
        strError.Format("Server Socket failed to send : %d\n", nError);
        strError.AppendFormat("dwBytes = %d, m_nBytesBufferSize = %d, m_nBytesSent = %d, "
                              "m_nBytesBufferSize - m_nBytesSent = %d\n",
                              nBytes, nBytesBufferSize, nBytesSent, nBytesBufferSize - nBytesSent);
        strError.AppendFormat("GetLastError() = %d", nError);
        socket.Close();
        AfxMessageBox(strError);
        return;
    }
    nBytesSent = 0;
    nBytesBufferSize = 0;
}
