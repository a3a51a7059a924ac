// Band engine B's end of a band: copies across and colour band, the arrangement per head, the
// OR of engine A's last arranged band, the head blocks of both layers and the direction flip.

#include "print/engine/band_engine_c1b.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/command_stream.h"
#include "print/engine/print_output.h"
#include "print/engine/rip_file.h"

#include "platform/parallel.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>

namespace {

// out[i] = (i < nB ? b[i] : 0) | (i < nA ? a[i] : 0) for i < n, a word at a time; out may be
// b itself.
void MergeBytes(BYTE* pOut, const BYTE* pB, std::size_t nB, const BYTE* pA, std::size_t nA, std::size_t n)
{
    nB = std::min(nB, n);
    nA = pA ? std::min(nA, n) : 0;
    const std::size_t nBoth = std::min(nA, nB);
    std::size_t i = 0;
    for (; i + 8 <= nBoth; i += 8) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, pA + i, 8);
        std::memcpy(&b, pB + i, 8);
        b |= a;
        std::memcpy(pOut + i, &b, 8);
    }
    for (; i < nBoth; ++i)
        pOut[i] = static_cast<BYTE>(pB[i] | pA[i]);
    if (nB > nBoth && pOut != pB)
        std::memcpy(pOut + nBoth, pB + nBoth, nB - nBoth);
    if (nA > nBoth)
        std::memcpy(pOut + nBoth, pA + nBoth, nA - nBoth);
    const std::size_t nSet = std::max(nA, nB);
    std::memset(pOut + nSet, 0, n - nSet);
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
    // The layout of the job start, which sized the buffers.
    ComposeBands(m_pNotArrBuf, HeadCount(), m_bandLayout);
    if (!StageBothLayers()) {
        ArrangeBands();
        WriteHeadBlocks();
    }
    m_bReverseDir = 1 - m_bReverseDir;
}

void CBandEngineC1B::ArrangeBands()
{
    const BandArranger& arranger = BandArrangerOf(m_nResIndex, m_pJob->nPassMode);
    const bool bVertMirror = Side().bVertMirror != 0;
    const bool bReverse = ArrangesReversed();
    concurrency::parallel_for(0, HeadCount(), [&](int h) {
        ArrangeHeadBand(arranger, bVertMirror, bReverse, m_pNotArrBuf[h], m_pArrOutBuf[h]);
    });
}

bool CBandEngineC1B::ArrangesReversed() const
{
    return m_bOneWay != 1 && m_bReverseDir != 0;
}

// The head blocks straight from the packed bands: where engine A's band is due to be arranged
// as this one is, one arrangement of both bands gives the OR of the two arranged records
// (pixels only move, and slots without a nozzle stay 0 in both); where engine A has no band,
// this one's alone. Else false, and nothing is done.
bool CBandEngineC1B::StageBothLayers()
{
    if (!m_pJob->TwoLayers() || !ArrangesBandsOfBoth())
        return false;
    CBandEngineC1A& a = g_bandEngineC1A;
    const CBandEngineC1A::DueArrangement& due = a.ArrangementDue();
    const BandArranger& arranger = BandArrangerOf(m_nResIndex, m_pJob->nPassMode);
    const bool bVertMirror = Side().bVertMirror != 0;
    const bool bReverse = ArrangesReversed();
    const bool bBoth = due.pArranger == &arranger && due.bVertMirror == bVertMirror && due.bReverse == bReverse;
    const unsigned long long nRoomB = m_nBandBufBytes > 4 ? m_nBandBufBytes - 4 : 0;
    const unsigned long long nRoomA = a.BandBufferSize() > 4 ? a.BandBufferSize() - 4 : 0;
    DWORD nBytes[kHeadCount] = {};
    for (int h = 0; h < HeadCount(); ++h) {
        if (!m_pNotArrBuf[h] || !m_pArrOutBuf[h])
            return false;
        nBytes[h] = ArrangedBandBytes(arranger, m_pNotArrBuf[h]);
        if (nBytes[h] > nRoomB)
            return false;
        if (bBoth) {
            if (!a.m_pNotArrBuf[h] || CommandRecordLength(a.m_pNotArrBuf[h]) != CommandRecordLength(m_pNotArrBuf[h])
                || nBytes[h] > nRoomA)
                return false;
        } else if (due.pArranger || (a.m_pArrOutBuf[h] && CommandRecordLength(a.m_pArrOutBuf[h]) != 0)) {
            return false;
        }
    }
    BYTE* pBlock[kHeadCount] = {};
    for (int h = 0; h < HeadCount(); ++h)
        pBlock[h] = ReserveHeadBlock(g_printOutput, m_colorString[h], nBytes[h]);
    concurrency::parallel_for(0, HeadCount(), [&](int h) {
        if (!pBlock[h])
            return;
        if (bBoth)
            ArrangeHeadBandsOfBothTo(arranger, bVertMirror, bReverse, m_pNotArrBuf[h], a.m_pNotArrBuf[h], pBlock[h]);
        else
            ArrangeHeadBandTo(arranger, bVertMirror, bReverse, m_pNotArrBuf[h], pBlock[h]);
    });
    for (int h = 0; h < HeadCount(); ++h)
        SetCommandRecordLength(m_pArrOutBuf[h], nBytes[h]);
    return true;
}

