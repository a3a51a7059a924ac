// CAsyncSocket against plain peers on loopback.

#include "sim_test_support.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using simtest::CRecordingSocket;
using simtest::RunUntil;

namespace {

// A peer on the test thread; the accepted socket is kept.
class Peer {
public:
    Peer()
    {
        // The application object has to exist before listening starts, because newConnection is
        // delivered through its event loop.
        simtest::EnsureQtApp();
        // Port 0 lets the system pick a free port, which Port() reads back, so parallel runs do
        // not collide on a fixed number.
        server.listen(QHostAddress::LocalHost, 0);
        // The lambda runs from the event loop, so socket stays null until the loop has turned
        // after a connect. Qt makes the accepted socket a child of the server, which deletes it; a
        // further connection would replace the pointer.
        QObject::connect(&server, &QTcpServer::newConnection, [this] { socket = server.nextPendingConnection(); });
    }
    int Port() const { return server.serverPort(); }
    // Runs the event loop until the lambda above has stored the socket. Tests that use peer.socket
    // assert this first, since a client that reports itself connected may be ahead of the server's
    // accept.
    bool Accepted()
    {
        return RunUntil([&] { return socket != nullptr; });
    }

    QTcpServer server;
    QTcpSocket* socket = nullptr;
};

// A port nobody listens on.
int ClosedPort()
{
    QTcpServer s;
    // Listening makes the system hand out a free port and closing gives it up again, so a connect
    // that follows directly meets no listener and is refused.
    s.listen(QHostAddress::LocalHost, 0);
    const int port = s.serverPort();
    s.close();
    return port;
}

// A blocking POSIX peer, to see how the connection ends (reset or orderly close).
class RawPeer {
public:
    RawPeer()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero initialisation leaves sin_port at 0, which makes bind choose the port; getsockname
        // below overwrites the structure with the real one.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        // The kernel completes the handshake for a queued connection, so the client can be told of
        // its connect before accept is called.
        EXPECT_EQ(::listen(listener, 1), 0);
        socklen_t len = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~RawPeer()
    {
        if (conn >= 0)
            ::close(conn);
        ::close(listener);
    }
    bool Accept()
    {
        // The client lives on this same thread, so the wait polls with a zero timeout and lets the
        // event loop turn between tries. Going straight into a blocking accept would stop the loop
        // that the client's connect depends on.
        RunUntil([&] {
            pollfd p{listener, POLLIN, 0};
            return ::poll(&p, 1, 0) > 0;
        });
        conn = ::accept(listener, nullptr, nullptr);
        return conn >= 0;
    }
    // Result of a recv once the connection has ended: 0 orderly, -1 with errno.
    int WaitEnd(int& err)
    {
        char buf[64];
        // Starting at 1 keeps a timeout apart from both endings: if nothing is ever readable the
        // result is 1, neither 0 nor -1.
        int r = 1;
        RunUntil([&] {
            pollfd p{conn, POLLIN, 0};
            // poll reports hang-ups and errors even though POLLIN alone is asked for, so a reset
            // also leads on to recv, which then yields the error code.
            if (::poll(&p, 1, 0) <= 0)
                return false;
            r = static_cast<int>(::recv(conn, buf, sizeof buf, 0));
            // errno is copied at once, before another call can change it. It has a meaning only
            // when r is -1.
            err = errno;
            // A positive count is data sent ahead of the end; it is thrown away and the wait goes
            // on.
            return r <= 0;
        });
        return r;
    }

    int listener = -1;
    int conn = -1;
    int port = 0;
};

} // namespace

TEST(AsyncSocket, ConnectToAClosedPortIsReportedByOnConnect)
{
    simtest::EnsureQtApp();
    CRecordingSocket s;
    ASSERT_TRUE(s.Create());
    // FALSE with WSAEWOULDBLOCK means that the attempt is under way, not that it failed. The
    // refusal arrives later as the argument of OnConnect, once the event loop runs.
    EXPECT_FALSE(s.Connect("127.0.0.1", static_cast<UINT>(ClosedPort())));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
    ASSERT_TRUE(RunUntil([&] { return !s.connects.empty(); }));
    EXPECT_EQ(s.connects.front(), WSAECONNREFUSED);
}

