// A whole job of band engine A, 72 inches across, through the job state machine, the card's
// pump and the DMA sender into the simulated controller in the same process, paced by the
// controller's NEXT: bands and bytes per second, the longest time one print tick held the
// user-interface thread (any tick and the job state it began in, a tick of the feed state,
// which starts a band's work beside the thread or takes a finished band up, and such a tick
// once both staging buffers have been written: the job start and the first two bands are the
// first to touch the job's fresh pages), the status polls missed meanwhile, and the job's time
// against a memcpy of the same bytes in this run.

#include "bench_job_file.h"

#include "platform/installation.h"
#include "platform/pci_dio14_sim.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"
#include "frame.h"
#include "sim_controller.h"
#include "support/fake_print_window.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 43200;    // 72 inches at 600 dpi across
constexpr int kFileLines = 2558; // one band; the job repeats it along the feed
constexpr int kBands = 4;

using Clock = std::chrono::steady_clock;

QCoreApplication& QtApp()
{
    static int argc = 1;
    static char name[] = "helmo-bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The main dialog's print tick: armed again 10 ms after each pump returns; the thread waits in
// the event loop meanwhile, as the console's does, rather than spinning over the pump and
// taking the processors from the senders and the simulated controller.
void WaitForTheNextTick()
{
    constexpr int kPrintTickMs = 10;
    QEventLoop loop;
    QTimer::singleShot(kPrintTickMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The controller's notices, as the notification socket passes them on.
void PassNotices(QTcpSocket& socket)
{
    QObject::connect(&socket, &QTcpSocket::readyRead, [&socket] {
        const QByteArray block = socket.readAll();
        if (block.startsWith("NEXT"))
            g_printOutput.m_bNextAllowed = 1;
        else if (block.startsWith("BEFD"))
            g_printOutput.m_bResendRequest = 1;
    });
}

// The main dialog's keep-alive over the command link: a status request 80 ms after each
// reply, missed when its reply has not been handled 152 ms after it was sent (the status
// time-out), as the user-interface thread sees it.
class CStatusPoller {
public:
    static constexpr int kPollMs = 80;
    static constexpr int kTimeoutMs = 152;
    static constexpr WORD kStatusBlock = CSimMachine::kStatusFirst;
    static constexpr BYTE kStatusLength = 38;

    explicit CStatusPoller(int nPort)
    {
        m_poll.setSingleShot(true);
        m_poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Request(); });
        // No reply within the time-out: missed, and the next request goes out at once.
        m_timeout.setSingleShot(true);
        m_timeout.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timeout, &QTimer::timeout, [this] {
            ++m_nMissed;
            Request();
        });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { Receive(); });
        m_socket.connectToHost("127.0.0.1", static_cast<quint16>(nPort));
        m_bConnected = m_socket.waitForConnected(3000);
    }
    bool Connected() const { return m_bConnected; }
    void Start()
    {
        m_nMissed = 0;
        m_nPolls = 0;
        Request();
    }
    // Polls still waiting count as missed once they are past the time-out.
    void Stop()
    {
        m_poll.stop();
        m_timeout.stop();
        if (m_bWaiting && Clock::now() - m_sent > std::chrono::milliseconds(kTimeoutMs))
            ++m_nMissed;
        m_bWaiting = false;
    }
    int Missed() const { return m_nMissed; }
    int Polls() const { return m_nPolls; }

private:
    void Request()
    {
        BYTE frame[7] = {sim::kFrameStart,
                         sim::kFrameMark,
                         sim::kCmdStatus,
                         static_cast<BYTE>(kStatusBlock & 0xFF),
                         static_cast<BYTE>(kStatusBlock >> 8),
                         kStatusLength,
                         0};
        frame[6] = sim::FrameChecksum(frame + 1, 5);
        m_reply.clear();
        m_bWaiting = true;
        m_sent = Clock::now();
        ++m_nPolls;
        m_timeout.start(kTimeoutMs);
        m_socket.write(reinterpret_cast<const char*>(frame), sizeof frame);
    }
    void Receive()
    {
        m_reply += m_socket.readAll();
        // Frames A5 60 cmd aL aH n, n data bytes and the checksum; a step-done event is no reply.
        bool bReplied = false;
        while (m_reply.size() >= 6 && m_reply.size() >= 7 + static_cast<unsigned char>(m_reply[5])) {
            bReplied = bReplied || static_cast<BYTE>(m_reply[2]) == sim::kCmdStatus;
            m_reply.remove(0, 7 + static_cast<unsigned char>(m_reply[5]));
        }
        if (!m_bWaiting || !bReplied)
            return;
        m_bWaiting = false;
        m_timeout.stop();
        // Handled late, after a time-out that was due but not yet run.
        if (Clock::now() - m_sent > std::chrono::milliseconds(kTimeoutMs))
            ++m_nMissed;
        m_poll.start(kPollMs);
    }

    QTcpSocket m_socket;
    QTimer m_poll;
    QTimer m_timeout;
    QByteArray m_reply;
    Clock::time_point m_sent;
    bool m_bConnected = false;
    bool m_bWaiting = false;
    int m_nMissed = 0;
    int m_nPolls = 0;
};

