// Band engine B's end of a band: copies across and colour band, the arrangement per head, the
// OR of engine A's last arranged band, the head blocks of both layers and the direction flip.

#include "print/engine/band_engine_c1b.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/command_stream.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/rip_file.h"

#include "platform/parallel.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>

namespace {

int HeadCount()
{
    return CBandEngineC1A::HeadCount();
}

// dst[0, n) |= src[0, n), a word at a time.
void OrBytes(BYTE* pDst, const BYTE* pSrc, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, pDst + i, 8);
        std::memcpy(&b, pSrc + i, 8);
        a |= b;
        std::memcpy(pDst + i, &a, 8);
    }
    for (; i < n; ++i)
        pDst[i] |= pSrc[i];
}

} // namespace

void CBandEngineC1B::WriteCommand(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendCommandV(g_printOutput, pszFormat, args);
    va_end(args);
}

void CBandEngineC1B::FlushBand()
{
    ComposeBand();
    WriteHeadBlocks();
    m_bReverseDir = 1 - m_bReverseDir;
}

void CBandEngineC1B::ComposeBand()
{
    // The layout of the job start, which sized the buffers.
    ComposeAndArrangeBands(m_pNotArrBuf, HeadCount(), m_bandLayout, [this](int h) {
        if (m_bOneWay == 1)
            C1BArrangeHeadTask1(*this, h);
        else
            C1BArrangeHeadTask2(*this, h);
    });
}

void CBandEngineC1B::ArrangeHead(int nHead, bool bReverse)
{
    ArrangeHeadBand(BandArrangerOf(m_nResIndex, g_nPassMode), RipFile().m_bVertMirror != 0, bReverse,
                    m_pNotArrBuf[nHead], m_pArrOutBuf[nHead]);
}

void C1BArrangeHeadTask1(CBandEngineC1B& engine, int nHead)
{
    engine.ArrangeHead(nHead, false);
}

void C1BArrangeHeadTask2(CBandEngineC1B& engine, int nHead)
{
    engine.ArrangeHead(nHead, engine.m_bReverseDir != 0);
}

// Each head's record becomes the OR of both layers over the longer of the two. Neither buffer
// is read or written past its end, and what lies past a record's own length is an earlier
// band's: it reads as zero.
void CBandEngineC1B::MergeC1A()
{
    const CBandEngineC1A& a = g_bandEngineC1A;
    const std::size_t nRoomB = m_nBandBufBytes > 4 ? static_cast<std::size_t>(m_nBandBufBytes - 4) : 0;
    const std::size_t nRoomA = a.BandBufferSize() > 4 ? static_cast<std::size_t>(a.BandBufferSize() - 4) : 0;
    concurrency::parallel_for(0, HeadCount(), [&](int h) {
        BYTE* pB = m_pArrOutBuf[h];
        const BYTE* pA = a.m_pArrOutBuf[h];
        if (!pB)
            return;
        const std::size_t nB = std::min<std::size_t>(CommandRecordLength(pB), nRoomB);
        const std::size_t nA = pA ? std::min<std::size_t>(CommandRecordLength(pA), nRoomA) : 0;
        const std::size_t n = std::min(std::max(nA, nB), nRoomB);
        if (nB < n)
            std::memset(pB + 4 + nB, 0, n - nB);
        if (pA)
            OrBytes(pB + 4, pA + 4, std::min(nA, n));
        SetCommandRecordLength(pB, static_cast<DWORD>(n));
    });
}

void CBandEngineC1B::WriteHeadBlocks()
{
    // Only the two-layer modes run this side; there it writes the head blocks of both.
    if (g_nPrintMode != 100 && g_nPrintMode != 200)
        return;
    MergeC1A();
    for (int h = 0; h < HeadCount(); ++h)
        AppendHeadBlock(g_printOutput, m_colorString[h], m_pArrOutBuf[h]);
}

void CBandEngineC1B::SetBandStart(int nBandLines)
{
    SetBandStarts(m_pNotArrBuf, m_pPackOut, nBandLines, m_nResIndex, g_nPassMode);
}

void CBandEngineC1B::RunHeadTasks(void (*task)(CBandEngineC1B&, int))
{
    concurrency::parallel_for(0, kHeadCount, [this, task](int h) { task(*this, h); });
}

void CBandEngineC1B::PackHead(HeadPackerMember packer, int nHead)
{
    (g_nozzleDataPacker.*packer)(reinterpret_cast<DWORD*>(m_pPackOut[nHead]), nHead, m_nRowBytes, m_pLineDataBuf);
}
