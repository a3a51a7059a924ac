// Band engine A's line feeders. The three pass modes feed the same way: a pending Double
// Strike repeat first (and in pass mode 2 the band's second pass), then lines until the band
// is full, the next copy along when a copy's lines end, the flush bands after the data, and
// the close state. They differ only in the shape below.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include "platform/message_box.h"

#include <algorithm>
#include <cstring>

namespace {

// 0 for print mode 0, 1 for 100, 2 for 200.
int PrintModeRow()
{
    return g_nPrintMode == 100 ? 1 : g_nPrintMode == 200 ? 2 : 0;
}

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
    int (CBandEngineC1A::*storeLine)();
    int (CBandEngineC1A::*processBand)();
    bool bSecondPass;
    int (*flushBands)(int nRemain, int nRow);
    // By print mode row: flush bands blank only the feeder's heads (g_nHeadNumFeed)...
    bool bBlankFeedHeadsOnly[3];
    // ...and the end of the data and of the flush bands enter the close state.
    bool bCloseAtDataEnd[3];
    bool bCloseAfterFlush[3];
};

int CBandEngineC1A::FeedLineMode0()
{
    static const FeederShape shape{&CBandEngineC1A::StoreLineMode0, &CBandEngineC1A::ProcessBandMode0, false,
                                   FlushBandsOfPasses, {false, true, true}, {true, true, true}, {true, true, true}};
    return FeedLine(shape);
}

int CBandEngineC1A::FeedLineMode1()
{
    static const FeederShape shape{&CBandEngineC1A::StoreLinePairMode1, &CBandEngineC1A::ProcessBandMode1, false,
                                   FlushBandsOfPasses, {false, true, true}, {true, true, true}, {true, true, true}};
    return FeedLine(shape);
}

int CBandEngineC1A::FeedLineMode2()
{
    // In the two-layer modes band engine B's feeder brings the job to its close.
    static const FeederShape shape{&CBandEngineC1A::StoreLineMode2, &CBandEngineC1A::ProcessBandMode2, true,
                                   FlushBandsOfTwoPassBands, {false, false, true}, {true, false, true},
                                   {true, false, false}};
    return FeedLine(shape);
}

int CBandEngineC1A::FeedLine(const FeederShape& shape)
{
    // Without the job's buffers there is nothing to read into.
    if (!m_pNotArrBuf[0])
        return -1;
    if (m_bRepeatPassPending == 1) {
        m_bRepeatPassPending = 0;
        if (RipFile().m_nDoubleStrike == 3)
            FlushBand();
        return 0;
    }
    if (shape.bSecondPass && m_bSecondPassPending == 1) {
        m_bSecondPassPending = 0;
        RunSecondPassMode2();
        return 0;
    }
    if (m_bDataEnd)
        return FeedFlushBand(shape);

    const int nSlot = m_passTables.m_arrPos[m_nResIndex];
    const int nBandHeight = m_passTables.m_arrNozzleNo[m_nResIndex];
    const int r0 = FirstBandRow();
    for (;;) {
        ++m_nLineNo;
        if (m_nLineNo > static_cast<DWORD>(m_nImageHeight))
            return EndOfCopy(shape);
        if (g_printTab.m_bLengthMode == 1) {
            ++m_nLengthCount;
            // The line that reaches the length is not read.
            if (m_nLengthCount >= static_cast<DWORD>(g_printTab.m_nLengthLines)) {
                m_bDataEnd = 1;
                m_nFlushBands = FlushBandCount(shape);
                return 1;
            }
        }
        if ((this->*shape.storeLine)() != 0)
            return -1;
        m_nRowBytes = RasterRowLength(m_pLineDataBuf[0][r0][nSlot]);
        ++m_nBandRow;
        if (m_nBandRow >= nBandHeight) {
            m_nBandRow = 0;
            (this->*shape.processBand)();
            return 0;
        }
    }
}

