#pragma once
// What the simulator, socket, card and USB tests share: the Qt application, waiting while
// events run, a socket client that records what it is told, a started simulator, and a
// synthetic print job.

#include "platform/async_socket.h"
#include "sim_controller.h"
#include "support/event_loop.h"
#include "support/temp_dir.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

namespace simtest {

// The process's QCoreApplication, made on first use on the calling (test) thread.
void EnsureQtApp();

using helmo_test::RunFor;
using helmo_test::RunUntil;

// A client socket that keeps everything it is told.
class CRecordingSocket : public CAsyncSocket {
public:
    QByteArray received;
    int nReceives = 0;               // OnReceive calls that read something
    std::vector<int> connects;       // OnConnect codes
    std::vector<int> closes;         // OnClose codes
    int nSends = 0;                  // OnSend calls
    std::function<void()> onReceive; // runs after each OnReceive

    bool ConnectTo(int nPort); // Create, Connect and wait for OnConnect(0)
    void SendBytes(const std::vector<BYTE>& bytes);

protected:
    void OnReceive(int nErrorCode) override;
    void OnSend(int nErrorCode) override;
    void OnConnect(int nErrorCode) override { connects.push_back(nErrorCode); }
    void OnClose(int nErrorCode) override { closes.push_back(nErrorCode); }
};

// A frame as the console builds it: A5 60 cmd aL aH n data, then the checksum that makes
// the bytes from the 60 on add up to 0.
std::vector<BYTE> ConsoleFrame(BYTE command, WORD address, BYTE length, const std::vector<BYTE>& data = {});
// True when the bytes from the 60 through the checksum add up to 0 modulo 256.
bool ChecksumHolds(const QByteArray& frame);
std::vector<BYTE> Bytes(const QByteArray& a);
// A complete reply frame: its length byte's worth of data and the checksum are there.
bool FrameComplete(const QByteArray& reply);
// Sends a request and waits for a complete reply frame (what arrived, complete or not).
QByteArray Transact(CRecordingSocket& client, const std::vector<BYTE>& request, int nTimeoutMs = 3000);

// A simulator on free loopback ports with short delays, and installation settings (in a
// sandbox) that point the simulated card and USB device at it.
class SimFixture {
public:
    explicit SimFixture(SimTimings timings = FastTimings(), const std::string& imageFolder = {});
    ~SimFixture();

    static SimTimings FastTimings();

    CSimController sim;
    helmo_test::SandboxEnvironment sandbox;
};

// The command stream of a print job: job header, bands of head blocks (heads 'A' on), job
// close and end. Head h of band b carries `lines` head lines whose bytes are (b + h + i) & 0xFF.
struct SyntheticJob {
    int bands = 2;
    int heads = 8;
    int lines = 3;
    DWORD width = 43200;
    DWORD height = 100;
    DWORD copies = 1;

    std::vector<BYTE> Header() const;
    std::vector<BYTE> Band(int band) const;
    std::vector<BYTE> End() const;
    std::vector<BYTE> All() const;
    static std::vector<BYTE> HeadBlock(char head, const std::vector<BYTE>& data);
    std::vector<BYTE> HeadData(int band, int head) const;
};

} // namespace simtest
