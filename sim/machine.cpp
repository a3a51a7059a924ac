/*
 * Plays the controller's part towards the console. A request reads or writes the register memory
 * and yields a reply plan, and a write to an action register also starts an action that ends
 * later. Delayed work runs through the effects object and carries the generation number of its
 * action or job, so a callback that has been overtaken does nothing. Print data goes to the
 * decoder, whose job callbacks set the printing flag; replies about the print state take that flag
 * over the stored bytes.
 */
#include "machine.h"

#include "action_registers.h"
#include "frame.h"

#include <algorithm>
#include <cstring>

namespace {

// Older requests fall out of the log, so CountRequests sees the last 1000 only.
constexpr std::size_t kRequestLog = 1000;
constexpr char kFirmwareVersion[] = "PX-7362 SIMULATOR 1.00";
constexpr WORD kFirmwareVersionReg = 0x0001;
constexpr WORD kHwFpgaVersionReg = 0x1110;
constexpr WORD kSdramTestResult = 0xD004;
constexpr WORD kHeadUpdownStart = 0x1004;
constexpr BYTE kPrintPaused = 0x01;     // status byte 31 bit 0
constexpr BYTE kHomeCoverClosed = 0x40; // bit 22 of the cover state's first word

} // namespace

// The decoder's callbacks keep this pointer, so the object must stay at its address as long as
// they can run.
CSimMachine::CSimMachine(ISimEffects& effects, int nHeads) : m_effects(effects), m_print(nHeads)
{
    std::vector<BYTE> version(24, ' ');
    // The text has 22 characters; the field of 24 keeps two spaces at its end, and no terminating
    // zero is copied.
    std::memcpy(version.data(), kFirmwareVersion, std::min(version.size(), sizeof kFirmwareVersion - 1));
    m_registers.Write(kFirmwareVersionReg, version);
    m_registers.Write(kHwFpgaVersionReg, {0x00, 0x10, 0x00, 0x10});
    m_registers.Write(kSdramTestResult, {0x00, 0x01});

    CSimPrintStreamDecoder& decoder = m_print.Decoder();
    decoder.onJobStart = [this] {
        m_bPrinting = true;
        // The new number makes a delayed end of the job before harmless; without it that timer
        // would clear the flag while this job prints.
        ++m_nPrintGeneration;
        m_progress.StartJob(m_print.Decoder().Stats().jobs.back(), m_registers.GetByte(kJobDataType, 0) == 1);
        ReportProgress();
    };
    decoder.onJobEnd = [this](bool bEnded) {
        // An abandoned job stops printing at once; a job that ended prints its last band first.
        if (!bEnded) {
            // This also cancels a delayed end that is still waiting.
            ++m_nPrintGeneration;
            m_bPrinting = false;
            return;
        }
        const unsigned gen = m_nPrintGeneration;
        m_effects.After(m_timings.printEndDelayMs, [this, gen] {
            if (gen == m_nPrintGeneration)
                m_bPrinting = false;
        });
    };
}

