/*
 * Serves the four TCP links of the simulated controller. The base class accepts clients, keeps a
 * session for those that need one and passes arriving bytes to OnData. The command server parses
 * requests, lets the machine plan the replies and sends them, delayed or byte by byte if asked.
 * The firmware server echoes what the machine returns and may end the link, and the print-data
 * server puts pieces together and acknowledges them. The machine is used under m_core.lock, which
 * is released before anything is written to a socket.
 */
#include "sim_servers.h"

#include "platform/sim_data_link.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <sys/socket.h>

namespace {

// What one command client has under way. Each has its own parser, so half a frame from one link
// cannot mix with bytes from another.
struct CommandSession : SimSession {
    CSimRequestParser parser;
    QByteArray queue;        // bytes still to go one at a time
    QTimer* timer = nullptr; // child of the socket
};

// Progress through the current piece, kept between calls because both header and data may arrive
// in parts.
struct PieceSession : SimSession {
    BYTE header[simlink::kHeaderBytes] = {};
    int headerBytes = 0;
    bool inPiece = false;
    DWORD flags = 0;
    DWORD length = 0;
    QByteArray piece; // sized for the whole piece when its header is read; its room is kept
    qint64 got = 0;   // bytes of it read so far
};

// Low byte first: 01 02 00 00 gives 513. The top byte is cast before its shift, as a BYTE is
// promoted to int and a value from 0x80 up would run into the sign bit.
DWORD GetU32(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

void PutU32(char* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>(v >> (8 * i));
}

} // namespace

CSimServer::~CSimServer()
{
    CloseAll();
}

bool CSimServer::Listen(const QHostAddress& address, quint16 port, QString* error)
{
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { Accept(); });
    // With port 0 the system chooses one, which Port() tells afterwards.
    if (m_server.listen(address, port))
        return true;
    if (error)
        *error = m_server.errorString();
    return false;
}

void CSimServer::Accept()
{
    // One signal may stand for several waiting connections, so all are taken.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        m_clients.push_back(socket);
        if (auto session = MakeSession())
            m_sessions[socket] = std::move(session);
        // With the socket as context, these handlers end when it is deleted.
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] { OnData(socket); });
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, [this, socket] {
            m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), socket), m_clients.end());
            m_sessions.erase(socket);
            // Not deleted at once, since the socket is still in the middle of emitting this
            // signal.
            socket->deleteLater();
        });
        OnConnected(socket);
    }
}

SimSession* CSimServer::SessionOf(QTcpSocket* socket) const
{
    const auto it = m_sessions.find(socket);
    return it == m_sessions.end() ? nullptr : it->second.get();
}

void CSimServer::Broadcast(const QByteArray& bytes)
{
    for (QTcpSocket* socket : m_clients) {
        socket->write(bytes);
        socket->flush();
    }
}

void CSimServer::CloseClients()
{
    // The lists are emptied first and the loop runs over a copy. The signals are cut before the
    // link is closed, so the disconnected handler does not run and ask for a second deletion.
    // Deleting a socket also ends its split timer and the delayed replies that have it as context.
    const std::vector<QTcpSocket*> clients = m_clients;
    m_clients.clear();
    m_sessions.clear();
    for (QTcpSocket* socket : clients) {
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->disconnectFromHost();
        delete socket;
    }
}

void CSimServer::CloseAll()
{
    CloseClients();
    m_server.close();
}

std::unique_ptr<SimSession> CSimCommandServer::MakeSession()
{
    return std::make_unique<CommandSession>();
}