int CBandEngineC1A::EndOfCopy(const FeederShape& shape)
{
    PrintTabJobValues& tab = g_printTab;
    if (tab.m_bRepeatFile) {
        m_nLineNo = 0;
        ++tab.m_nCopyCount;
        tab.m_strCopyCount.Format("%d /", tab.m_nCopyCount);
        if (tab.m_nCopyCount < tab.m_nCopies) {
            // The next copy's lines continue the band in progress.
            CRipFile& rip = RipFile();
            if (rip.Open() != 0) {
                AfxMessageBox("[RE] Can not open file !!!", MB_OK);
                return -1;
            }
            if (rip.DeviceHeader(TRUE) != 0) {
                AfxMessageBox("[RE] RIP file error ! - Device Header()", MB_OK);
                return -1;
            }
            m_bDataEnd = 0;
            return 1;
        }
    }
    m_bDataEnd = 1;
    m_nFlushBands = FlushBandCount(shape);
    // Data that ends on a band boundary leaves no unfinished band to flush.
    if (m_nBandRow == 0)
        m_nFlushBands = std::max(m_nFlushBands - 1, 0);
    if (m_nFlushBands == 0) {
        if (shape.bCloseAtDataEnd[PrintModeRow()])
            EnterCloseState();
        return 0;
    }
    return 1;
}

int CBandEngineC1A::FeedFlushBand(const FeederShape& shape)
{
    const int nRow = PrintModeRow();
    if (m_nFlushBands <= 0) {
        if (shape.bCloseAfterFlush[nRow])
            EnterCloseState();
        return 0;
    }
    --m_nFlushBands;
    // The rest of the band is blank; the rows already stored still go through their passes.
    const int nSlot = m_passTables.m_arrPos[m_nResIndex];
    const int nHeads = shape.bBlankFeedHeadsOnly[nRow] ? std::clamp(g_nHeadNumFeed, 0, kHeadCount) : kHeadCount;
    const std::size_t nBytes = std::min<std::size_t>(static_cast<std::size_t>(m_nRowBytes) + 4,
                                                     static_cast<std::size_t>(m_nLineLen) + 4);
    for (int h = 0; h < nHeads; ++h)
        for (int r = std::max(FirstBandRow() + m_nBandRow, 0); r < kNozzleRows; ++r)
            if (RasterRow* p = m_pLineDataBuf[h][r][nSlot])
                std::memset(p, 0, nBytes);
    m_nBandRow = 0;
    (this->*shape.processBand)();
    return 0;
}

int CBandEngineC1A::FlushBandCount(const FeederShape& shape) const
{
    return std::max(shape.flushBands(m_passTables.m_arrRemainNo[m_nResIndex], PrintModeRow()), 0);
}

void CBandEngineC1A::EnterCloseState()
{
    g_printOutput.m_nState = kJobStateClose;
    g_printOutput.m_nNextState = kJobStateClose;
}

int CBandEngineC1A::FirstBandRow() const
{
    switch (PrintModeRow()) {
    case 1: return m_passTables.m_arrNozzleNo[m_nResIndex];
    case 2: return m_passTables.m_arrStartNzNo[m_nResIndex];
    default: return 0;
    }
}

bool CBandEngineC1A::BandRowBuffers(int nRow, RasterRow** ppRows) const
{
    if (nRow < 0 || nRow >= kNozzleRows)
        return false;
    const int nSlot = m_passTables.m_arrPos[m_nResIndex];
    for (int h = 0; h < kHeadCount; ++h)
        if (!(ppRows[h] = m_pLineDataBuf[h][nRow][nSlot]))
            return false;
    return true;
}

int CBandEngineC1A::StoreLineMode0()
{
    RasterRow* rows[kHeadCount];
    if (!BandRowBuffers(FirstBandRow() + m_nBandRow, rows))
        return -1;
    return RipFile().DeviceLineMode0(rows, kHeadCount) == -1 ? -1 : 0;
}

int CBandEngineC1A::StoreLineMode2()
{
    RasterRow* rows[kHeadCount];
    if (!BandRowBuffers(FirstBandRow() + m_nBandRow, rows))
        return -1;
    return RipFile().DeviceLineMode2(rows, kHeadCount) == -1 ? -1 : 0;
}

// Interleave 1 stores every line twice: shifted one pixel right for its even columns, then
// as read for its odd columns, both printed by the odd-pixel packers.
int CBandEngineC1A::StoreLinePairMode1()
{
    RasterRow* rows[kHeadCount];
    if (!BandRowBuffers(FirstBandRow() + m_nBandRow, rows))
        return -1;
    if (RipFile().DeviceLineMode1(rows, nullptr) == -1)
        return -1;
    ++m_nBandRow;
    if (!BandRowBuffers(FirstBandRow() + m_nBandRow, rows))
        return -1;
    RipFile().CopyFileLineC1A(rows, nullptr);
    return 0;
}
