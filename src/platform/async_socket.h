#pragma once
// CAsyncSocket: the framework's asynchronous TCP client over QTcpSocket. Every call returns
// at once; the notifications are queued to the thread that called Create and run from its
// event loop, nested loops (modal dialogs, register waits) included. A socket is used from
// that one thread only.

#include "platform/socket_errors.h"
#include "platform/win_types.h"

#include <memory>
#include <sys/socket.h>

using SOCKET = UINT_PTR;
constexpr SOCKET INVALID_SOCKET = ~static_cast<SOCKET>(0);
constexpr int SOCKET_ERROR = -1;

constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;
constexpr long FD_ALL_EVENTS = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

using LINGER = struct linger;

int WSAGetLastError();

class CAsyncSocket {
public:
    enum { receives = 0, sends = 1, both = 2 };

    CAsyncSocket();
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // A stream socket for the events named, bound to the local port and address when given.
    // FALSE with WSANOTINITIALISED when the thread has no event loop yet.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, long lEvent = FD_ALL_EVENTS,
                LPCTSTR lpszSocketAddress = nullptr);
    // Starts connecting to a dotted IPv4 address; FALSE with WSAEWOULDBLOCK while the
    // attempt goes on, OnConnect tells how it ended.
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    // Bytes taken, or SOCKET_ERROR (WSAEWOULDBLOCK while the send buffer is full; OnSend
    // follows when there is room again).
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    // Bytes read; 0 once the peer has closed and everything was read; SOCKET_ERROR with
    // WSAEWOULDBLOCK when nothing is waiting.
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    // Closes gracefully (pending bytes still go out), or with a reset when SO_LINGER is on
    // with a time of 0. Notifications not yet run are dropped.
    virtual void Close();
    BOOL ShutDown(int nHow = sends);
    // SO_LINGER at level SOL_SOCKET.
    BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel = SOL_SOCKET);
    // Chooses the events to be told of and asks again for them: a writable socket gets an
    // OnSend and waiting data an OnReceive from the queue.
    BOOL AsyncSelect(long lEvent = FD_READ | FD_WRITE | FD_OOB | FD_CONNECT | FD_CLOSE);

    // The error of this thread's last failed call.
    static int GetLastError();

    SOCKET m_hSocket = INVALID_SOCKET;

    // Test seam: the send buffer's size (64 KiB), and a number of sends that fail with a
    // given code before sending works again.
    void SetSendBufferLimit(int nBytes);
    void FailNextSends(int nWsaError, int nTimes);

protected:
    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    // Urgent data arrives in line with the rest (Qt has no urgent channel), so this is
    // never called; it stays for the classes that override it.
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

private:
    struct Impl;
    friend struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