TEST(AsyncSocket, CallsOutOfOrderFailWithTheirCodes)
{
    simtest::EnsureQtApp();
    CRecordingSocket s;
    char buf[4];
    // The same call gives different codes as the socket moves on: WSAENOTSOCK before Create,
    // WSAENOTCONN after Create but before a connection. The order of the steps in this test is
    // therefore part of it.
    EXPECT_EQ(s.Send("x", 1), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOTSOCK);
    ASSERT_TRUE(s.Create());
    // A second Create on an object that already has a socket is refused, and the first socket
    // stays in use for the calls below.
    EXPECT_FALSE(s.Create());
    EXPECT_EQ(s.Send("x", 1), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOTCONN);
    EXPECT_EQ(s.Receive(buf, sizeof buf), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOTCONN);
    // The host is a name and not a dotted address; it is turned down at once with WSAEINVAL
    // instead of going pending.
    EXPECT_FALSE(s.Connect("controller", 5508));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINVAL);
    const int option = 1;
    // SO_KEEPALIVE is an option the class does not take, unlike SO_LINGER, which the test of Close
    // sets with success.
    EXPECT_FALSE(s.SetSockOpt(SO_KEEPALIVE, &option, sizeof option));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOPROTOOPT);
}

TEST(AsyncSocket, SendAndReceiveWithoutBlocking)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    ASSERT_TRUE(peer.Accepted());
    // Connected sockets are writable: OnSend follows OnConnect.
    EXPECT_TRUE(RunUntil([&] { return s.nSends == 1; }));

    s.SendBytes({1, 2, 3});
    ASSERT_TRUE(RunUntil([&] { return peer.socket->bytesAvailable() == 3; }));
    EXPECT_EQ(peer.socket->readAll(), QByteArray("\x01\x02\x03", 3));

    peer.socket->write("hello");
    ASSERT_TRUE(RunUntil([&] { return s.received == "hello"; }));
    char buf[8];
    // The recording socket has already read the five bytes in its OnReceive. An open connection
    // with nothing to read must give WSAEWOULDBLOCK, because a result of 0 would mean that the
    // peer had closed.
    EXPECT_EQ(s.Receive(buf, sizeof buf), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
}

TEST(AsyncSocket, AReadThatLeavesDataBringsAnotherOnReceive)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    ASSERT_TRUE(peer.Accepted());
    // 10000 bytes need three reads: 4096, 4096 and 1808. No new data arrives between them, so the
    // second and third notifications can come only from what the previous read left behind.
    peer.socket->write(QByteArray(10000, 'x'));
    ASSERT_TRUE(RunUntil([&] { return s.received.size() == 10000; }));
    // One read of at most 4,096 bytes per notification.
    EXPECT_EQ(s.nReceives, 3);
}

TEST(AsyncSocket, AsyncSelectQueuesOnSendForAWritableSocket)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    // The OnSend that follows the connect is waited out first, so that the next one counted is due
    // to AsyncSelect.
    ASSERT_TRUE(RunUntil([&] { return s.nSends == 1; }));
    ASSERT_TRUE(s.AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE));
    EXPECT_EQ(s.nSends, 1) << "the notification comes from the queue, not from the call";
    EXPECT_TRUE(RunUntil([&] { return s.nSends == 2; }));
    // Events left out of the mask are not told.
    s.AsyncSelect(FD_READ | FD_CLOSE);
    // That something does not happen can only be seen by giving it time: the loop runs 30 ms and
    // the count must not move.
    simtest::RunFor(30);
    EXPECT_EQ(s.nSends, 2);
}

