#pragma once
// A faulty controller for tests: a proxy on 127.0.0.1 in front of the simulated controller.
// It listens on the controller's four ports at a port offset of its own and passes every
// connection through to the simulator; on the command link it can spoil what the controller
// sends (garbage, a flood of frames with wrong checksums, a stall or a close in the middle of a
// frame) or accept and drop every connection.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace helmo_test {

enum class ProxyFault {
    None,             // everything passes
    Garbage,          // what the controller sends arrives as random bytes that form no frame
    BadChecksumFlood, // every frame of the controller arrives many times, each with a wrong checksum
    StallMidFrame,    // the next frame arrives half, then nothing more (the link stays open)
    CloseMidFrame,    // the next frame arrives half, then the link closes; later ones are dropped
    DropEvery,        // every connection, on every port, is accepted and closed at once
};

class CFaultProxy {
public:
    CFaultProxy() = default;
    ~CFaultProxy();
    CFaultProxy(const CFaultProxy&) = delete;
    CFaultProxy& operator=(const CFaultProxy&) = delete;

    // In front of the simulator's ports (the console's defaults plus simOffset): listens on the
    // same ports plus a free offset of its own. False with the reason when none could be bound.
    bool Start(int simOffset, std::string* pError = nullptr);
    void Stop();
    int PortOffset() const { return m_offset; }

    void SetFault(ProxyFault fault) { m_fault.store(fault); }
    // Connections accepted on the command port so far.
    int CommandConnections() const { return m_commandConnections.load(); }

private:
    struct Pair;
    void Run();
    void Accept(int nListener);
    bool PassFromController(Pair& pair, const char* pData, int nLength);

    std::vector<int> m_listeners; // command, notice, firmware, print data
    std::vector<int> m_upstreamPorts;
    std::vector<Pair*> m_pairs;
    std::atomic<ProxyFault> m_fault{ProxyFault::None};
    std::atomic<int> m_commandConnections{0};
    std::atomic<bool> m_stop{false};
    bool m_commandClosed = false; // CloseMidFrame has closed the link: later connections are dropped
    int m_offset = 0;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace helmo_test