// The command takes effect first and a fault rule changes only the reply, so a write whose reply
// is dropped has still been carried out. An unknown command returns the default plan before the
// rules are asked and so uses none of them up.
SimReplyPlan CSimMachine::HandleRequest(const SimRequest& request)
{
    m_requests.push_back(request);
    if (m_requests.size() > kRequestLog)
        m_requests.pop_front();

    const WORD address = request.address;
    SimReplyPlan plan;
    std::vector<BYTE> data;
    switch (request.command) {
    case sim::kCmdRead: data = ReadRegister(address, std::min<std::size_t>(request.length, sim::kMaxReplyData)); break;
    case sim::kCmdWrite:
        // The value is stored before the handlers run, so what they set in the registers is not
        // overwritten by the write that called them.
        m_registers.Write(address, request.data);
        if (address == kDataPathInit)
            m_print.ResetPath();
        m_waveforms.OnWrite(address, request.data, m_registers);
        StartAction(address, request.data);
        break;
    case sim::kCmdStatus:
        // A status address gives its full block whatever length was asked for; other addresses are
        // read like registers.
        if (address >= kStatusFirst && address <= kStatusLast) {
            const auto block = StatusBytes(address);
            data.assign(block.begin(), block.end());
        } else {
            data = ReadRegister(address, std::min<std::size_t>(request.length, sim::kMaxReplyData));
        }
        break;
    default: return plan;
    }

    const std::optional<SimFaultRule> fault = m_faults.Take(request.command, address);
    // The wrong address goes in before the frame is built, so the checksum still fits and only the
    // address is off. 0xFFFF wraps to 0.
    const WORD replyAddress
        = fault && fault->fault == SimReplyFault::WrongAddress ? static_cast<WORD>(address + 1) : address;
    // For a write data is empty, so the reply is a frame with a length of 0.
    plan.bytes = sim::BuildFrame(request.command, replyAddress, data.data(), data.size());
    plan.delayMs = m_timings.replyDelayMs;
    if (fault) {
        switch (fault->fault) {
        case SimReplyFault::NoReply: plan.bytes.clear(); break;
        case SimReplyFault::LateReply: plan.delayMs += fault->delayMs; break;
        // The last byte is the checksum, so the rest of the frame arrives intact.
        case SimReplyFault::BadChecksum: plan.bytes.back() ^= 0xFF; break;
        case SimReplyFault::SplitBytes: plan.split = true; break;
        case SimReplyFault::WrongAddress: break;
        case SimReplyFault::CloseConnection:
            plan.bytes.clear();
            plan.close = true;
            break;
        }
    }
    return plan;
}

std::vector<BYTE> CSimMachine::ReadRegister(WORD address, std::size_t n) const
{
    if (address == kPrintState) {
        // Byte 0 is the print-ended flag, as in the status block.
        std::vector<BYTE> out = m_registers.Read(address, n);
        // Only byte 0 comes from the printing flag; the others are read as stored.
        if (!out.empty())
            out[0] = m_bPrinting ? 0 : 1;
        return out;
    }
    if (address != kErrorWord)
        return m_registers.Read(address, n);
    // The alarm word register reads the alarm bits of the status block.
    std::vector<BYTE> out(n, 0);
    // The alarm word has 6 bytes, low byte first, and anything asked for beyond them reads 0. It
    // is taken from the first status block, so an alarm set in another block alone does not show
    // here.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 6); ++i)
        out[i] = static_cast<BYTE>(m_status[0].errorWord >> (8 * i));
    return out;
}

int CSimMachine::DelayOf(WORD start) const
{
    const auto it = m_delays.find(start);
    return it != m_delays.end() ? it->second : m_timings.actionDelayMs;
}

// An action without a scripted outcome ends with 1.
BYTE CSimMachine::OutcomeOf(WORD start) const
{
    const auto it = m_outcomes.find(start);
    return it != m_outcomes.end() ? it->second : 1;
}

void CSimMachine::SetHeadUp(bool bUp)
{
    // The bit is changed in each block, so the status addresses agree on the heads.
    for (SimStatusBlock& b : m_status)
        b.controlFlags = static_cast<BYTE>(bUp ? b.controlFlags | SimStatusBlock::kHeadUp
                                               : b.controlFlags & ~SimStatusBlock::kHeadUp);
}

// The pause is kept twice, in its register and in the status blocks; both change here so that they
// cannot disagree.
void CSimMachine::SetPaused(bool bPaused)
{
    m_registers.SetByte(kPauseState, 0, bPaused ? 1 : 0);
    for (SimStatusBlock& b : m_status)
        b.controlFlags = static_cast<BYTE>(bPaused ? b.controlFlags | kPrintPaused : b.controlFlags & ~kPrintPaused);
}

void CSimMachine::ReportProgress()
{
    for (SimStatusBlock& b : m_status) {
        b.printProgress = m_progress.Phase();
        b.printedLength = m_progress.PrintedLengthUm();
    }
}

