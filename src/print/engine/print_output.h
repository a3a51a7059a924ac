#pragma once
// CPrintOutput: the print output engine between the producers of the print-data command
// stream (the band engines, the pattern builders) and the send paths: its two staging
// buffers, the job state machine that the print tick steps, and the card and USB pumps that
// hand full buffers to the sender threads. User-interface thread only; a band's work runs
// beside it (band_work.h) and owns the current buffer until a later step takes it up.

#include "platform/page_arena.h"
#include "platform/win_types.h"
#include "platform/zero_ahead.h"
#include "print/engine/band_work.h"
#include "print/engine/print_job_settings.h"

class CBandEngineSide;
class CRipFile;

// In memory: a little-endian 32-bit byte count n, then n bytes. Records are addressed by
// their first byte, like raster rows.
using CommandRecord = BYTE;

DWORD CommandRecordLength(const CommandRecord* pRecord);
void SetCommandRecordLength(CommandRecord* pRecord, DWORD n);

class CPrintOutput {
public:
    CPrintOutput();
    ~CPrintOutput();
    CPrintOutput(const CPrintOutput&) = delete;
    CPrintOutput& operator=(const CPrintOutput&) = delete;

    // Frees both buffers, then allocates both with nByteCount rounded down to whole words,
    // and resets. Their bytes are zero where they are first appended or reserved (zeroed then,
    // on the thread that writes them: a wide job's buffers zeroed whole would hold its start). 1, or 0 after the message of the buffer that failed (none with
    // bShowFailure false, for a caller that has told the operator already).
    int AllocDataBuffers(DWORD nByteCount, bool bShowFailure = true);
    void FreeDataBuffers();
    // Byte count 0, buffer 1 current, both buffers free.
    void ResetDataBuffers();
    // The record's bytes (not its count) go to the write position, which moves by the count
    // rounded down to whole words. 0; -1 when the bytes do not fit the rest of the current
    // buffer, and then nothing is appended.
    int AppendRecord(const CommandRecord* pRecord);
    int AppendBytes(const BYTE* pBytes, DWORD nLength);
    // AppendBytes for bytes the caller writes itself, in place: where they go (zero), or nullptr
    // when they do not fit (then nothing is appended).
    BYTE* ReserveBytes(DWORD nLength);
    // The hand-over's rule: the other buffer becomes current and empty, the one handed over
    // is free again.
    void RotateDataBuffers();

    DWORD DataBufferSize() const { return m_nPciDataBufSize; }
    // The staging buffers' pages stay mapped from one allocation to the next; this gives them
    // back to the machine (after a job start that failed).
    void ReleaseDataPages();
    // An append was refused since the last reset or hand-over: the staged data is incomplete.
    bool AppendRefused() const { return m_bAppendRefused; }

    // ---- The job state machine (print_job_states.cpp, print_job_cancel.cpp) ----
    // One step of the state the job is in. A feed step's band: with bWaitForBand worked within
    // the step; without, its work starts beside this thread and the step returns at once, and
    // a later step takes the band up once the work has returned (nothing else of the job
    // steps meanwhile). Memory or a thread that a step cannot have ends the job with
    // "Memory Empty".
    void StepJob(bool bWaitForBand = true);
    // The job starts on the next tick with these settings, constant until it ends: 0. Without
    // settings, the screens' values as they stand.
    int BeginJob(const PrintJobSettings& settings);
    int BeginJob();
    const PrintJobSettings& JobSettings() const { return m_jobSettings; }
    // Side A's feeder (and side B's) up to ten calls while they give 1: 0, or -1 after a read
    // error, which has stopped the job.
    int FeedLines();
    int FeedLinesC1C2();
    // The job file's end check (not in Length mode) and the job end commands: 0, or -1 after
    // a failed check, which has stopped the job.
    int CloseJob();
    int CloseJobC1C2();
    // A finished copy on the print tab, unless the engine counts copies along itself.
    int CountCopy();
    int FinishJob();
    // Stops the senders, re-arms the card or stops the USB loop, drops the staged data and
    // returns the machine to 0 with the next hand-over allowed; reported to the screens, and
    // with kShown to the operator in a box.
    enum class CancelNotice { kShown, kNone };
    int CancelJob(CancelNotice notice = CancelNotice::kShown);
    // The DMA sender stops before its next piece; kept until the next sender starts. The
    // cancel wait dialog asks it before the controller aborts the print.
    void RequestDmaStop();
    // The command link is lost: the running job ends as after an error of the print road,
    // with its senders stopped and nothing staged sent. Nothing happens while no job runs.
    void StopJobOnLinkLoss();
    // A hook without effect: 30 job start, 40 job end and cancel, 50 error stop.
    void TraceState(int nCode);

