/*
 * Relays TCP connections between the console and the simulator and spoils the command link on
 * request. Start binds the listeners and starts one thread; Run polls there, Accept pairs each
 * console socket with a new one to the simulator, and PassFromController applies the fault to what
 * comes back. The pairs belong to that thread until Stop has joined it, so they need no lock. The
 * fault, the stop flag and the connection count are shared with the test and are atomic.
 */
#include "support/fault_proxy.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace helmo_test {

namespace {

// The order matters: the index of a port here is also its index in m_listeners and
// m_upstreamPorts, and kCommandIndex picks the first.
constexpr int kPorts[] = {5508, 8000, 6000, 8001};
constexpr int kCommandIndex = 0;
constexpr unsigned char kFrameStart = 0xA5;
// A frame with n data bytes is 7 + n bytes long.
constexpr std::size_t kFrameOverhead = 7; // start, mark, command, address (2), length, checksum
constexpr int kFloodCopies = 20;

// Gives a listening loopback socket, or -1 when the port is taken or any other step fails.
int Listen(int nPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Lets a port be bound again while old connections on it are still in TIME_WAIT.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(nPort));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ConnectTo(int nPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(nPort));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    // Without this, small pieces such as half a frame could be held back to be joined with later
    // data.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// Repeats until everything is sent, since send may take only part. MSG_NOSIGNAL turns a closed
// peer into an error return; otherwise SIGPIPE would end the test process.
bool SendAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

} // namespace

// One relayed connection. It owns both sockets, which are closed wherever the pair is deleted.
struct CFaultProxy::Pair {
    int console = -1;
    int controller = -1;
    bool command = false;
    bool stalled = false;
    std::string frames{}; // what the controller sent on the command link, not yet passed on
};

CFaultProxy::~CFaultProxy()
{
    Stop();
}

bool CFaultProxy::Start(int simOffset, std::string* pError)
{
    std::random_device seed;
    std::mt19937 random(seed());
    // The highest port stays in range: 8001 + 57000 = 65001.
    std::uniform_int_distribution<int> offsets(10000, 57000);
    for (int nAttempt = 0; nAttempt < 25 && m_listeners.empty(); ++nAttempt) {
        const int offset = offsets(random);
        std::vector<int> fds;
        for (int nPort : kPorts) {
            const int fd = Listen(nPort + offset);
            // An offset is good only if all four ports are free; one failure gives up the set and
            // the next attempt draws another offset.
            if (fd < 0)
                break;
            fds.push_back(fd);
        }
        if (fds.size() == std::size(kPorts)) {
            m_listeners = fds;
            m_offset = offset;
        } else {
            for (int fd : fds)
                ::close(fd);
        }
    }
    if (m_listeners.empty()) {
        if (pError)
            *pError = "no free port offset for the proxy";
        return false;
    }
    // With a simOffset of 20000 the command port leads to 25508.
    for (int nPort : kPorts)
        m_upstreamPorts.push_back(nPort + simOffset);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

// May be called again, or without a successful Start: only a running thread is joined, and
// whatever is closed is also forgotten.
void CFaultProxy::Stop()
{
    if (m_thread.joinable()) {
        m_stop.store(true);
        const char c = 0;
        // The byte wakes poll at once, so the join need not wait for its timeout.
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
        m_thread.join();
    }
    for (Pair* p : m_pairs) {
        ::close(p->console);
        ::close(p->controller);
        delete p;
    }
    m_pairs.clear();
    for (int fd : m_listeners)
        ::close(fd);
    m_listeners.clear();
    for (int& fd : m_wake)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
}

void CFaultProxy::Accept(int nListener)
{
    const int console = ::accept4(m_listeners[static_cast<std::size_t>(nListener)], nullptr, nullptr, SOCK_CLOEXEC);
    if (console < 0)
        return;
    const bool bCommand = nListener == kCommandIndex;
    // Counted before the drop below, so refused connections are included and a test can watch the
    // console's retries.
    if (bCommand)
        ++m_commandConnections;
    if (m_fault.load() == ProxyFault::DropEvery || (bCommand && m_commandClosed)) {
        ::close(console);
        return;
    }
    const int one = 1;
    ::setsockopt(console, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The console is already connected by now; if the simulator cannot be reached, it sees its
    // connection close.
    const int controller = ConnectTo(m_upstreamPorts[static_cast<std::size_t>(nListener)]);
    if (controller < 0) {
        ::close(console);
        return;
    }
    m_pairs.push_back(new Pair{console, controller, bCommand});
}

// Returns false when the pair is to be closed, whether a send failed or the fault asks for it.
// Only the command link is spoiled; the other links pass unchanged.
bool CFaultProxy::PassFromController(Pair& pair, const char* pData, int nLength)
{
    const ProxyFault fault = m_fault.load();
    if (!pair.command || fault == ProxyFault::None)
        return SendAll(pair.console, pData, static_cast<std::size_t>(nLength));
    if (pair.stalled)
        return true;
    if (fault == ProxyFault::Garbage) {
        static thread_local std::mt19937 random{std::random_device{}()};
        // The real bytes are replaced, not mixed in: 10 from the controller become 40 of junk.
        std::string junk(static_cast<std::size_t>(nLength) * 4, '\0');
        // No start byte: the bytes never form a frame.
        for (char& c : junk)
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 0xA4)(random));
        return SendAll(pair.console, junk.data(), junk.size());
    }
    // TCP keeps no frame borders, so bytes gather here until a whole frame is present; one read
    // may hold half a frame or several.
    pair.frames.append(pData, static_cast<std::size_t>(nLength));
    for (;;) {
        auto& f = pair.frames;
        const std::size_t start = f.find(static_cast<char>(kFrameStart));
        if (start != 0) {
            // Bytes before a frame pass as they are.
            const std::size_t n = start == std::string::npos ? f.size() : start;
            if (!SendAll(pair.console, f.data(), n))
                return false;
            f.erase(0, n);
        }
        // Six bytes are needed before the length byte at index 5 can be read.
        if (f.size() < kFrameOverhead - 1)
            return true;
        // The cast keeps lengths from 0x80 up from turning negative. A length byte of 0x10 gives 7
        // + 16 = 23 bytes.
        const std::size_t nFrame = kFrameOverhead + static_cast<unsigned char>(f[5]);
        if (f.size() < nFrame)
            return true;
        std::string frame = f.substr(0, nFrame);
        f.erase(0, nFrame);
        if (fault == ProxyFault::BadChecksumFlood) {
            // XOR with a value other than zero always changes the byte, so the checksum is sure to
            // be wrong: 0x3C becomes 0x66.
            frame.back() = static_cast<char>(frame.back() ^ 0x5A);
            for (int i = 0; i < kFloodCopies; ++i)
                if (!SendAll(pair.console, frame.data(), frame.size()))
                    return false;
            continue;
        }
        // A stall or a close: half the frame, then nothing more.
        if (!SendAll(pair.console, frame.data(), nFrame / 2))
            return false;
        // Of a 23-byte frame 11 bytes have gone out; from now on this pair swallows what arrives
        // in either direction while the fault stays set.
        pair.stalled = true;
        f.clear();
        if (fault == ProxyFault::CloseMidFrame) {
            // Makes Accept turn away later command connections, so the console cannot simply
            // reconnect.
            m_commandClosed = true;
            return false;
        }
        return true;
    }
}

