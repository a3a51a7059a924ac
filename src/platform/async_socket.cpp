/*
 * Gives a Qt TCP socket the calls, error codes and notifications of a Windows asynchronous socket.
 * Create builds the Qt socket and a context object and wires the signals; these update the state
 * flags and post events, which Dispatch later hands to the virtual handlers. Send and Receive act
 * on Qt's buffers and, when they cannot go on, leave a flag that decides when the next
 * notification comes. Close returns everything to the state before Create, so the same object can
 * be created again.
 */
#include "platform/async_socket.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// A successful call leaves this as it was, so read it only after a call has reported failure.
thread_local int t_nLastError = 0;
// Handles are plain running numbers, not file descriptors; system calls must take
// socketDescriptor() instead.
std::atomic<SOCKET> g_nextHandle{1};

constexpr qint64 kDefaultSendLimit = 64 * 1024;
// Qt stops reading from the kernel past this, so a flooding peer is held back.
constexpr qint64 kReadBufferSize = 256 * 1024;
// Longest time a closed socket may go on sending its remaining bytes before it is aborted.
constexpr int kDrainLimitMs = 30000;

BOOL Fail(int nError)
{
    t_nLastError = nError;
    return FALSE;
}

int FailCount(int nError)
{
    t_nLastError = nError;
    return SOCKET_ERROR;
}

} // namespace

int WSAGetLastError()
{
    return t_nLastError;
}

struct CAsyncSocket::Impl {
    explicit Impl(CAsyncSocket* pOwner) : owner(pOwner) {}
    ~Impl() { Release(); }

    CAsyncSocket* owner;
    // Queued notifications hold a weak reference: they do nothing once the socket is gone.
    std::shared_ptr<int> token = std::make_shared<int>(0);
    // Also marks the object as created: Create refuses while it is set, and Close does nothing
    // without it.
    QObject* context = nullptr; // anchors the notifications to the creating thread
    QTcpSocket* socket = nullptr;
    long events = 0;
    unsigned generation = 0;   // raised by Close: notifications of the old socket are dropped
    bool readArmed = true;     // an OnReceive may be queued (re-armed by Receive)
    bool writeBlocked = false; // a send met a full buffer: OnSend follows when there is room
    bool connectReported = false;
    bool wasConnected = false;
    bool peerClosed = false;
    bool closeReported = false;
    bool lingerReset = false;
    // The write side is to be shut once Qt's buffer is empty; DoShutdown also reads it to choose
    // the direction.
    bool shutdownPending = false;
    bool sendShut = false;
    int closeError = 0;
    QByteArray leftover; // unread data taken from the socket when the connection ended
    qint64 sendLimit = kDefaultSendLimit;
    // Send reports failError while failCount is above 0, counting down once per call.
    int failError = 0;
    int failCount = 0;

    // Queues a notification instead of calling the handler directly. Handlers therefore never run
    // inside one of the socket's own signals, where a Close would delete the socket that is still
    // emitting.
    void Post(long event, int nError)
    {
        if (!context)
            return;
        std::weak_ptr<int> alive = token;
        Impl* self = this;
        // The weak reference covers a deleted object, the generation one that was closed and
        // perhaps created again before the event ran.
        const unsigned gen = generation;
        QMetaObject::invokeMethod(
            context,
            [alive, self, event, nError, gen] {
                if (!alive.expired())
                    self->Dispatch(event, nError, gen);
            },
            Qt::QueuedConnection);
    }

    // Runs one notification; nothing of this object is touched after the handler, which
    // may close or delete the socket.
    void Dispatch(long event, int nError, unsigned gen)
    {
        // The event mask is checked on delivery, not when posting, so AsyncSelect also silences
        // notifications already in the queue.
        if (gen != generation || !(events & event))
            return;
        switch (event) {
        case FD_READ: owner->OnReceive(nError); break;
        case FD_WRITE: owner->OnSend(nError); break;
        case FD_OOB: owner->OnOutOfBandData(nError); break;
        case FD_CONNECT: owner->OnConnect(nError); break;
        case FD_CLOSE: owner->OnClose(nError); break;
        default: break;
        }
    }

    qint64 Available() const { return leftover.size() + (socket ? socket->bytesAvailable() : 0); }

    bool Connected() const { return socket && socket->state() == QAbstractSocket::ConnectedState; }

    void QueueRead()
    {
        // Several readyRead signals give a single OnReceive until Receive is called. A handler
        // that does not read gets no further one unless AsyncSelect re-arms it.
        if (readArmed && Available() > 0) {
            readArmed = false;
            Post(FD_READ, 0);
        }
    }