// Each head's merged record is the OR of both layers over the longer of the two. Neither
// buffer is read or written past its end, and what lies past a record's own length is an
// earlier band's: it reads as zero.
CBandEngineC1B::HeadMerge CBandEngineC1B::MergeOf(int nHead) const
{
    const CBandEngineC1A& a = g_bandEngineC1A;
    const std::size_t nRoomB = m_nBandBufBytes > 4 ? static_cast<std::size_t>(m_nBandBufBytes - 4) : 0;
    const std::size_t nRoomA = a.BandBufferSize() > 4 ? static_cast<std::size_t>(a.BandBufferSize() - 4) : 0;
    HeadMerge m;
    const BYTE* pB = m_pArrOutBuf[nHead];
    const BYTE* pA = a.m_pArrOutBuf[nHead];
    if (!pB)
        return m;
    m.pB = pB + 4;
    m.nB = std::min<std::size_t>(CommandRecordLength(pB), nRoomB);
    m.pA = pA ? pA + 4 : nullptr;
    m.nA = pA ? std::min<std::size_t>(CommandRecordLength(pA), nRoomA) : 0;
    m.n = std::min(std::max(m.nA, m.nB), nRoomB);
    return m;
}

void CBandEngineC1B::MergeC1A()
{
    g_bandEngineC1A.CompleteArrangement();
    concurrency::parallel_for(0, HeadCount(), [&](int h) {
        const HeadMerge m = MergeOf(h);
        if (!m.pB)
            return;
        MergeBytes(m_pArrOutBuf[h] + 4, m.pB, m.nB, m.pA, m.nA, m.n);
        SetCommandRecordLength(m_pArrOutBuf[h], static_cast<DWORD>(m.n));
    });
}

void CBandEngineC1B::WriteHeadBlocks()
{
    // Only the two-layer modes run this side; there it writes the head blocks of both. The
    // merge goes straight into each head's block, so that no band is copied on this thread.
    if (!m_pJob->TwoLayers())
        return;
    g_bandEngineC1A.CompleteArrangement();
    HeadMerge merges[kHeadCount];
    BYTE* pBlock[kHeadCount] = {};
    for (int h = 0; h < HeadCount(); ++h) {
        merges[h] = MergeOf(h);
        pBlock[h] = ReserveHeadBlock(g_printOutput, m_colorString[h], static_cast<DWORD>(merges[h].n));
    }
    concurrency::parallel_for(0, HeadCount(), [&](int h) {
        const HeadMerge& m = merges[h];
        if (pBlock[h] && m.pB)
            MergeBytes(pBlock[h], m.pB, m.nB, m.pA, m.nA, m.n);
    });
}

void CBandEngineC1B::SetBandStart(int nBandLines)
{
    SetBandStarts(m_pNotArrBuf, m_pPackOut, nBandLines, m_nResIndex, m_pJob->nPassMode);
}

// Each head's mask and then its packer, in one task: both touch that head's rows only.
void CBandEngineC1B::RunHeadTasks(void (*task)(CBandEngineC1B&, int), void (CBandEngineC1B::*mask)(int))
{
    concurrency::parallel_for(0, kHeadCount, [this, task, mask](int h) {
        if (mask && h < HeadCount())
            (this->*mask)(h);
        task(*this, h);
    });
}

void CBandEngineC1B::PackHead(HeadPackerMember packer, int nHead)
{
    (g_nozzleDataPacker.*packer)(reinterpret_cast<DWORD*>(m_pPackOut[nHead]), nHead, m_nRowBytes, m_pLineDataBuf);
}