TEST(AsyncSocket, NotificationsArriveInsideANestedEventLoop)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    ASSERT_TRUE(peer.Accepted());
    bool receivedInNestedLoop = false;
    QEventLoop nested;
    // The flag is taken inside the handler, while it can still be seen which loop delivered the
    // notification. quit then lets nested.exec() return.
    s.onReceive = [&] {
        receivedInNestedLoop = nested.isRunning();
        nested.quit();
    };
    // As a modal dialog or a register wait would: a nested loop started from a handler.
    QTimer::singleShot(0, [&] {
        // The write waits 10 ms so that it happens with the nested loop already running. If no
        // notification came, the 3000 ms timer would end that loop and the flag would stay false.
        QTimer::singleShot(10, [&] { peer.socket->write("x"); });
        QTimer::singleShot(3000, &nested, &QEventLoop::quit);
        nested.exec();
    });
    // This outer wait fires the zero timer, and its condition is looked at again only after the
    // nested loop has ended.
    ASSERT_TRUE(RunUntil([&] { return !s.received.isEmpty(); }));
    EXPECT_TRUE(receivedInNestedLoop);
}

TEST(AsyncSocket, PeerCloseLeavesTheRestReadableThenZero)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    ASSERT_TRUE(peer.Accepted());
    // Leaving out FD_READ keeps the recording socket from draining the data in OnReceive, so that
    // "bye" is still there after the close has been told.
    s.AsyncSelect(FD_CLOSE); // nothing is read on the notifications
    peer.socket->write("bye");
    peer.socket->flush();
    peer.socket->disconnectFromHost();
    ASSERT_TRUE(RunUntil([&] { return !s.closes.empty(); }));
    // Code 0 stands for an orderly close; the data that came before it must remain readable.
    EXPECT_EQ(s.closes.front(), 0);
    char buf[8];
    // The three bytes come out first, then 0 for the end of the stream.
    EXPECT_EQ(s.Receive(buf, sizeof buf), 3);
    EXPECT_EQ(s.Receive(buf, sizeof buf), 0);
    EXPECT_EQ(s.Send("x", 1), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAECONNRESET);
}

TEST(AsyncSocket, CloseEndsOrderlyOrWithAResetWhenLingerIsZero)
{
    simtest::EnsureQtApp();
    struct Case {
        bool hard;
        int recvResult;
        int err;
    };
    for (const Case c : {Case{false, 0, 0}, Case{true, -1, ECONNRESET}}) {
        SCOPED_TRACE(c.hard ? "linger on, time 0" : "default");
        RawPeer peer;
        CRecordingSocket s;
        ASSERT_TRUE(s.Create());
        // The result is not checked because a pending connect returns FALSE; success shows in
        // connects below.
        s.Connect("127.0.0.1", static_cast<UINT>(peer.port));
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(RunUntil([&] { return !s.connects.empty(); }));
        // Linger on with time 0 makes close drop the connection with a reset, so the peer's recv
        // gives -1 and ECONNRESET. By default the peer sees the normal end, a recv of 0. The
        // option must be set before Close, which gives up the handle.
        if (c.hard) {
            const LINGER lg{1, 0};
            ASSERT_TRUE(s.SetSockOpt(SO_LINGER, &lg, sizeof lg));
        }
        s.Close();
        EXPECT_EQ(s.m_hSocket, INVALID_SOCKET);
        int err = 0;
        EXPECT_EQ(peer.WaitEnd(err), c.recvResult);
        // errno says nothing after a recv of 0, so the code is compared for the reset alone.
        if (c.recvResult < 0) {
            EXPECT_EQ(err, c.err);
        }
    }
}

TEST(AsyncSocket, CloseDropsNotificationsNotYetRun)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    ASSERT_TRUE(RunUntil([&] { return s.nSends == 1; }));
    s.AsyncSelect(); // queues an OnSend
    // Close comes before the event loop can turn, so the OnSend is still waiting in the queue at
    // this point.
    s.Close();
    // Creating again gives the object a live socket, where a stale notification would be counted
    // if it were tied to the object alone. The count must stay at the 1 from the connect.
    ASSERT_TRUE(s.Create());
    simtest::RunFor(50);
    EXPECT_EQ(s.nSends, 1);
}

