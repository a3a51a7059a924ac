// Band engine A's line feeders. The three pass modes feed the same way: a pending Double
// Strike repeat first (and in pass mode 2 the band's second pass), then lines until the band
// is full, the next copy along when a copy's lines end, the flush bands after the data, and
// the close state. They differ only in the shape below.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/band_feeder.h"
#include "print/engine/rip_file.h"

#include <algorithm>

namespace {

// Flush bands after the data, from the pass tables' count R.
int FlushBandsOfPasses(int nRemain, int nRow)
{
    return nRow == 2 ? nRemain / 2 + 1 : nRemain;
}

// Pass mode 2's count is doubled for its two passes per band; the bands are those of pass mode 0.
int FlushBandsOfTwoPassBands(int nRemain, int nRow)
{
    return nRow == 2 ? (nRemain / 2 + 2) / 2 : nRemain / 2;
}

} // namespace

struct CBandEngineC1A::FeederShape {
    LineFeedOps<CBandEngineC1A> ops;
    int nRowsPerLine;
    int (*flushBands)(int nRemain, int nRow);
    // By print mode row: flush bands blank only the feeder's heads...
    bool bBlankFeedHeadsOnly[3];
    // ...and the end of the data and of the flush bands enter the close state.
    bool bCloseAtDataEnd[3];
    bool bCloseAfterFlush[3];
};

int CBandEngineC1A::FeedLineMode0()
{
    static const FeederShape shape{
        {ReadDeviceLineMode0, CopyKeptLineC1A, &CBandEngineC1A::ProcessBandMode0, &CBandEngineC1A::RunNoPendingPass},
        1,
        FlushBandsOfPasses,
        {false, true, true},
        {true, true, true},
        {true, true, true}};
    return FeedLine(shape);
}

int CBandEngineC1A::FeedLineMode1()
{
    static const FeederShape shape{
        {ReadDeviceLineMode1C1A, CopyKeptLineC1A, &CBandEngineC1A::ProcessBandMode1, &CBandEngineC1A::RunNoPendingPass},
        2,
        FlushBandsOfPasses,
        {false, true, true},
        {true, true, true},
        {true, true, true}};
    return FeedLine(shape);
}

int CBandEngineC1A::FeedLineMode2()
{
    // In the two-layer modes band engine B's feeder brings the job to its close.
    static const FeederShape shape{{ReadDeviceLineMode2, CopyKeptLineC1A, &CBandEngineC1A::ProcessBandMode2,
                                    &CBandEngineC1A::RunPendingSecondPass},
                                   1,
                                   FlushBandsOfTwoPassBands,
                                   {false, false, true},
                                   {true, false, true},
                                   {true, false, false}};
    return FeedLine(shape);
}

bool CBandEngineC1A::RunNoPendingPass()
{
    return false;
}

bool CBandEngineC1A::RunPendingSecondPass()
{
    if (m_bSecondPassPending != 1)
        return false;
    m_bSecondPassPending = 0;
    RunSecondPassMode2();
    return true;
}

int CBandEngineC1A::FeedLine(const FeederShape& shape)
{
    // A job run without the warm-up (a direct caller) zeroes its reused blocks here.
    m_pages.ZeroRest();
    const int nRow = m_pJob->PrintModeRow();
    LineFeed f{{m_nBandRow, m_nLineNo, m_nLengthCount, m_nFlushBands, m_bDataEnd, m_nRowBytes, m_bRepeatPassPending,
                m_nCopiesRead, m_nDoubleStrike},
               m_pLineDataBuf,
               RipFile(),
               *m_pJob};
    f.nSlot = m_passTables.m_arrPos[m_nResIndex];
    f.nBandRows = m_passTables.m_arrNozzleNo[m_nResIndex];
    f.nFirstRow = FirstBandRow();
    f.nRowsPerLine = shape.nRowsPerLine;
    f.nTotalLines = f.nFileLines = static_cast<DWORD>(m_nImageHeight);
    f.nRowRoom = static_cast<DWORD>(std::max(m_nLineLen, 0));
    f.nFlushHeads = shape.bBlankFeedHeadsOnly[nRow] ? m_pJob->nHeadNumFeed : kHeadCount;
    f.nFlushBandsAtEnd = shape.flushBands(m_passTables.m_arrRemainNo[m_nResIndex], nRow);
    f.bCloseAtDataEnd = shape.bCloseAtDataEnd[nRow];
    f.bCloseAfterFlush = shape.bCloseAfterFlush[nRow];
    f.bShowCopyCount = true;
    // Beside engine B every call ends with a band, so that each of its bands meets one of ours.
    f.bReadOnAfterReopen = nRow != 0;
    CEngineFeedSide<CBandEngineC1A> side(*this, shape.ops);
    return FeedBandLines(f, side);
}

int CBandEngineC1A::FirstBandRow() const
{
    switch (m_pJob->PrintModeRow()) {
    case 1: return m_passTables.m_arrNozzleNo[m_nResIndex];
    case 2: return m_passTables.m_arrStartNzNo[m_nResIndex];
    default: return 0;
    }
}