void CSimCommandServer::OnData(QTcpSocket* socket)
{
    auto* session = static_cast<CommandSession*>(SessionOf(socket));
    if (!session)
        return;
    const QByteArray in = socket->readAll();
    // Replies are gathered under the lock and sent after it, so the machine is not held up by the
    // socket.
    std::vector<SimReplyPlan> plans;
    int interval;
    {
        std::lock_guard lock(m_core.lock);
        session->parser.Feed(reinterpret_cast<const BYTE*>(in.constData()), static_cast<std::size_t>(in.size()),
                             [&](const SimRequest& r) { plans.push_back(m_core.machine->HandleRequest(r)); });
        interval = m_core.machine->Timings().splitByteIntervalMs;
    }
    for (const SimReplyPlan& plan : plans) {
        // Ends the batch: replies planned before this one are already on their way, those after it
        // are not sent. The disconnect may remove the session at once, so nothing here touches it
        // afterwards.
        if (plan.close) {
            socket->disconnectFromHost();
            return;
        }
        Reply(socket, plan, interval);
    }
}

void CSimCommandServer::Reply(QTcpSocket* socket, const SimReplyPlan& plan, int nSplitIntervalMs)
{
    // A plan without bytes is a request left unanswered.
    if (plan.bytes.empty())
        return;
    const QByteArray bytes(reinterpret_cast<const char*>(plan.bytes.data()), static_cast<qsizetype>(plan.bytes.size()));
    if (plan.delayMs <= 0)
        return Deliver(socket, bytes, plan.split, nSplitIntervalMs);
    // The socket is the timer's context, so a reply still waiting when the client is deleted is
    // dropped with it.
    QTimer::singleShot(plan.delayMs, socket, [this, socket, bytes, split = plan.split, nSplitIntervalMs] {
        Deliver(socket, bytes, split, nSplitIntervalMs);
    });
}

void CSimCommandServer::Deliver(QTcpSocket* socket, const QByteArray& bytes, bool bSplit, int nSplitIntervalMs)
{
    // Looked up anew, because a delayed reply may arrive here after the session has gone.
    auto* session = static_cast<CommandSession*>(SessionOf(socket));
    if (!session)
        return;
    if (!bSplit && session->queue.isEmpty()) {
        socket->write(bytes);
        socket->flush();
        return;
    }
    // Behind bytes still going one at a time, so the order on the link stays.
    session->queue += bytes;
    // Made at the first split reply and then reused for the life of the socket.
    if (!session->timer) {
        session->timer = new QTimer(socket);
        QObject::connect(session->timer, &QTimer::timeout, socket, [this, socket] {
            auto* s = static_cast<CommandSession*>(SessionOf(socket));
            // The tick after the last byte stops the timer: three bytes take four ticks, and the
            // next queued reply starts it again.
            if (!s || s->queue.isEmpty()) {
                if (s)
                    s->timer->stop();
                return;
            }
            socket->write(s->queue.left(1));
            socket->flush();
            s->queue.remove(0, 1);
        });
    }
    // At least 1 ms, since an interval of 0 fires at every turn of the event loop. The newest
    // reply's interval also holds for bytes already queued.
    session->timer->setInterval(std::max(1, nSplitIntervalMs));
    if (!session->timer->isActive())
        session->timer->start();
}

void CSimNoticeServer::OnData(QTcpSocket* socket)
{
    // Read and thrown away, so that the socket's buffer does not fill up.
    socket->readAll();
}

void CSimFirmwareServer::OnConnected(QTcpSocket*)
{
    // The firmware state belongs to the machine, not to a session, so each new link is announced
    // to it.
    std::lock_guard lock(m_core.lock);
    m_core.machine->Firmware().NewConnection();
}

void CSimFirmwareServer::OnData(QTcpSocket* socket)
{
    const QByteArray in = socket->readAll();
    std::vector<BYTE> echo;
    SimFirmwareLinkEnd end;
    {
        std::lock_guard lock(m_core.lock);
        echo = m_core.machine->Firmware().Feed(reinterpret_cast<const BYTE*>(in.constData()),
                                               static_cast<std::size_t>(in.size()));
        // Read under the same lock as Feed, so that it belongs to these bytes.
        end = m_core.machine->Firmware().LinkEnd();
    }
    if (!echo.empty()) {
        socket->write(reinterpret_cast<const char*>(echo.data()), static_cast<qsizetype>(echo.size()));
        socket->flush();
    }
    switch (end) {
    case SimFirmwareLinkEnd::Close:
    // The echo is already written, and disconnectFromHost sends what is still pending before it
    // closes.
    case SimFirmwareLinkEnd::EchoThenClose: socket->disconnectFromHost(); break;
    case SimFirmwareLinkEnd::Reset: {
        // Linger 0: the close sends a reset instead of ending the stream.
        const linger lg{1, 0};
        ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
        socket->abort();
        break;
    }
    case SimFirmwareLinkEnd::None:
    case SimFirmwareLinkEnd::Silent: break;
    }
}