TEST(AsyncSocket, AFullSendBufferWouldBlockThenOnSendFollows)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    ASSERT_TRUE(peer.Accepted());
    ASSERT_TRUE(RunUntil([&] { return s.nSends == 1; }));
    // A small limit on the socket's own buffer makes the refusal come soon after the kernel's
    // buffers are full.
    s.SetSendBufferLimit(4096);
    // The peer reads nothing: the kernel's buffers fill and then the socket's own.
    const QByteArray chunk(65536, 'z');
    qint64 sent = 0;
    int result = 0;
    // Send may take part of a chunk, so the returned count is added up and not the chunk size. The
    // bound of 512 MiB ends the loop if Send never refuses; result is then positive and the
    // assertion below fails.
    while ((result = s.Send(chunk.constData(), chunk.size())) > 0 && sent < (512 << 20))
        sent += result;
    ASSERT_EQ(result, SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
    qint64 read = 0;
    // Reading at the peer makes room again, which is what brings the second OnSend. Bytes are
    // counted and compared with sent, so data lost or doubled on the way through the buffers would
    // show.
    QObject::connect(peer.socket, &QIODevice::readyRead, [&] { read += peer.socket->readAll().size(); });
    EXPECT_TRUE(RunUntil([&] { return s.nSends == 2; }, 10000));
    EXPECT_TRUE(RunUntil([&] { return read == sent; }, 10000));
}

TEST(AsyncSocket, ScriptedSendFailuresComeFirst)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    // Two failures are scripted and each Send uses one up; the third call goes through to the
    // connection and returns its one byte.
    s.FailNextSends(WSAENOBUFS, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.Send("a", 1), SOCKET_ERROR);
        EXPECT_EQ(CAsyncSocket::GetLastError(), WSAENOBUFS);
    }
    EXPECT_EQ(s.Send("a", 1), 1);
}

TEST(AsyncSocket, ShutDownOfSendsEndsThePeersInput)
{
    Peer peer;
    CRecordingSocket s;
    ASSERT_TRUE(s.ConnectTo(peer.Port()));
    ASSERT_TRUE(peer.Accepted());
    s.SendBytes({'a', 'b'});
    ASSERT_TRUE(s.ShutDown(CAsyncSocket::sends));
    // After the shutdown, new data is refused at once, while the two bytes accepted before it must
    // still reach the peer.
    EXPECT_EQ(s.Send("c", 1), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAESHUTDOWN);
    QByteArray got;
    bool ended = false;
    // Both handlers are connected before the loop runs again, so neither the data nor the end can
    // pass unseen.
    QObject::connect(peer.socket, &QIODevice::readyRead, [&] { got += peer.socket->readAll(); });
    QObject::connect(peer.socket, &QAbstractSocket::disconnected, [&] { ended = true; });
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    EXPECT_EQ(got, "ab");
}

TEST(AsyncSocket, QtErrorsReadAsWindowsSocketsCodes)
{
    // The other tests compare with Windows Sockets codes while the transport reports Qt's errors,
    // so the translation is fixed here row by row. An error that Qt cannot name reads as
    // WSAECONNABORTED.
    const std::pair<QAbstractSocket::SocketError, int> cases[] = {
        {QAbstractSocket::ConnectionRefusedError, WSAECONNREFUSED},
        {QAbstractSocket::RemoteHostClosedError, WSAECONNRESET},
        {QAbstractSocket::NetworkError, WSAENETDOWN},
        {QAbstractSocket::SocketResourceError, WSAENOBUFS},
        {QAbstractSocket::SocketTimeoutError, WSAETIMEDOUT},
        {QAbstractSocket::TemporaryError, WSAEWOULDBLOCK},
        {QAbstractSocket::UnknownSocketError, WSAECONNABORTED},
    };
    for (const auto& [qt, wsa] : cases)
        EXPECT_EQ(platform::WsaErrorFromQt(qt), wsa) << qt;
}
