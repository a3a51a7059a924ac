#pragma once
// One call of a band engine's line feeder, for both engines and every pass mode: a pending
// repeat of the band just written (Double Strike), a pending band of the side (the second
// pass of interleave 2, engine B's lead-in bands), the flush bands after the data, or else
// lines of the job file until the band is full; at each end of the file's lines the next copy
// along or the end of the data. What differs between the engines and pass modes comes in
// the feed below and its side.
//
// 0: a band was written, or the job has reached its end; 1: no band in this call (more must
// be done first); -1: a line could not be read, or the file could not be opened again.

#include "platform/win_types.h"
#include "print/engine/print_job_settings.h"
#include "print/pack/head_line.h"

class CRipFile;

// The feeder's members of one engine.
struct LineFeedState {
    int& nBandRow;
    DWORD& nLineCount;   // file lines of the current copy
    DWORD& nLengthCount; // lines counted against the fixed length
    int& nFlushBands;
    BYTE& bInputEnd;
    DWORD& nRowBytes;
    int& bRepeatPending; // the band just written is due once more
    int& nCopiesRead;    // copies along whose lines have ended
    int& nDoubleStrike;  // 3 while on: the job's, until a copy's header read switches it off
};

struct LineFeed {
    LineFeedState st;
    LineTable& table;
    CRipFile& rip;
    const PrintJobSettings& job;  // copies along and the fixed length
    int nSlot = 0;                // where new rows go
    int nBandRows = 0;            // rows of a band
    int nFirstRow = 0;            // the band's first row
    int nRowsPerLine = 1;         // interleave 1 stores every line twice
    DWORD nTotalLines = 0;        // lines of one copy
    DWORD nFileLines = 0;         // lines of them read from the file; the rest feed blank
    DWORD nRowRoom = 0;           // bytes a row holds after its length word
    int nFlushHeads = kHeadCount; // heads whose rows a flush band blanks
    int nFlushBandsAtEnd = 0;
    bool bCloseAtDataEnd = true;  // when the data ends with no flush band left
    bool bCloseAfterFlush = true; // after the last flush band
    bool bShowCopyCount = false;  // the print tab's copy count follows nCopiesRead
    // Two engines go in step: a reopened copy does not end the call.
    bool bReadOnAfterReopen = false;
};

class CLineFeedSide {
public:
    virtual ~CLineFeedSide() = default;
    virtual bool HasBuffers() const = 0;
    virtual void FlushBand() = 0;
    // Runs a band the side has due before any line is read; false when none is.
    virtual bool RunPendingBand() = 0;
    // The next device line into the rows of one band row (head h into ppRows[h]); -1 on error.
    virtual int ReadLine(RasterRow* const* ppRows) = 0;
    // Interleave 1: the line just read, unshifted, into the next band row.
    virtual int CopyKeptLine(RasterRow* const* ppRows) = 0;
    virtual void ProcessBand() = 0;
};

int FeedBandLines(const LineFeed& feed, CLineFeedSide& side);

// An engine as the feeder sees it, through the operations of its pass mode.
template <class Engine>
struct LineFeedOps {
    int (*readLine)(CRipFile&, RasterRow* const*);
    int (*copyKeptLine)(CRipFile&, RasterRow* const*);
    int (Engine::*processBand)();
    bool (Engine::*runPendingBand)();
};

template <class Engine>
class CEngineFeedSide final : public CLineFeedSide {
public:
    CEngineFeedSide(Engine& e, const LineFeedOps<Engine>& ops) : m_e(e), m_ops(ops) {}
    bool HasBuffers() const override { return m_e.m_pNotArrBuf[0] != nullptr; }
    void FlushBand() override { m_e.FlushBand(); }
    bool RunPendingBand() override { return (m_e.*m_ops.runPendingBand)(); }
    int ReadLine(RasterRow* const* ppRows) override { return m_ops.readLine(m_e.RipFile(), ppRows); }
    int CopyKeptLine(RasterRow* const* ppRows) override { return m_ops.copyKeptLine(m_e.RipFile(), ppRows); }
    void ProcessBand() override { (m_e.*m_ops.processBand)(); }

private:
    Engine& m_e;
    const LineFeedOps<Engine>& m_ops;
};

// The device-line readers of the pass modes, by side.
int ReadDeviceLineMode0(CRipFile& rip, RasterRow* const* ppRows);
int ReadDeviceLineMode2(CRipFile& rip, RasterRow* const* ppRows);
int ReadDeviceLineMode1C1A(CRipFile& rip, RasterRow* const* ppRows);
int ReadDeviceLineMode1C1B(CRipFile& rip, RasterRow* const* ppRows);
int CopyKeptLineC1A(CRipFile& rip, RasterRow* const* ppRows);
int CopyKeptLineC1B(CRipFile& rip, RasterRow* const* ppRows);