    void DoShutdown()
    {
        const int how = shutdownPending ? SHUT_WR : SHUT_RDWR;
        shutdownPending = false;
        if (socket && socket->socketDescriptor() != -1)
            ::shutdown(static_cast<int>(socket->socketDescriptor()), how);
    }

    // Connects the Qt signals to the state flags. All connections have context as receiver, which
    // lets Release cut them with one disconnect.
    void Wire()
    {
        QObject::connect(socket, &QAbstractSocket::connected, context, [this] {
            wasConnected = true;
            connectReported = true;
            const int one = 1;
            ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_OOBINLINE, &one, sizeof one);
            // Posted in this order so that OnConnect runs before the first OnSend.
            Post(FD_CONNECT, 0);
            Post(FD_WRITE, 0);
        });
        QObject::connect(socket, &QIODevice::readyRead, context, [this] { QueueRead(); });
        QObject::connect(socket, &QIODevice::bytesWritten, context, [this](qint64) {
            // The last bytes have left Qt's buffer, so a shutdown that ShutDown put off can happen
            // now.
            if (shutdownPending && socket->bytesToWrite() == 0)
                DoShutdown();
            // OnSend follows only after a Send that was refused for lack of room, not after every
            // write.
            if (writeBlocked && socket->bytesToWrite() < sendLimit) {
                writeBlocked = false;
                Post(FD_WRITE, 0);
            }
        });
        QObject::connect(socket, &QAbstractSocket::errorOccurred, context, [this](QAbstractSocket::SocketError e) {
            // Before a connection exists an error is the result of Connect, so it goes to
            // OnConnect, once per attempt, and never to OnClose.
            if (!wasConnected) {
                if (!connectReported) {
                    connectReported = true;
                    Post(FD_CONNECT, platform::WsaErrorFromQt(e));
                }
                return;
            }
            // A graceful close is reported by disconnected with code 0.
            if (e != QAbstractSocket::RemoteHostClosedError && closeError == 0)
                closeError = platform::WsaErrorFromQt(e);
            // Both this signal and disconnected may lead to ReportClosed; closeReported keeps it
            // to one OnClose.
            if (socket->state() == QAbstractSocket::UnconnectedState)
                ReportClosed();
        });
        QObject::connect(socket, &QAbstractSocket::disconnected, context, [this] { ReportClosed(); });
    }

    void ReportClosed()
    {
        if (!wasConnected || closeReported)
            return;
        // Unread bytes are moved out of the Qt socket before the close is reported, so Receive can
        // still deliver them ahead of its final 0.
        leftover += socket->readAll();
        peerClosed = true;
        closeReported = true;
        Post(FD_CLOSE, closeError);
    }

    // Tears down the socket and resets the state for another Create. It has three ways out: a
    // reset, a detached socket that drains its bytes, or an immediate close. The send limit is
    // kept.
    void Release()
    {
        ++generation;
        if (socket) {
            // Must come before the closing calls below: their signals would otherwise run
            // ReportClosed on an object being taken down.
            QObject::disconnect(socket, nullptr, context, nullptr);
            const bool pending = socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() > 0;
            if (lingerReset && socket->socketDescriptor() != -1) {
                // Lingering on with time 0 makes the system drop unsent data and send a reset when
                // the descriptor closes.
                const LINGER lg{1, 0};
                ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
                socket->abort();
                delete socket;
            } else if (pending && QCoreApplication::instance()) {
                // Detached: the bytes still go out, then the socket closes and goes away.
                QTcpSocket* s = socket;
                // The socket is its own receiver here because this object may be gone by the time
                // the bytes are out.
                QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QAbstractSocket::errorOccurred, s, &QObject::deleteLater);
                // A peer that never reads does not keep it for ever.
                QTimer::singleShot(kDrainLimitMs, s, [s] {
                    s->abort();
                    s->deleteLater();
                });
                s->disconnectFromHost();
            } else {
                if (socket->state() == QAbstractSocket::ConnectedState)
                    socket->disconnectFromHost();
                socket->abort();
                delete socket;
            }
            socket = nullptr;
        }
        if (context) {
            // Release can run from a handler that context is just delivering, so context must
            // outlive the current event. Without an application there is no loop to delete it
            // later.
            if (QCoreApplication::instance())
                context->deleteLater();
            else
                delete context;
            context = nullptr;
        }
        token = std::make_shared<int>(0);
        events = 0;
        readArmed = true;
        writeBlocked = connectReported = wasConnected = peerClosed = closeReported = false;
        lingerReset = shutdownPending = sendShut = false;
        closeError = 0;
        leftover.clear();
        failCount = 0;
    }
};