// The outcome is fixed when the action starts, so scripting another one later affects only the
// next start. The delay is looked up when the end is scheduled. A register without a table entry
// is left as a plain write.
void CSimMachine::StartAction(WORD start, const std::vector<BYTE>& data)
{
    const SimActionRegister* action = FindSimActionRegister(start);
    if (!action)
        return;
    // Starting the same register again raises its number, and the end still waiting from the
    // earlier start is then skipped.
    const unsigned gen = ++m_actionGeneration[start];
    const WORD done = action->done;
    const BYTE outcome = OutcomeOf(start);
    const BYTE b0 = data.empty() ? 0 : data[0];
    // Runs fn after the action's delay unless the action was started again meanwhile.
    auto later = [this, start, gen](std::function<void()> fn) {
        m_effects.After(DelayOf(start), [this, start, gen, fn = std::move(fn)] {
            if (m_actionGeneration[start] == gen)
                fn();
        });
    };
    CSimRegisterMemory& r = m_registers;

    switch (action->kind) {
    case SimActionKind::DoneFlag:
        // Cleared at once, so the outcome of an earlier run is not taken for this one's.
        r.SetByte(done, 0, 0);
        later([&r, done, outcome] { r.SetByte(done, 0, outcome); });
        break;
    case SimActionKind::HeadMotion: {
        // Only a 2 written to 0x1004 lowers the heads; any other value, and a write to 0x5050,
        // raises them.
        const bool up = start != kHeadUpdownStart || b0 != 2;
        // Byte 1 shows the motion until the delay is over; the position in byte 0 changes only
        // with its end.
        r.SetByte(done, 1, 1);
        later([this, &r, done, up] {
            r.SetByte(done, 1, 0);
            r.SetByte(done, 0, up ? 1 : 0);
            SetHeadUp(up);
        });
        break;
    }
    case SimActionKind::PrintStop:
        // The job is abandoned at once, also one whose data all arrived and that still prints:
        // what still arrives of it is no part of a job. A job that was paused is gone with its
        // pause, and a pause still under way is not completed, so the next print runs.
        m_print.ResetPath();
        ++m_nPrintGeneration;
        m_bPrinting = false;
        // These are the start registers of pause and resume; raising their numbers silences
        // callbacks that are still waiting.
        for (const WORD pauseStart : {WORD{0x0104}, WORD{0x0108}})
            ++m_actionGeneration[pauseStart];
        SetPaused(false);
        r.SetByte(done, 2, 0);
        later([&r, done, outcome] { r.SetByte(done, 2, outcome); });
        break;
    case SimActionKind::PatternEnd:
        r.SetByte(done, 2, 0);
        r.SetByte(done, 5, 0);
        if (b0 == 0) {
            // Pattern 0 builds nothing: it follows a job of print data to its end.
            later([this, start, gen, done, outcome] { EndPatternAfterPrint(start, gen, done, outcome); });
            break;
        }
        later([&r, done, outcome] {
            r.SetByte(done, 2, outcome);
            r.SetByte(done, 5, outcome);
        });
        break;
    case SimActionKind::Pause:
    case SimActionKind::Resume: {
        const bool paused = action->kind == SimActionKind::Pause;
        // Pause and resume have separate numbers, so neither cancels the other: if both are
        // waiting, the one that runs last decides.
        later([this, paused] { SetPaused(paused); });
        break;
    }
    case SimActionKind::ErrorClear: {
        ULONGLONG mask = 0;
        // The mask is read low byte first: data 01 02 gives 0x0201 and clears alarm bits 0 and 9.
        // Bytes after the sixth are ignored.
        for (std::size_t i = 0; i < std::min<std::size_t>(data.size(), 6); ++i)
            mask |= static_cast<ULONGLONG>(data[i]) << (8 * i);
        for (SimStatusBlock& b : m_status)
            b.errorWord &= ~mask;
        break;
    }
    case SimActionKind::RefillReset:
        later([&r, done] {
            r.SetByte(done, 0, 0);
            r.SetByte(done, 1, 0);
        });
        break;
    case SimActionKind::Handshake: r.SetByte(done, 0, b0); break;
    case SimActionKind::HomeCover:
        // Bit 22 of the word is bit 6 of byte 2, hence 0x40 there. The other inputs in that byte
        // are kept, and it is read again when the cover opens, so changes made meanwhile survive.
        r.SetByte(done, 2, static_cast<BYTE>(r.GetByte(done, 2) | kHomeCoverClosed));
        later([&r, done] { r.SetByte(done, 2, static_cast<BYTE>(r.GetByte(done, 2) & ~kHomeCoverClosed)); });
        break;
    case SimActionKind::DataTest:
        r.SetByte(done, 0, 0);
        r.SetByte(done, 1, 0);
        // The delay begins when the block has arrived, not with the write. The callback holds its
        // own copy of later, as this function has returned by then, and that copy drops the result
        // of a test that was started again.
        m_print.ExpectDataTest([later, &r, done, outcome](bool bMatched) {
            later([&r, done, outcome, bMatched] {
                r.SetByte(done, 0, outcome);
                r.SetByte(done, 1, bMatched ? 1 : 0);
            });
        });
        break;
    }
}

