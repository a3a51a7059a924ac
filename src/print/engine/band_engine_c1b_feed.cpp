// Band engine B's line feeders: engine A's feeder with this side's rows, which start at row 0
// of slot 0 in print mode 200, its empty lead-in bands, its own count of copies along, its
// flush bands and close rules; in pass mode 2 the odd-dot band of every band.

#include "print/engine/band_engine_c1b.h"

#include "print/engine/band_feeder.h"
#include "print/engine/print_output.h"
#include "print/engine/rip_file.h"

#include <algorithm>

struct CBandEngineC1B::FeederShape {
    LineFeedOps<CBandEngineC1B> ops;
    int nRowsPerLine;
    // Pass mode 2 counts its flush bands in pairs of output bands.
    int nFlushDivisor;
    // The job ends with this side's data (pass modes 0 and 2) or with engine A's (1).
    bool bCloses;
};

int CBandEngineC1B::FeedLineMode0()
{
    static const FeederShape shape{
        {ReadDeviceLineMode0, CopyKeptLineC1B, &CBandEngineC1B::ProcessBandMode0, &CBandEngineC1B::RunLeadInBand},
        1,
        1,
        true};
    return FeedLine(shape);
}

int CBandEngineC1B::FeedLineMode1()
{
    static const FeederShape shape{
        {ReadDeviceLineMode1C1B, CopyKeptLineC1B, &CBandEngineC1B::ProcessBandMode1, &CBandEngineC1B::RunLeadInBand},
        2,
        1,
        false};
    return FeedLine(shape);
}

int CBandEngineC1B::FeedLineMode2()
{
    static const FeederShape shape{
        {ReadDeviceLineMode2, CopyKeptLineC1B, &CBandEngineC1B::ProcessBandMode2, &CBandEngineC1B::RunPendingBandMode2},
        1,
        2,
        true};
    return FeedLine(shape);
}

// The odd-dot band of the band just written comes before anything else.
bool CBandEngineC1B::RunPendingBandMode2()
{
    if (m_bExtraBand2 == 1) {
        RunOddDotBandMode2();
        return true;
    }
    return RunLeadInBand();
}

int CBandEngineC1B::FeedLine(const FeederShape& shape)
{
    // A job run without the warm-up (a direct caller) zeroes its reused blocks here.
    m_pages.ZeroRest();
    const bool bReserved = m_pJob->nPrintMode == 200;
    LineFeed f{{m_nBandRow, m_nLineCount, m_nFixedLineCount, m_nFlushBands, m_bInputEnd, m_nRowBytes, m_bExtraBand,
                m_nCopiesRead, m_nDoubleStrike},
               m_pLineDataBuf,
               RipFile(),
               *m_pJob};
    f.nSlot = bReserved ? 0 : m_arrPos[m_nResIndex];
    f.nBandRows = m_nozzleNo[m_nResIndex];
    f.nRowsPerLine = shape.nRowsPerLine;
    f.nTotalLines = static_cast<DWORD>(std::max(m_nTotalLines, 0));
    f.nFileLines = static_cast<DWORD>(std::max(m_nFileLines, 0));
    f.nRowRoom = m_nLineBytes;
    f.nFlushHeads = m_pJob->nPassMode == 2 && !bReserved ? kHeadCount : m_pJob->nHeadNumFeed;
    // The reserved rows print one band's seam; the half carries every band through its passes.
    f.nFlushBandsAtEnd
        = bReserved ? 1 : static_cast<int>(static_cast<unsigned>(m_remainNo[m_nResIndex]) / 2) / shape.nFlushDivisor;
    f.bCloseAtDataEnd = f.bCloseAfterFlush = shape.bCloses;
    // Beside engine A every call ends with a band, so that each of its bands meets one of ours.
    f.bReadOnAfterReopen = true;
    CEngineFeedSide<CBandEngineC1B> side(*this, shape.ops);
    return FeedBandLines(f, side);
}

int CBandEngineC1B::LeadInBands() const
{
    return static_cast<int>(static_cast<unsigned>(m_remainNo[m_nResIndex]) / 2);
}

// The empty bands that come before this side's first line: engine A's first bands go out
// over them while this side's rows wait for their passes.
bool CBandEngineC1B::RunLeadInBand()
{
    if (m_nLeadBands >= LeadInBands())
        return false;
    ++m_nLeadBands;
    const CBandEngineC1A& a = g_bandEngineC1A;
    const int nPassMode = m_pJob->nPassMode;
    const int nLines = nPassMode == 0 ? a.m_nBandLines : nPassMode == 2 ? a.m_nHalfBandLines : m_nHalfBandWidth;
    for (int h = 0; h < HeadCount(); ++h)
        SetCommandRecordLength(m_pNotArrBuf[h], static_cast<DWORD>(nLines) * kHeadLineBytes);
    if (m_nDoubleStrike == 3)
        m_bExtraBand = 1;
    FlushBand();
    return true;
}
