// Band engine A's end of a band pass (copies across, colour band, arrangement per head, head
// blocks, direction flip), the arrangement engine B asks for in the two-layer modes, and its
// commands of the print-data stream.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/command_stream.h"
#include "print/engine/print_output.h"
#include "print/engine/rip_file.h"

#include "platform/parallel.h"

#include <cstdarg>

void CBandEngineC1A::WriteCommand(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendCommandV(g_printOutput, pszFormat, args);
    va_end(args);
}

bool CBandEngineC1A::WritesHeadBlocks() const
{
    // The two-layer modes leave the head blocks to band engine B, which merges this band in.
    return m_pJob->nPrintMode == 0 || m_pJob->nPrintMode == 50;
}

void CBandEngineC1A::WriteHeadBlocks()
{
    if (!WritesHeadBlocks())
        return;
    // Each head's band is arranged straight into its block: the staged bytes are those the
    // arranged record would carry, without a copy of the whole band on this thread.
    const BandArranger& arranger = BandArrangerOf(m_nResIndex, m_pJob->nPassMode);
    BYTE* pBlock[kHeadCount] = {};
    for (int h = 0; h < HeadCount(); ++h)
        pBlock[h] = ReserveHeadBlock(g_printOutput, m_szHeadLetters[h], ArrangedBandBytes(arranger, m_pNotArrBuf[h]));
    const bool bVertMirror = Side().bVertMirror != 0;
    const bool bReverse = ArrangesReversed();
    concurrency::parallel_for(0, HeadCount(), [&](int h) {
        if (pBlock[h])
            ArrangeHeadBandTo(arranger, bVertMirror, bReverse, m_pNotArrBuf[h], pBlock[h]);
    });
}

int CBandEngineC1A::WriteJobEnd()
{
    AppendJobEnd(g_printOutput);
    return 0;
}

void CBandEngineC1A::FlushBand()
{
    // Where this engine writes the head blocks, the arrangement goes into them; else band
    // engine B stages it (ComposeBand).
    if (WritesHeadBlocks())
        ComposeBands(m_pNotArrBuf, HeadCount(), m_bandLayout);
    else
        ComposeBand();
    WriteHeadBlocks();
    m_bReversePass = 1 - m_bReversePass;
}

void CBandEngineC1A::ComposeBand()
{
    // The layout of the job start, which sized the buffers.
    ComposeBands(m_pNotArrBuf, HeadCount(), m_bandLayout);
    const BandArranger& arranger = BandArrangerOf(m_nResIndex, m_pJob->nPassMode);
    m_arrangementDue = {&arranger, Side().bVertMirror != 0, ArrangesReversed()};
    for (int h = 0; h < HeadCount(); ++h)
        SetCommandRecordLength(m_pArrOutBuf[h], ArrangedBandBytes(arranger, m_pNotArrBuf[h]));
}

void CBandEngineC1A::CompleteArrangement()
{
    const DueArrangement due = m_arrangementDue;
    if (!due.pArranger)
        return;
    m_arrangementDue = {};
    concurrency::parallel_for(0, HeadCount(), [&](int h) {
        ArrangeHeadBand(*due.pArranger, due.bVertMirror, due.bReverse, m_pNotArrBuf[h], m_pArrOutBuf[h]);
    });
}

bool CBandEngineC1A::ArrangesReversed() const
{
    return m_bUniDir != 1 && m_bReversePass != 0;
}
