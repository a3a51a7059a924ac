#pragma once
// The simulated machine controller's state and rules, free of the network: register memory,
// the three status blocks, the action registers with their delayed completion, the scripted
// faults of the replies, the print-data input and the firmware image. Not locked itself:
// the controller runs every call under its lock.

#include "firmware_store.h"
#include "print_input.h"
#include "print_progress.h"
#include "register_memory.h"
#include "reply_faults.h"
#include "request_parser.h"
#include "status_block.h"
#include "waveform_tables.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

// What the machine asks of the world around it.
class ISimEffects {
public:
    virtual ~ISimEffects() = default;
    // Runs fn after the delay, with the controller locked as for every other call.
    virtual void After(int nDelayMs, std::function<void()> fn) = 0;
    // The four bytes "NEXT" or "BEFD" to every client of the notification link.
    virtual void SendNotice(const char* pszNotice) = 0;
};

struct SimTimings {
    int actionDelayMs = 200;     // from the write of a start register to its done value
    int replyDelayMs = 0;        // added to every reply
    int nextDelayMs = 0;         // from a consumed buffer to its NEXT
    int printEndDelayMs = 0;     // from the job end to the print-ended flag
    int splitByteIntervalMs = 2; // between the bytes of a reply split into single bytes
};

struct SimReplyPlan {
    std::vector<BYTE> bytes; // empty: nothing is sent
    int delayMs = 0;
    bool split = false; // one byte at a time
    bool close = false; // close the link instead
};

class CSimMachine {
public:
    static constexpr WORD kStatusFirst = 0x66C1;
    static constexpr WORD kStatusLast = 0x66C3;
    static constexpr WORD kDataPathInit = 0x0114;
    static constexpr WORD kErrorWord = 0x0044;
    static constexpr WORD kPrintState = 0x010C;
    static constexpr WORD kPauseState = 0x0110;
    static constexpr WORD kJobDataType = 0x111C;

    CSimMachine(ISimEffects& effects, int nHeads = 8);

    // A request of the command link: its effect on the machine, and how it is answered.
    SimReplyPlan HandleRequest(const SimRequest& request);
    // A piece of print data from the card or the USB device.
    void TakePrintData(const BYTE* p, std::size_t n);

    CSimRegisterMemory& Registers() { return m_registers; }
    void SetStatusBlock(const SimStatusBlock& block); // all three addresses
    void SetStatusBlock(WORD address, const SimStatusBlock& block);
    SimStatusBlock GetStatusBlock(WORD address = kStatusFirst) const;
    // The 60 bytes a status reply for the address carries now (byte 9 bit 0 follows the print).
    std::array<BYTE, SimStatusBlock::kSize> StatusBytes(WORD address) const;

    // The done value an action register's done register reads once the action is over
    // (1 unless set: 2 is a sensor fault, any other value what the console then sees).
    void SetActionOutcome(WORD start, BYTE value);
    void SetActionDelay(WORD start, int nDelayMs);
    void ClearActionScript();
    SimTimings& Timings() { return m_timings; }
    CSimFaultScript& Faults() { return m_faults; }

    bool Printing() const { return m_bPrinting; }
    const CSimPrintProgress& Progress() const { return m_progress; }
    CSimPrintInput& PrintInput() { return m_print; }
    CSimFirmwareStore& Firmware() { return m_firmware; }
    CSimWaveformTables& Waveforms() { return m_waveforms; }

    // The requests received, oldest first (the last 1,000).
    const std::deque<SimRequest>& Requests() const { return m_requests; }
    // Those of the command, to the address or to any address.
    int CountRequests(BYTE command, std::optional<WORD> address = std::nullopt) const;
    void ClearRequests() { m_requests.clear(); }

    // Messages about rejected print data and other things a user should see.
    std::function<void(const std::string&)> onMessage;

private:
    void StartAction(WORD start, const std::vector<BYTE>& data);
    // The done bytes of a pattern start, once the print data job that pattern 0 stands for
    // (the console's test print) has printed.
    void EndPatternAfterPrint(WORD start, unsigned gen, WORD done, BYTE outcome);
    int DelayOf(WORD start) const;
    BYTE OutcomeOf(WORD start) const;
    std::vector<BYTE> ReadRegister(WORD address, std::size_t n) const;
    void SetHeadUp(bool bUp);
    void SetPaused(bool bPaused);
    // The print phase and printed length into the status blocks, after the passes of the
    // job being printed.
    void ReportProgress();

    ISimEffects& m_effects;
    CSimRegisterMemory m_registers;
    std::array<SimStatusBlock, 3> m_status;
    CSimFaultScript m_faults;
    SimTimings m_timings;
    std::map<WORD, BYTE> m_outcomes;
    std::map<WORD, int> m_delays;
    std::map<WORD, unsigned> m_actionGeneration; // a new start outdates the pending completion
    CSimPrintInput m_print;
    CSimPrintProgress m_progress;
    CSimFirmwareStore m_firmware;
    CSimWaveformTables m_waveforms;
    bool m_bPrinting = false;
    unsigned m_nPrintGeneration = 0;
    std::deque<SimRequest> m_requests;
};
