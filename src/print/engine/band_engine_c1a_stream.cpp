// Band engine A's end of a band pass (copies across, colour band, arrangement per head, head
// blocks, direction flip) and its commands of the print-data stream.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/command_stream.h"
#include "print/engine/print_globals.h"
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

bool CBandEngineC1A::WritesHeadBlocks()
{
    // The two-layer modes leave the head blocks to band engine B, which merges this band in.
    return g_nPrintMode == 0 || g_nPrintMode == 50;
}

void CBandEngineC1A::WriteHeadBlocks()
{
    if (!WritesHeadBlocks())
        return;
    // Each head's band is arranged straight into its block: the staged bytes are those the
    // arranged record would carry, without a copy of the whole band on this thread.
    const BandArranger& arranger = BandArrangerOf(m_nResIndex, g_nPassMode);
    BYTE* pBlock[kHeadCount] = {};
    for (int h = 0; h < HeadCount(); ++h)
        pBlock[h] = ReserveHeadBlock(g_printOutput, m_szHeadLetters[h], ArrangedBandBytes(arranger, m_pNotArrBuf[h]));
    const bool bVertMirror = RipFile().m_bVertMirror != 0;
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
    // Where this engine writes the head blocks, the arrangement goes into them; else into
    // m_pArrOutBuf, where band engine B merges it.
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
    ComposeAndArrangeBands(m_pNotArrBuf, HeadCount(), m_bandLayout, [this](int h) {
        if (m_bUniDir == 1)
            C1AArrangeHeadTask1(*this, h);
        else
            C1AArrangeHeadTask2(*this, h);
    });
}

bool CBandEngineC1A::ArrangesReversed() const
{
    return m_bUniDir != 1 && m_bReversePass != 0;
}

void CBandEngineC1A::ArrangeHead(int nHead, bool bReverse)
{
    ArrangeHeadBand(BandArrangerOf(m_nResIndex, g_nPassMode), RipFile().m_bVertMirror != 0, bReverse,
                    m_pNotArrBuf[nHead], m_pArrOutBuf[nHead]);
}

void C1AArrangeHeadTask1(CBandEngineC1A& engine, int nHead)
{
    engine.ArrangeHead(nHead, false);
}

void C1AArrangeHeadTask2(CBandEngineC1A& engine, int nHead)
{
    engine.ArrangeHead(nHead, engine.m_bReversePass != 0);
}
