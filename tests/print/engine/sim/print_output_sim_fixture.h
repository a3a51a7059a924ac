#pragma once
// The print output engine against the simulated controller: the simulated card and USB
// device deliver to it, its notices reach the engine through the console's own notification
// socket, and the tests run the print tick's pump as fast as the events allow.

#include "engine_job_runner.h"
#include "link_sim_fixture.h"

#include "platform/pci_dio14_sim.h"
#include "platform/usb_sim_bus.h"
#include "print/engine/print_output.h"
#include "support/fake_print_window.h"

#include <functional>
#include <string>
#include <vector>

namespace printsim {

// The main dialog as the link sees it, passing the notices on to the engine as it does.
class CPrintLinkHost : public linktest::CTestLinkHost {
public:
    void SetStepDone() override;
    void SetNextAllowed() override;
    void SetResendRequest() override;
};

// What the simulated controller decoded of every head block, in order.
struct DecodedBlock {
    int job;
    int pass;
    char head;
    std::vector<BYTE> data;
};

class PrintOutputSimTest : public linktest::LinkSimTest {
protected:
    PrintOutputSimTest();
    ~PrintOutputSimTest() override;

    // The notification socket, connected to the simulator.
    void ConnectNotices();
    // Chooses and opens the interface as the start-up does; USB when bUsb (its device
    // plugged and the link set up), else the card.
    void OpenInterface(bool bUsb);
    // One print tick's pump of the chosen interface, then the events that are due.
    void Tick();
    // Ticks until pred holds; false when it does not within the time.
    bool TickUntil(const std::function<bool()>& pred, int nTimeoutMs = 60000);
    // The state after every tick that changed it, from BeginJob to the job's return to 0.
    std::vector<int> RunJob(int nTimeoutMs = 60000);

    ULONGLONG CardPieces() const { return CSimulatedPciDio14::Instance().GetCounters().nPieces; }
    ULONGLONG CardBytes() const { return CSimulatedPciDio14::Instance().GetCounters().nBytes; }
    ULONGLONG InputBytes();
    // Every byte the card and the USB device moved has reached the controller's decoder.
    bool SentBytesArrived();
    SimStreamStats Stats();
    bool Printing();
    // The controller aborts the job, as the cancel wait dialog asks before the cancel.
    void AbortOnController();
    // Every head block from now on is kept in blocks.
    void KeepBlocks();

    CPrintLinkHost printHost;
    helmo_test::CFakePrintWindow window;
    helmo_test::CFakeJobScreens screens;
    engine_test::JobFolder folder;
    engine_test::MessageCapture messages;
    std::vector<DecodedBlock> blocks;
    bool bUsb = false;

private:
    linktest::ScopedLinkHost m_printScoped{printHost};
};

// A job of several bands of band engine A, small across.
engine_test::EngineJob SmallJob(int nBands);

// The text the log has gained since the mark was taken; empty when another test program holds
// the day's log.
class LogMark {
public:
    LogMark();
    std::string Since() const;
    static bool Held();

private:
    std::size_t m_nOffset = 0;
};

} // namespace printsim