CAsyncSocket::CAsyncSocket() : m_pImpl(std::make_unique<Impl>(this))
{
}

CAsyncSocket::~CAsyncSocket()
{
    // The derived part is already destroyed here, so this runs the base Close and not an override.
    Close();
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress)
{
    Impl& d = *m_pImpl;
    if (d.context)
        return Fail(WSAEINVAL);
    if (!QCoreApplication::instance())
        return Fail(WSANOTINITIALISED);
    if (nSocketType != SOCK_STREAM)
        return Fail(WSAESOCKTNOSUPPORT);
    if (nSocketPort > 65535)
        return Fail(WSAEINVAL);
    d.context = new QObject;
    d.socket = new QTcpSocket;
    d.socket->setReadBufferSize(kReadBufferSize);
    d.events = lEvent;
    d.Wire();
    // A port alone binds on any IPv4 address; an address alone leaves the port choice to the
    // system.
    if (nSocketPort != 0 || (lpszSocketAddress && *lpszSocketAddress)) {
        QHostAddress local(QHostAddress::AnyIPv4);
        if (lpszSocketAddress && *lpszSocketAddress && !local.setAddress(QString::fromUtf8(lpszSocketAddress))) {
            d.Release();
            return Fail(WSAEINVAL);
        }
        if (!d.socket->bind(local, static_cast<quint16>(nSocketPort))) {
            // Read before Release, which deletes the socket that holds the error.
            const int e = platform::WsaErrorFromQt(d.socket->error());
            d.Release();
            return Fail(e);
        }
    }
    m_hSocket = g_nextHandle++;
    return TRUE;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    Impl& d = *m_pImpl;
    if (!d.socket)
        return Fail(WSAENOTSOCK);
    if (d.Connected())
        return Fail(WSAEISCONN);
    if (d.socket->state() == QAbstractSocket::ConnectingState || d.socket->state() == QAbstractSocket::HostLookupState)
        return Fail(WSAEALREADY);
    QHostAddress peer;
    // Host names are not looked up; a name fails here just like a malformed address.
    if (!lpszHostAddress || !peer.setAddress(QString::fromUtf8(lpszHostAddress))
        || peer.protocol() != QAbstractSocket::IPv4Protocol)
        return Fail(WSAEINVAL);
    if (nHostPort == 0 || nHostPort > 65535)
        return Fail(WSAEADDRNOTAVAIL);
    // Cleared so that a new attempt after a failed one can report its own result.
    d.connectReported = false;
    d.socket->connectToHost(peer, static_cast<quint16>(nHostPort));
    // The normal outcome, not a failure: the caller has to check for WSAEWOULDBLOCK and wait for
    // OnConnect.
    return Fail(WSAEWOULDBLOCK);
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    Impl& d = *m_pImpl;
    if (!d.socket)
        return FailCount(WSAENOTSOCK);
    if (nFlags != 0)
        return FailCount(WSAEOPNOTSUPP);
    // Comes before the connection checks, so a requested failure is reported even on an
    // unconnected socket.
    if (d.failCount > 0) {
        --d.failCount;
        return FailCount(d.failError);
    }
    if (d.peerClosed)
        return FailCount(WSAECONNRESET);
    if (!d.Connected())
        return FailCount(d.wasConnected ? WSAECONNRESET : WSAENOTCONN);
    if (d.sendShut)
        return FailCount(WSAESHUTDOWN);
    if (nBufLen <= 0)
        return 0;
    const qint64 room = d.sendLimit - d.socket->bytesToWrite();
    if (room <= 0) {
        d.writeBlocked = true;
        return FailCount(WSAEWOULDBLOCK);
    }
    // Takes only what fits: with a limit of 65536 and 60000 bytes waiting, a Send of 10000 takes
    // 5536. The caller must send the rest; a short count alone does not bring an OnSend, only a
    // later call that finds no room.
    const qint64 n = std::min<qint64>(room, nBufLen);
    const qint64 written = d.socket->write(static_cast<const char*>(lpBuf), n);
    if (written < 0)
        return FailCount(platform::WsaErrorFromQt(d.socket->error()));
    // Hands the bytes to the system now instead of at the next turn of the event loop.
    d.socket->flush();
    return static_cast<int>(written);
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    Impl& d = *m_pImpl;
    if (!d.socket)
        return FailCount(WSAENOTSOCK);
    if (nFlags != 0)
        return FailCount(WSAEOPNOTSUPP);
    if (nBufLen <= 0)
        return 0;
    // Re-armed even if nothing is read below, so data that comes later can notify again.
    d.readArmed = true;
    qint64 n = 0;
    // Bytes saved at the close are read first; a buffer smaller than them takes a part and leaves
    // the rest for the next call.
    if (!d.leftover.isEmpty()) {
        n = std::min<qint64>(nBufLen, d.leftover.size());
        std::memcpy(lpBuf, d.leftover.constData(), static_cast<std::size_t>(n));
        d.leftover.remove(0, n);
    } else if (d.socket->bytesAvailable() > 0) {
        n = d.socket->read(static_cast<char*>(lpBuf), nBufLen);
        if (n < 0)
            return FailCount(platform::WsaErrorFromQt(d.socket->error()));
    }
    if (n > 0) {
        // As with Windows sockets, a read that leaves data behind brings another OnReceive.
        d.QueueRead();
        return static_cast<int>(n);
    }
    // Tested before Connected(), since after a close by the peer the socket is no longer connected
    // and the caller needs 0, not an error.
    if (d.peerClosed)
        return 0;
    if (!d.Connected())
        return FailCount(WSAENOTCONN);
    return FailCount(WSAEWOULDBLOCK);
}

