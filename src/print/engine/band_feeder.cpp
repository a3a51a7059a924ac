#include "print/engine/band_feeder.h"

#include "core/job_client_state.h"
#include "print/engine/band_work.h"
#include "print/engine/job_failure_box.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kReadOn = 2;

// The job's state and the screens belong to the user-interface thread: a band's work beside
// it leaves them to the band's take-up.
void EnterCloseState()
{
    CBandWork::OnUserInterfaceThread([] {
        g_printOutput.m_nState = kJobStateClose;
        g_printOutput.m_nNextState = kJobStateClose;
        g_nClientJobState = kJobStateClose;
    });
}

bool BandRowBuffers(const LineFeed& f, int nRow, RasterRow** ppRows)
{
    if (nRow < 0 || nRow >= kNozzleRows)
        return false;
    for (int h = 0; h < kHeadCount; ++h) {
        ppRows[h] = f.table[h][nRow][f.nSlot];
        if (!ppRows[h])
            return false;
    }
    return true;
}

int StoreLine(const LineFeed& f, CLineFeedSide& side)
{
    const LineFeedState& st = f.st;
    for (int k = 0; k < f.nRowsPerLine; ++k) {
        if (k > 0)
            ++st.nBandRow;
        RasterRow* rows[kHeadCount];
        if (!BandRowBuffers(f, f.nFirstRow + st.nBandRow, rows))
            return -1;
        if (st.nLineCount > f.nFileLines) {
            // Past the file's lines: blank rows of the last row length.
            const DWORD n = std::min(st.nRowBytes, f.nRowRoom);
            for (RasterRow* p : rows) {
                SetRasterRowLength(p, n);
                std::memset(p + 4, 0, n);
            }
            continue;
        }
        if ((k == 0 ? side.ReadLine(rows) : side.CopyKeptLine(rows)) == -1)
            return -1;
    }
    return 0;
}

int EndOfLines(const LineFeed& f)
{
    const LineFeedState& st = f.st;
    if (f.job.bMultiBackCopy) {
        st.nLineCount = 0;
        ++st.nCopiesRead;
        if (f.bShowCopyCount)
            ShowCopiesRead(st.nCopiesRead);
        if (st.nCopiesRead < f.job.nBackCopyNumber) {
            // The next copy's lines continue the band in progress.
            if (f.rip.Open() != 0) {
                ReportJobFailure("[RE] Can not open file !!!");
                return -1;
            }
            if (f.rip.DeviceHeader(TRUE) != 0) {
                ReportJobFailure("[RE] RIP file error ! - Device Header()");
                return -1;
            }
            // The header read switches the reader's Double Strike off, and so the job's.
            st.nDoubleStrike = 0;
            st.bInputEnd = 0;
            return f.bReadOnAfterReopen && f.nTotalLines > 0 ? kReadOn : 1;
        }
    }
    st.bInputEnd = 1;
    st.nFlushBands = std::max(f.nFlushBandsAtEnd, 0);
    // Data that ends on a band boundary leaves no unfinished band to flush.
    if (st.nBandRow == 0)
        st.nFlushBands = std::max(st.nFlushBands - 1, 0);
    if (st.nFlushBands == 0) {
        if (f.bCloseAtDataEnd)
            EnterCloseState();
        return 0;
    }
    return 1;
}

int FeedFlushBand(const LineFeed& f, CLineFeedSide& side)
{
    const LineFeedState& st = f.st;
    if (st.nFlushBands <= 0) {
        if (f.bCloseAfterFlush)
            EnterCloseState();
        return 0;
    }
    --st.nFlushBands;
    // The rest of the band is blank; the rows already stored still go through their passes.
    const std::size_t nBytes = static_cast<std::size_t>(std::min(st.nRowBytes, f.nRowRoom)) + 4;
    const int nHeads = std::clamp(f.nFlushHeads, 0, kHeadCount);
    for (int h = 0; h < nHeads; ++h)
        for (int r = std::max(f.nFirstRow + st.nBandRow, 0); r < kNozzleRows; ++r)
            if (RasterRow* p = f.table[h][r][f.nSlot])
                std::memset(p, 0, nBytes);
    st.nBandRow = 0;
    side.ProcessBand();
    return 0;
}

// One feeder call reads its lines as one band read.
class CBandReadScope {
public:
    explicit CBandReadScope(CRipFile& rip) : m_rip(rip) { m_rip.BeginBandRead(); }
    ~CBandReadScope() { m_rip.EndBandRead(); }
    CBandReadScope(const CBandReadScope&) = delete;
    CBandReadScope& operator=(const CBandReadScope&) = delete;

private:
    CRipFile& m_rip;
};

} // namespace

int FeedBandLines(const LineFeed& f, CLineFeedSide& side)
{
    const LineFeedState& st = f.st;
    // Without the job's buffers there is nothing to read into.
    if (!side.HasBuffers())
        return -1;
    if (st.bRepeatPending == 1) {
        st.bRepeatPending = 0;
        if (st.nDoubleStrike == 3)
            side.FlushBand();
        return 0;
    }
    if (side.RunPendingBand())
        return 0;
    if (st.bInputEnd)
        return FeedFlushBand(f, side);

    const CBandReadScope bandRead(f.rip);
    for (;;) {
        ++st.nLineCount;
        if (st.nLineCount > f.nTotalLines) {
            const int n = EndOfLines(f);
            if (n == kReadOn)
                continue;
            return n;
        }
        if (f.job.bPrintByLength == 1) {
            ++st.nLengthCount;
            // The line that reaches the length is not read.
            if (st.nLengthCount >= static_cast<DWORD>(f.job.nLengthLines)) {
                st.bInputEnd = 1;
                st.nFlushBands = std::max(f.nFlushBandsAtEnd, 0);
                return 1;
            }
        }
        if (StoreLine(f, side) != 0)
            return -1;
        st.nRowBytes = RasterRowLength(f.table[0][f.nFirstRow][f.nSlot]);
        ++st.nBandRow;
        if (st.nBandRow >= f.nBandRows) {
            st.nBandRow = 0;
            f.rip.CompleteBandRows();
            side.ProcessBand();
            return 0;
        }
    }
}

int ReadDeviceLineMode0(CRipFile& rip, RasterRow* const* ppRows)
{
    return rip.DeviceLineMode0(ppRows, kHeadCount);
}

int ReadDeviceLineMode2(CRipFile& rip, RasterRow* const* ppRows)
{
    return rip.DeviceLineMode2(ppRows, kHeadCount);
}

// Interleave 1 stores every line twice: shifted one pixel right for its even columns, then
// as read for its odd columns, both printed by the odd-pixel packers.
int ReadDeviceLineMode1C1A(CRipFile& rip, RasterRow* const* ppRows)
{
    return rip.DeviceLineMode1(ppRows, nullptr);
}

int ReadDeviceLineMode1C1B(CRipFile& rip, RasterRow* const* ppRows)
{
    return rip.DeviceLineMode1C1B(ppRows, nullptr);
}

int CopyKeptLineC1A(CRipFile& rip, RasterRow* const* ppRows)
{
    return rip.CopyFileLineC1A(ppRows, nullptr);
}

int CopyKeptLineC1B(CRipFile& rip, RasterRow* const* ppRows)
{
    return rip.CopyFileLineC1B(ppRows, nullptr);
}
