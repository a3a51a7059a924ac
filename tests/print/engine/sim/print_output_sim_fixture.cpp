/*
 * Steps the global print output engine against the simulated card, USB bus and controller. The
 * constructor resets the shared singletons and puts the fixture's window and screens behind the
 * engine's pointers; the destructor undoes this. A tick pumps the chosen interface and then runs
 * the Qt events, so a notice from the controller raises an engine flag that the following pump
 * finds. What arrived is read back from the simulated machine through Machine and compared with
 * what the card and USB counters say was sent.
 */
#include "print_output_sim_fixture.h"

#include "print/engine/dma_send_thread.h"
#include "link/async_pci_socket.h"
#include "platform/installation.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_interface.h"
#include "print/engine/print_job_screens.h"
#include "print/engine/print_screens.h"
#include "print/engine/usb_link.h"
#include "frame.h"
#include "request_parser.h"
#include "support/run_log.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace printsim {

// The three notices just set a flag and send nothing themselves. A notice repeated before the
// engine has used the first is not counted, since the flag stays 1.
void CPrintLinkHost::SetStepDone()
{
    g_printOutput.m_bStepDone = 1;
}

void CPrintLinkHost::SetNextAllowed()
{
    g_printOutput.m_bNextAllowed = 1;
}

void CPrintLinkHost::SetResendRequest()
{
    g_printOutput.m_bResendRequest = 1;
}

PrintOutputSimTest::PrintOutputSimTest()
{
    CInstallationSettings::Instance().SetString("PrintDataBackend", "simulated");
    CSimulatedPciDio14::Instance().Reset();
    CUsbSimBus& bus = CUsbSimBus::Instance();
    bus.UnplugAll();
    bus.ResetCounters();
    bus.SetTransferFault(CUsbSimBus::TransferFault::None);
    bus.SetTransferDelay(std::chrono::milliseconds(0));
    engine_test::ResetPrintOutput();
    g_nPrintInterface = 0;
    g_nPrintMode = 0;
    g_nPassMode = 0;
    g_bPrintFromPrintTab = 0;
    g_pPrintInterfaceWindow = &window;
    g_pPrintJobScreens = &screens;
    // The controller's print-state flag as the status decoder would store it.
    window.printState = [this] { return static_cast<BYTE>(Printing() ? 0 : 1); };
}

// The engine is reset and both send paths are stopped while the window and the simulated devices
// are still in place; the pointers are cleared after that. A test that shuts USB down itself sets
// bUsb to false.
PrintOutputSimTest::~PrintOutputSimTest()
{
    engine_test::ResetPrintOutput();
    if (bUsb)
        g_usbLink.ShutdownUsb(&window);
    StopDmaSendThread();
    g_printTab.m_ripFileC1A.Close();
    g_pPrintInterfaceWindow = nullptr;
    g_pPrintJobScreens = nullptr;
    g_nPrintInterface = 0;
    CUsbSimBus::Instance().SetTransferFault(CUsbSimBus::TransferFault::None);
    CUsbSimBus::Instance().SetTransferDelay(std::chrono::milliseconds(0));
    CUsbSimBus::Instance().UnplugAll();
    CSimulatedPciDio14::Instance().Reset();
}

// Waits for both ends. Exactly one client is expected, so a test that connects again closes the
// earlier socket first.
void PrintOutputSimTest::ConnectNotices()
{
    ASSERT_EQ(g_pciSocket.ConnectToController(), 0);
    ASSERT_TRUE(linktest::RunUntil([this] { return g_pciSocket.m_bConnected == 1 && sim.NoticeClients() == 1; }));
}

void PrintOutputSimTest::OpenInterface(bool bWithUsb)
{
    bUsb = bWithUsb;
    if (bWithUsb) {
        CUsbSimBus::Instance().Plug();
        g_usbLink.InitUsb(&window);
    }
    ASSERT_EQ(g_printOutput.OpenPrintInterface(0), 0);
    ASSERT_EQ(g_nPrintInterface, bWithUsb ? 2 : 1);
}

void PrintOutputSimTest::Tick()
{
    if (g_nPrintInterface == 1)
        g_printOutput.PumpPcie();
    else if (g_nPrintInterface == 2)
        g_printOutput.PumpUsb();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // The senders and the controller need the processor more than a spinning tick does.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The predicate is tried before the first tick and once more at the timeout, so a condition that
// already holds costs no tick.
bool PrintOutputSimTest::TickUntil(const std::function<bool()>& pred, int nTimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > nTimeoutMs)
            return pred();
        Tick();
    }
    return true;
}

// The trace is empty when BeginJob fails. States are sampled between ticks, and after a timeout
// the last entry is not 0.
std::vector<int> PrintOutputSimTest::RunJob(int nTimeoutMs)
{
    std::vector<int> trace;
    if (g_printOutput.BeginJob() != 0)
        return trace;
    trace.push_back(g_printOutput.m_nState);
    TickUntil(
        [&] {
            if (g_printOutput.m_nState != trace.back())
                trace.push_back(g_printOutput.m_nState);
            return g_printOutput.m_nState == 0;
        },
        nTimeoutMs);
    return trace;
}

ULONGLONG PrintOutputSimTest::InputBytes()
{
    return Stats().bytes;
}

// Runs without pumping the engine. InputBytes goes on counting when a test resets the card's
// counters, so such tests compare with a count taken beforehand.
bool PrintOutputSimTest::SentBytesArrived()
{
    return linktest::RunUntil(
        [this] { return InputBytes() == CardBytes() + CUsbSimBus::Instance().GetCounters().nBytes; }, 60000);
}

SimStreamStats PrintOutputSimTest::Stats()
{
    return Machine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats(); });
}

bool PrintOutputSimTest::Printing()
{
    return Machine([](CSimMachine& m) { return m.Printing(); });
}

// Goes straight to the machine's request handler, so no socket is needed.
void PrintOutputSimTest::AbortOnController()
{
    SimRequest abort;
    abort.command = ::sim::kCmdWrite;
    abort.address = 0x0100;
    abort.length = 1;
    abort.data = {1};
    Machine([&](CSimMachine& m) { m.HandleRequest(abort); });
}

void PrintOutputSimTest::KeepBlocks()
{
    Machine([this](CSimMachine& m) {
        m.PrintInput().SetBlockObserver([this](int job, int pass, char head, const BYTE* data, std::size_t n) {
            blocks.push_back({job, pass, head, std::vector<BYTE>(data, data + n)});
        });
    });
}

engine_test::EngineJob SmallJob(int nBands)
{
    engine_test::EngineJob job;
    job.nResolutionCode = 0; // 600 x 600: one pass, bands of 2,558 lines
    job.nWidth = 24;
    // Four bands give 2558 * 3 + 300 = 7974 lines: three full bands and a short last one.
    job.nHeight = 2558 * (nBands - 1) + 300;
    job.nSeed = static_cast<unsigned>(nBands);
    return job;
}

LogMark::LogMark() : m_nOffset(helmo_test::RunLogText().size())
{
}

std::string LogMark::Since() const
{
    const std::string text = helmo_test::RunLogText();
    // A log shorter than the mark gives an empty text.
    return text.size() > m_nOffset ? text.substr(m_nOffset) : std::string();
}

bool LogMark::Held()
{
    return g_logFile.IsOpen();
}

} // namespace printsim