// Asks again every 10 ms while a job prints and ends at once when none does. The number is checked
// on each round, so a restarted pattern ends the old chain. A print stop clears the printing flag
// and so lets the pattern finish too.
void CSimMachine::EndPatternAfterPrint(WORD start, unsigned gen, WORD done, BYTE outcome)
{
    if (m_actionGeneration[start] != gen)
        return;
    if (m_bPrinting) {
        constexpr int kPrintPollMs = 10;
        m_effects.After(kPrintPollMs,
                        [this, start, gen, done, outcome] { EndPatternAfterPrint(start, gen, done, outcome); });
        return;
    }
    m_registers.SetByte(done, 2, outcome);
    m_registers.SetByte(done, 5, outcome);
}

void CSimMachine::TakePrintData(const BYTE* p, std::size_t n)
{
    // The count from before the piece shows whether this piece was rejected; an earlier error is
    // not reported again.
    const int errorsBefore = m_print.Decoder().Stats().errors;
    const bool consumed = m_print.TakePiece(p, n);
    const std::vector<SimJobStats>& jobs = m_print.Decoder().Stats().jobs;
    // The passes are taken over only while the newest job is the one being followed, the one that
    // onJobStart handed to m_progress.
    if (!jobs.empty() && jobs.back().number == m_progress.Job()) {
        m_progress.SetPassesPrinted(jobs.back().bandPasses.size());
        ReportProgress();
    }
    if (m_print.Decoder().Stats().errors != errorsBefore && onMessage)
        onMessage("print data rejected: " + m_print.Decoder().Stats().lastError);
    // NEXT follows only a piece that was consumed, and only after its delay.
    if (consumed)
        m_effects.After(m_timings.nextDelayMs, [this] { m_effects.SendNotice("NEXT"); });
}

void CSimMachine::SetStatusBlock(const SimStatusBlock& block)
{
    m_status.fill(block);
}

void CSimMachine::SetStatusBlock(WORD address, const SimStatusBlock& block)
{
    // An address outside the status range changes nothing here, whereas GetStatusBlock answers it
    // with the first block.
    if (address >= kStatusFirst && address <= kStatusLast)
        m_status[address - kStatusFirst] = block;
}

SimStatusBlock CSimMachine::GetStatusBlock(WORD address) const
{
    if (address < kStatusFirst || address > kStatusLast)
        address = kStatusFirst;
    return m_status[address - kStatusFirst];
}

std::array<BYTE, SimStatusBlock::kSize> CSimMachine::StatusBytes(WORD address) const
{
    auto bytes = GetStatusBlock(address).Serialize();
    // The print-ended bit always follows the printing flag, whatever a block given to
    // SetStatusBlock holds there; the other bits of byte 9 pass through.
    bytes[9] = static_cast<BYTE>((bytes[9] & ~SimStatusBlock::kPrintEnded)
                                 | (m_bPrinting ? 0 : SimStatusBlock::kPrintEnded));
    return bytes;
}

void CSimMachine::SetActionOutcome(WORD start, BYTE value)
{
    m_outcomes[start] = value;
}

void CSimMachine::SetActionDelay(WORD start, int nDelayMs)
{
    // A negative delay counts as 0.
    m_delays[start] = std::max(0, nDelayMs);
}

// Later starts use outcome 1 and the common delay again; ends already scheduled keep theirs.
void CSimMachine::ClearActionScript()
{
    m_outcomes.clear();
    m_delays.clear();
}

// Without an address, requests of that command to any register count.
int CSimMachine::CountRequests(BYTE command, std::optional<WORD> address) const
{
    return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(), [&](const SimRequest& r) {
        return r.command == command && (!address || r.address == *address);
    }));
}