    // ---- The print-data interface (print_interface.cpp) ----
    // With bReopen 0 the interface is chosen first: USB, else the PCIe-DIO14 card. 0 when it
    // is open; then the job state is 0, no re-send is pending and the next hand-over needs no
    // "NEXT". A card that is found but cannot be opened closes the program.
    int OpenPrintInterface(int bReopen);
    // Sets g_nPrintInterface: 2 when a USB device can be opened, else 1 for the card, else 0.
    int SelectPrintInterface();
    int OpenPcieCard();
    int OpenUsb();

    // ---- The pumps of the print tick (pcie_pump.cpp, usb_pump.cpp) ----
    // One step of the job when no staged data waits, then at most one send: a piece of a
    // re-send in progress, a requested re-send, or the hand-over of the full buffer that the
    // controller allows. While the job is paused nothing is sent.
    int PumpPcie();
    // The buffer goes to a new DMA sender; the other buffer becomes current.
    int HandOverPcie(BYTE* pBuffer, DWORD nLength);
    // The buffer is sent again whole from this thread, a piece per tick.
    int SendPcieDirect(BYTE* pBuffer, DWORD nLength);
    // The same for the USB sender thread, a whole buffer a transfer; while the device is
    // removed nothing is sent and the staged buffer waits for its return.
    int PumpUsb();
    int HandOverUsb(BYTE* pBuffer, DWORD nLength);
    int SendUsbDirect(BYTE* pBuffer, DWORD nLength);

    WORD m_wDataBits;
    int m_bDeviceOpen;
    BYTE* m_upPciDataBuf1;
    BYTE* m_upPciDataBuf2;
    DWORD m_nPciDataLen;
    BYTE* m_upPciDataWrite;
    BYTE* m_upPciDataCur;
    DWORD m_nLastSendLen;
    BYTE* m_upLastSendBuf;
    BYTE m_bPciDataBuf1Free;
    BYTE m_bPciDataBuf2Free;
    BYTE m_bPciDataFull;
    int m_bStepDone;
    int m_nState;
    int m_nNextState;
    int m_bNextAllowed;
    int m_bResendRequest;
    BYTE* m_upDirectSend;
    DWORD m_nDirectRemain;

private:
    // StepJob's step, which may throw what an allocation or a thread start throws.
    void StepJobState(bool bWaitForBand);
    // The job ends in 0 after an error: nothing staged goes out, the screens return to idle.
    void StopJobOnError(const char* pszMessage);
    // A feed step's end once its band's work has returned without a read error: the band
    // staged is full and counted, unless an append was refused.
    void EndBandStep();
    // The read error's stop after the feeders' result: 0, or -1 when the job was stopped.
    int StopIfFeedFailed(bool bTwoLayer, int nResult);
    // The end check of the side's job file, then its job end: 0, or -1 after the message.
    int CloseSide(CRipFile& rip, CBandEngineSide& side, const char* pszMessage);
    // True when the step's appends were refused: the job has been stopped.
    bool StopIfAppendRefused();
    // Stops the sender threads and waits until neither reads a staging buffer.
    void StopSenders();
    // The pause flag of the tab that started the job.
    static bool JobPaused();
    // The pumps' first part: a step when no staged data waits; false when nothing may be sent
    // (no buffer free, or the job paused).
    bool StepAndMaySend();
    // The controller allows the full buffer to go: the next state is entered; true.
    bool TakeAllowedHandOver();
    // Remembers the buffer for a re-send, warns of a length that is not whole DMA words and
    // clears the step's ready flag.
    void BeginHandOver(BYTE* pBuffer, DWORD nLength);
    static void WarnIfNotWholeWords(DWORD nLength);
    // The next piece of the re-send in progress.
    void SendDirectPiece();
    // The current buffer's staged bytes are dropped and nothing waits for a hand-over; a
    // buffer a sender still reads is left alone.
    void DiscardStagedData();
    // The pages the job start mapped anew, of both engines and the staging buffers, are
    // touched on workers; the job's bands wait until they are (see the feed state).
    void WarmUpJobPages();
    bool JobPagesWarm() const;

    DWORD m_nPciDataBufSize; // bytes of each staging buffer
    bool m_bAppendRefused;
    CPageArena m_dataPages{EZeroing::ByWriter};
    CZeroAhead m_zeroAhead1; // what of buffer 1 an earlier job left
    CZeroAhead m_zeroAhead2;
    PrintJobSettings m_jobSettings; // the running job's; the band work reads it
    CBandWork m_bandWork;
    bool m_bBandWorkTwoLayer = false; // the band's work feeds both sides
};

extern CPrintOutput g_printOutput;

// The job states.
constexpr int kJobStateIdle = 0;
constexpr int kJobStateStart = 257;
constexpr int kJobStateFeed = 513;
constexpr int kJobStateClose = 769;
constexpr int kJobStateCopy = 770;
constexpr int kJobStateFinish = 0xE000;
constexpr int kJobStateWaitEnd = 8;
constexpr int kJobStatePatternStart = 0xCAB0;
constexpr int kJobStatePatternSent = 0xCAB1;
constexpr int kJobStatePatternRepeat = 0xCAB2;
constexpr int kJobStatePatternEnd = 0xCAB3;