void CFaultProxy::Run()
{
    char buf[65536];
    while (!m_stop.load()) {
        // Rebuilt each round in a fixed layout: the wake pipe, the listeners, then two entries per
        // pair, console first.
        std::vector<pollfd> fds;
        fds.push_back({m_wake[0], POLLIN, 0});
        for (int fd : m_listeners)
            fds.push_back({fd, POLLIN, 0});
        for (Pair* p : m_pairs) {
            fds.push_back({p->console, POLLIN, 0});
            fds.push_back({p->controller, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR)
            break;
        if (fds[0].revents)
            break;
        for (std::size_t i = 0; i < m_listeners.size(); ++i)
            if (fds[1 + i].revents & POLLIN)
                Accept(static_cast<int>(i));
        const std::size_t nFirstPair = 1 + m_listeners.size();
        std::vector<Pair*> closed;
        // Accept may just have added pairs that have no entry in fds; the bound leaves them for
        // the next round. With four listeners and one polled pair there are 7 entries, and a
        // second pair would need index 8.
        for (std::size_t i = 0; i < m_pairs.size() && nFirstPair + 2 * i + 1 < fds.size(); ++i) {
            Pair& p = *m_pairs[i];
            bool bOpen = true;
            if (fds[nFirstPair + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.console, buf, sizeof buf, 0);
                // A stalled pair still reads the console's data and drops it, so the link looks
                // open but silent.
                bOpen = n > 0 && (p.stalled || SendAll(p.controller, buf, static_cast<std::size_t>(n)));
            }
            if (bOpen && (fds[nFirstPair + 2 * i + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(p.controller, buf, sizeof buf, 0);
                bOpen = n > 0 && PassFromController(p, buf, static_cast<int>(n));
            }
            // Also ends connections made before the fault was set, at the latest after one poll
            // timeout.
            if (m_fault.load() == ProxyFault::DropEvery)
                bOpen = false;
            // Removal waits until the loop is over, because erasing now would shift the pairs
            // against their entries in fds.
            if (!bOpen)
                closed.push_back(&p);
        }
        for (Pair* p : closed) {
            ::close(p->console);
            ::close(p->controller);
            m_pairs.erase(std::find(m_pairs.begin(), m_pairs.end(), p));
            delete p;
        }
    }
}

} // namespace helmo_test