void BM_WholeJobThroughTheCard(benchmark::State& state)
{
    QtApp();
    helmo_test::SandboxEnvironment sandbox;
    CSimController sim;
    std::string error;
    if (!sim.StartOnFreePortOffset(SimConfig{}, 25, &error)) {
        state.SkipWithError(("the simulated controller does not start: " + error).c_str());
        return;
    }
    CInstallationSettings& settings = CInstallationSettings::Instance();
    settings.SetString("ControllerAddress", "127.0.0.1");
    settings.SetString("PortOffset", CString(std::to_string(sim.Config().portOffset)));
    settings.SetString("PrintDataBackend", "simulated");
    CSimulatedPciDio14::Instance().Reset();

    helmo_test::CFakePrintWindow window;
    const auto decodedBytes
        = [&sim] { return sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats().bytes; }); };
    window.printState
        = [&sim] { return static_cast<BYTE>(sim.WithMachine([](CSimMachine& m) { return m.Printing(); }) ? 0 : 1); };
    g_pPrintInterfaceWindow = &window;
    QTcpSocket notices;
    PassNotices(notices);
    notices.connectToHost("127.0.0.1", static_cast<quint16>(sim.NoticePort()));
    CStatusPoller poller(sim.CommandPort());
    if (!notices.waitForConnected(3000) || !poller.Connected() || g_printOutput.OpenPrintInterface(0) != 0
        || g_nPrintInterface != 1) {
        state.SkipWithError("the card, the notices or the command link are not there");
        return;
    }

    const BenchJobFile file("print-job", kWidth, kFileLines);
    const std::string path = file.Path();
    g_nPassMode = 0;
    g_nPrintMode = 0;
    g_bPrintFromPrintTab = 0;
    SetNozzleCountTables(false);
    PrintTabJobValues& tab = g_printTab;
    tab.m_nBackCopyNumber = kBands;
    tab.m_bMultiBackCopy = 1;
    tab.m_nSideCopyNumber = 1;
    CRipFile& rip = tab.m_ripFileC1A;

    double dSeconds = 0;
    double dLongestTick = 0;
    int nLongestTickState = 0;
    double dLongestBandTick = 0;
    double dLongestSteadyBandTick = 0;
    ULONGLONG nBytes = 0;
    DWORD nBands = 0;
    int nPolls = 0;
    int nMissed = 0;
    for (auto _ : state) {
        rip.m_strFilePath = path.c_str();
        if (rip.Open() != 0 || rip.DeviceHeader(FALSE) != 0) {
            state.SkipWithError("the job file does not open");
            break;
        }
        rip.m_nPrintDir = 1;
        const ULONGLONG nBefore = decodedBytes();
        const auto start = Clock::now();
        poller.Start();
        g_printOutput.BeginJob();
        while (g_printOutput.m_nState != 0) {
            const int nState = g_printOutput.m_nState;
            const bool bBandTick = nState == kJobStateFeed;
            const bool bSteady = bBandTick && g_bandEngineC1A.m_nBandsDone >= 2;
            const auto t0 = Clock::now();
            g_printOutput.PumpPcie();
            const double dTick = std::chrono::duration<double>(Clock::now() - t0).count();
            if (dTick > dLongestTick) {
                dLongestTick = dTick;
                nLongestTickState = nState;
            }
            // The job start allocates the engine's memory (workers and the band's writes zero
            // what an earlier job left in it); a band tick starts or takes up a band's work.
            if (bBandTick)
                dLongestBandTick = std::max(dLongestBandTick, dTick);
            if (bSteady)
                dLongestSteadyBandTick = std::max(dLongestSteadyBandTick, dTick);
            WaitForTheNextTick();
            if (Clock::now() - start > std::chrono::minutes(5)) {
                state.SkipWithError("the job does not end");
                break;
            }
        }
        poller.Stop();
        nPolls += poller.Polls();
        nMissed += poller.Missed();
        dSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        nBytes += decodedBytes() - nBefore;
        nBands += g_bandEngineC1A.m_nBandsDone;
        rip.Close();
    }

    // The job's bytes copied once in this run, band by band.
    const std::size_t nBand = nBands ? static_cast<std::size_t>(nBytes / nBands) : 0;
    double dCopy = 0;
    if (nBand && g_printOutput.m_upPciDataBuf1 && g_printOutput.DataBufferSize() >= nBand) {
        const auto t0 = Clock::now();
        for (DWORD b = 0; b < nBands; ++b) {
            std::memcpy(g_printOutput.m_upPciDataBuf2, g_printOutput.m_upPciDataBuf1, nBand);
            benchmark::ClobberMemory();
        }
        dCopy = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    g_bandEngineC1A.FreeBuffers();
    g_pPrintInterfaceWindow = nullptr;
    notices.disconnectFromHost();
    sim.Stop();
    CSimulatedPciDio14::Instance().Reset();

    state.SetBytesProcessed(static_cast<std::int64_t>(nBytes));
    if (dSeconds > 0) {
        state.counters["bands_per_s"] = nBands / dSeconds;
        state.counters["MB_per_s"] = static_cast<double>(nBytes) / 1e6 / dSeconds;
    }
    state.counters["MB_per_band"] = static_cast<double>(nBand) / 1e6;
    state.counters["longest_tick_ms"] = dLongestTick * 1e3;
    state.counters["longest_tick_state"] = nLongestTickState;
    state.counters["longest_band_tick_ms"] = dLongestBandTick * 1e3;
    state.counters["longest_steady_band_tick_ms"] = dLongestSteadyBandTick * 1e3;
    state.counters["status_polls"] = nPolls;
    state.counters["status_polls_missed"] = nMissed;
    if (dCopy > 0)
        state.counters["x_memcpy"] = dSeconds / dCopy;
}

BENCHMARK(BM_WholeJobThroughTheCard)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