void CAsyncSocket::Close()
{
    if (!m_pImpl->context)
        return;
    m_pImpl->Release();
    m_hSocket = INVALID_SOCKET;
}

BOOL CAsyncSocket::ShutDown(int nHow)
{
    Impl& d = *m_pImpl;
    if (!d.socket)
        return Fail(WSAENOTSOCK);
    if (!d.Connected())
        return Fail(WSAENOTCONN);
    if (nHow < receives || nHow > both)
        return Fail(WSAEINVAL);
    // Goes straight to the system and changes no flag here; sending goes on as before.
    if (nHow == receives) {
        ::shutdown(static_cast<int>(d.socket->socketDescriptor()), SHUT_RD);
        return TRUE;
    }
    // Set before the flush, so from here on Send refuses new bytes and the buffer can only shrink.
    d.sendShut = true;
    d.socket->flush();
    if (d.socket->bytesToWrite() == 0) {
        // Tells DoShutdown the direction: true shuts only the write side, false both.
        d.shutdownPending = nHow == sends;
        d.DoShutdown();
    } else {
        // The bytes already taken go out first.
        d.shutdownPending = true;
    }
    return TRUE;
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel)
{
    Impl& d = *m_pImpl;
    if (!d.socket)
        return Fail(WSAENOTSOCK);
    if (nLevel != SOL_SOCKET || nOptionName != SO_LINGER)
        return Fail(WSAENOPROTOOPT);
    if (!lpOptionValue || nOptionLen < static_cast<int>(sizeof(LINGER)))
        return Fail(WSAEINVAL);
    LINGER lg;
    // Copied because the caller's buffer need not be aligned for a LINGER.
    std::memcpy(&lg, lpOptionValue, sizeof lg);
    // Only recorded here and applied by Release. Other linger values are accepted but leave the
    // normal close in place.
    d.lingerReset = lg.l_onoff != 0 && lg.l_linger == 0;
    return TRUE;
}

BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    Impl& d = *m_pImpl;
    if (!d.socket)
        return Fail(WSAENOTSOCK);
    d.events = lEvent;
    // Re-armed so that data whose OnReceive was dropped by the previous mask is announced again.
    d.readArmed = true;
    if (lEvent & FD_READ)
        d.QueueRead();
    if ((lEvent & FD_WRITE) && d.Connected() && !d.sendShut && d.socket->bytesToWrite() < d.sendLimit)
        d.Post(FD_WRITE, 0);
    return TRUE;
}

int CAsyncSocket::GetLastError()
{
    return t_nLastError;
}

void CAsyncSocket::SetSendBufferLimit(int nBytes)
{
    // At least 1, because with a limit of 0 there would never be room and every Send would block.
    m_pImpl->sendLimit = std::max(1, nBytes);
}

void CAsyncSocket::FailNextSends(int nWsaError, int nTimes)
{
    m_pImpl->failError = nWsaError;
    m_pImpl->failCount = std::max(0, nTimes);
}

// clang-format off
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}
// clang-format on
