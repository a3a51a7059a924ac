// A whole job of band engine A, 72 inches across, through the job state machine, the card's
// pump and the DMA sender into the simulated controller in the same process, paced by the
// controller's NEXT: bands and bytes per second, the longest time one print tick held the
// user-interface thread (any tick, and a tick that builds a band), and the job's time against
// a memcpy of the same bytes in this run.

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
#include "sim_controller.h"
#include "support/fake_print_window.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTcpSocket>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 43200;       // 72 inches at 600 dpi across
constexpr int kFileLines = 2558;    // one band; the job repeats it along the feed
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
    const auto decodedBytes = [&sim] {
        return sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats().bytes; });
    };
    window.printState = [&sim] {
        return static_cast<BYTE>(sim.WithMachine([](CSimMachine& m) { return m.Printing(); }) ? 0 : 1);
    };
    g_pPrintInterfaceWindow = &window;
    QTcpSocket notices;
    PassNotices(notices);
    notices.connectToHost("127.0.0.1", static_cast<quint16>(sim.NoticePort()));
    if (!notices.waitForConnected(3000) || g_printOutput.OpenPrintInterface(0) != 0 || g_nPrintInterface != 1) {
        state.SkipWithError("the card or the notices are not there");
        return;
    }

    const BenchJobFile file("print-job", kWidth, kFileLines);
    const std::string path = file.Path();
    g_nPassMode = 0;
    g_nPrintMode = 0;
    g_bPrintFromPrintTab = 0;
    SetNozzleCountTables(false);
    PrintTabJobValues& tab = g_printTab;
    tab.m_nCopies = kBands;
    tab.m_bRepeatFile = 1;
    tab.m_nCopiesAcross = 1;
    CRipFile& rip = tab.m_ripFileC1A;

    double dSeconds = 0;
    double dLongestTick = 0;
    double dLongestBandTick = 0;
    ULONGLONG nBytes = 0;
    DWORD nBands = 0;
    for (auto _ : state) {
        rip.m_strFilePath = path.c_str();
        if (rip.Open() != 0 || rip.DeviceHeader(FALSE) != 0) {
            state.SkipWithError("the job file does not open");
            break;
        }
        rip.m_nPrintDir = 1;
        const ULONGLONG nBefore = decodedBytes();
        const auto start = Clock::now();
        g_printOutput.BeginJob();
        while (g_printOutput.m_nState != 0) {
            const bool bBandTick = g_printOutput.m_nState == kJobStateFeed;
            const auto t0 = Clock::now();
            g_printOutput.PumpPcie();
            const double dTick = std::chrono::duration<double>(Clock::now() - t0).count();
            dLongestTick = std::max(dLongestTick, dTick);
            // The job start allocates and zeroes the engine's memory; a band tick builds a band.
            if (bBandTick)
                dLongestBandTick = std::max(dLongestBandTick, dTick);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (Clock::now() - start > std::chrono::minutes(5)) {
                state.SkipWithError("the job does not end");
                break;
            }
        }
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
    state.counters["longest_band_tick_ms"] = dLongestBandTick * 1e3;
    if (dCopy > 0)
        state.counters["x_memcpy"] = dSeconds / dCopy;
}

BENCHMARK(BM_WholeJobThroughTheCard)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