std::unique_ptr<SimSession> CSimPrintDataServer::MakeSession()
{
    return std::make_unique<PieceSession>();
}

// Reads header, data, header and so on until the socket is empty. For a piece of 100 bytes of
// which 60 have come, got stays at 60 and the next call wants 40 more.
void CSimPrintDataServer::OnData(QTcpSocket* socket)
{
    auto* s = static_cast<PieceSession*>(SessionOf(socket));
    if (!s)
        return;
    // One signal may bring several pieces, and bytes left unread would not be signalled again by
    // themselves.
    while (socket->bytesAvailable() > 0) {
        if (!s->inPiece) {
            const qint64 n = socket->read(reinterpret_cast<char*>(s->header) + s->headerBytes,
                                          simlink::kHeaderBytes - s->headerBytes);
            if (n <= 0)
                return;
            s->headerBytes += static_cast<int>(n);
            if (s->headerBytes < simlink::kHeaderBytes)
                return;
            s->headerBytes = 0;
            const DWORD magic = GetU32(s->header);
            const DWORD source = GetU32(s->header + 4);
            s->flags = GetU32(s->header + 8);
            s->length = GetU32(s->header + 12);
            // Checked before the resize, so that a wrong length does not claim memory. Once a
            // header is wrong there is no telling where the next begins, so the link is given up.
            if (magic != simlink::kPieceMagic || (source != simlink::kSourceCard && source != simlink::kSourceUsb)
                || s->length > simlink::kMaxPiece) {
                {
                    // The inner block lets go of the lock before the abort, which may run the
                    // disconnected handler at once and destroy the session s points to.
                    std::lock_guard lock(m_core.lock);
                    if (m_core.machine->onMessage)
                        m_core.machine->onMessage("print-data link: a piece header that is not valid (magic "
                                                  + std::to_string(magic) + ", length " + std::to_string(s->length)
                                                  + "); link closed");
                }
                socket->abort();
                return;
            }
            s->inPiece = true;
            s->piece.resize(static_cast<qsizetype>(s->length));
            s->got = 0;
        }
        // Straight into the piece: a read of the bytes still wanted would allocate that much
        // for every chunk that arrives.
        const qint64 want = static_cast<qint64>(s->length) - s->got;
        // A piece of length 0 wants nothing: it skips the read and is handed over and acknowledged
        // in the same pass, without waiting for further bytes.
        if (want > 0) {
            const qint64 n = socket->read(s->piece.data() + s->got, want);
            if (n < 0)
                return;
            s->got += n;
        }
        if (s->got < static_cast<qint64>(s->length))
            return;
        s->inPiece = false;
        {
            // The machine gets whole pieces only, in the order they came on this link.
            std::lock_guard lock(m_core.lock);
            m_core.machine->TakePrintData(reinterpret_cast<const BYTE*>(s->piece.constData()),
                                          static_cast<std::size_t>(s->piece.size()));
        }
        // Sent after the machine has taken the piece, and only if its header asked for it; the
        // length tells the sender how much was taken.
        if (s->flags & simlink::kFlagAck) {
            char ack[simlink::kAckBytes];
            PutU32(ack, simlink::kAckMagic);
            PutU32(ack + 4, s->length);
            socket->write(ack, sizeof ack);
            socket->flush();
        }
        // The next piece reuses the room (resize never shrinks it): a piece of fresh pages
        // each time would fault in sixteen megabytes per piece.
    }
}
