/*
 * Sends framed pieces over a non-blocking TCP socket, so that waits are short and the abort flag
 * is looked at between them. Deliver connects on demand, writes the header and the data, and reads
 * the acknowledgement if one is wanted. A failure on an open link closes it, and the next Deliver
 * starts with a new connection. m_fd is the only connection state; -1 means there is none.
 */
#include "platform/sim_data_link.h"

#include "platform/byte_order.h"
#include "platform/installation.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Blocking steps wait in slices this long, so an abort is seen soon.
constexpr int kSliceMs = 20;
// At 20 ms a slice this allows at most 50 polls per connection attempt.
constexpr int kConnectTimeoutMs = 1000;

} // namespace

CSimDataLink::CSimDataLink(DWORD dwSource) : m_dwSource(dwSource)
{
}

CSimDataLink::~CSimDataLink()
{
    Disconnect();
}

void CSimDataLink::Disconnect()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // Keeps a second Disconnect, or the destructor, from closing a descriptor number that may
        // since belong to something else.
        m_fd = -1;
    }
}

bool CSimDataLink::Connect(const std::atomic<bool>& bAbort)
{
    CInstallationSettings& settings = CInstallationSettings::Instance();
    const CString address = settings.GetString("ControllerAddress");
    const int port = settings.GetInt("PrintDataPort") + settings.GetInt("PortOffset");
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    // The range is checked before the cast to 16 bits, which would turn 65537 into 1. inet_pton
    // takes only a numeric IPv4 address, so a host name is refused here.
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, address.GetString(), &peer.sin_addr) != 1)
        return false;
    peer.sin_port = htons(static_cast<uint16_t>(port));

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // EINPROGRESS is the usual answer of a non-blocking connect; the loop below waits for the
    // outcome.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return false;
    }
    for (int waited = 0; waited < kConnectTimeoutMs && !bAbort.load(); waited += kSliceMs) {
        pollfd pfd{fd, POLLOUT, 0};
        if (::poll(&pfd, 1, kSliceMs) <= 0)
            continue;
        // Writable only means that the attempt has ended; SO_ERROR tells whether it succeeded.
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0)
            break;
        // Without this a small write could be held back until earlier data is acknowledged.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Set only on success, so a failed attempt leaves m_fd at -1.
        m_fd = fd;
        return true;
    }
    ::close(fd);
    return false;
}

bool CSimDataLink::WriteAll(const BYTE* p, std::size_t n, const std::atomic<bool>& bAbort)
{
    while (n > 0) {
        if (bAbort.load())
            return false;
        // MSG_NOSIGNAL makes a broken connection an error return instead of a SIGPIPE. send may
        // take only part: 10 of 16 bytes leaves 6 for the next round.
        const ssize_t w = ::send(m_fd, p, n, MSG_NOSIGNAL);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
            continue;
        }
        // A full send buffer is no failure: wait up to one slice for room, then look at bAbort
        // again.
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd pfd{m_fd, POLLOUT, 0};
            ::poll(&pfd, 1, kSliceMs);
            continue;
        }
        return false;
    }
    return true;
}

bool CSimDataLink::ReadAll(BYTE* p, std::size_t n, const std::atomic<bool>& bAbort)
{
    while (n > 0) {
        if (bAbort.load())
            return false;
        const ssize_t r = ::recv(m_fd, p, n, 0);
        if (r > 0) {
            p += r;
            n -= static_cast<std::size_t>(r);
            continue;
        }
        // A recv result of 0 means the peer closed the connection; it skips this branch and fails.
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd pfd{m_fd, POLLIN, 0};
            ::poll(&pfd, 1, kSliceMs);
            continue;
        }
        return false;
    }
    return true;
}

bool CSimDataLink::Deliver(const BYTE* pData, DWORD dwLength, bool bWaitAck, const std::atomic<bool>& bAbort)
{
    // Checked before the link is touched, so a refused piece leaves an open connection as it was.
    // An empty piece may have a null pData; only its header is sent.
    if (dwLength > simlink::kMaxPiece || (dwLength > 0 && !pData))
        return false;
    if (m_fd < 0 && !Connect(bAbort))
        return false;
    BYTE header[simlink::kHeaderBytes];
    StoreLE32(header, simlink::kPieceMagic);
    StoreLE32(header + 4, m_dwSource);
    StoreLE32(header + 8, bWaitAck ? simlink::kFlagAck : 0);
    StoreLE32(header + 12, dwLength);
    bool ok = WriteAll(header, sizeof header, bAbort) && WriteAll(pData, dwLength, bAbort);
    if (ok && bWaitAck) {
        BYTE ack[simlink::kAckBytes];
        // The answer must repeat this piece's length; any other answer counts as a failure.
        ok = ReadAll(ack, sizeof ack, bAbort) && LoadLE32(ack) == simlink::kAckMagic && LoadLE32(ack + 4) == dwLength;
    }
    // A link kept after a partial write would have its next header read as data of the unfinished
    // piece.
    if (!ok)
        Disconnect();
    return ok;
}
