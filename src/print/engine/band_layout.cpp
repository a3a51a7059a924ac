/*
 * Repeats one head's first packed copy across the print width, adjusts the band's byte count and
 * paints the colour band at both ends, all in place. BandBufferBytes sizes the buffers from the
 * same layout, so a change to where ComposeHeadBand writes needs a matching change in CopiesEnd or
 * in the size. The first copy must be packed and the byte count set before composing.
 */
#include "print/engine/band_layout.h"

#include "print/engine/print_output.h"
#include "print/pack/head_line.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kLine = kHeadLineBytes;

// The end of the lines the copies across write, from the band start.
long long CopiesEnd(const BandLayout& l)
{
    const long long nStride = static_cast<long long>(l.nCopyLines) + l.nGapLines;
    long long nEnd = l.nFirstCopy + static_cast<long long>(l.nCopyLines);
    if (l.nCopies <= 1)
        return nEnd;
    if (!l.bFixedWidth)
        return l.nFirstCopy + nStride * (l.nCopies - 1) + l.nCopyLines;
    if (l.nCopies >= 3)
        nEnd = std::max(nEnd, l.nFirstCopy + nStride * (l.nCopies - 2) + l.nCopyLines);
    return std::max(nEnd, l.nFirstCopy + nStride * (l.nCopies - 1) + LastCopyLines(l));
}

} // namespace

// The copies before the last come off the width at full size. With copies of 300 lines and a width
// of 1000, four copies leave 100 for the last, three leave 400, cut to 300, and five leave -200,
// raised to 0.
int LastCopyLines(const BandLayout& l)
{
    const long long nRest = l.nWidthLines - static_cast<long long>(l.nCopies - 1) * l.nCopyLines;
    return static_cast<int>(std::clamp<long long>(nRest, 0, l.nCopyLines));
}

void ComposeHeadBand(BYTE* pNotArrBuf, const BandLayout& l)
{
    BYTE* pBand = pNotArrBuf + 4 + static_cast<std::size_t>(l.nSpan) * kLine;
    const BYTE* pFirst = pBand + static_cast<std::size_t>(l.nFirstCopy) * kLine;
    const std::size_t nStride = static_cast<std::size_t>(l.nCopyLines + l.nGapLines) * kLine;
    const std::size_t nCopy = static_cast<std::size_t>(l.nCopyLines) * kLine;

    // Each copy is taken from the first, so the order is free; memcpy needs a gap of zero or more
    // to keep source and target apart.
    if (l.nCopies > 1) {
        if (!l.bFixedWidth) {
            for (int c = l.nCopies - 1; c >= 1; --c)
                std::memcpy(pBand + static_cast<std::size_t>(l.nFirstCopy) * kLine + nStride * c, pFirst, nCopy);
        } else {
            for (int c = 1; c <= l.nCopies - 2; ++c)
                std::memcpy(pBand + static_cast<std::size_t>(l.nFirstCopy) * kLine + nStride * c, pFirst, nCopy);
            std::memcpy(pBand + static_cast<std::size_t>(l.nFirstCopy) * kLine + nStride * (l.nCopies - 1), pFirst,
                        static_cast<std::size_t>(LastCopyLines(l)) * kLine);
        }
    }
    if (l.bFixedWidth)
        SetCommandRecordLength(pNotArrBuf, static_cast<DWORD>(static_cast<std::size_t>(l.nWidthLines) * kLine));

    if (!l.bColourBand)
        return;
    // Every pixel of every nozzle at level 3 over the colour band at both ends of the band.
    const std::size_t nColour = static_cast<std::size_t>(l.nColourLines) * kLine;
    std::size_t n = CommandRecordLength(pNotArrBuf);
    if (l.bFixedWidth) {
        // The fixed width counts no margins, so both are added here. With width 1000, first copy
        // at 60 and colour band 40, the band becomes 1120 lines: 1060 to 1119 are cleared, then
        // 1080 to 1119 filled, so the clearing must come first.
        const std::size_t nArea = static_cast<std::size_t>(l.nFirstCopy) * kLine;
        n += 2 * nArea;
        SetCommandRecordLength(pNotArrBuf, static_cast<DWORD>(n));
        std::memset(pBand + n - nArea, 0, nArea);
    }
    // The min keeps both fills inside a band shorter than the colour band.
    std::memset(pBand, 0xFF, std::min(nColour, n));
    std::memset(pBand + n - std::min(nColour, n), 0xFF, std::min(nColour, n));
}

unsigned long long BandBufferBytes(const BandBufferInputs& in)
{
    const BandLayout& l = in.layout;
    const unsigned long long nLine = kLine;

    // Without fixed width, 901 of the row length counts once and the remainder once per copy:
    // length 2901 with 3 copies gives 6901.
    unsigned long long nBase;
    if (l.nCopies <= 1)
        nBase = (static_cast<unsigned long long>(in.nBaseLineLen) + 2) * kNozzleRows;
    else if (l.bFixedWidth)
        nBase = (static_cast<unsigned long long>(l.nWidthLines) + 1201 + in.nCopyGapDots) * nLine;
    else
        nBase = ((static_cast<unsigned long long>(in.nBaseLineLen) - 901) * l.nCopies + 901) * kNozzleRows
                + static_cast<unsigned long long>(in.nCopyGapDots) * nLine;
    const unsigned long long nSized = nBase + 4 + 1328ULL * in.nBandColourDots + 2103552ULL;

    // Lines written or cleared after the band start: the packed rows, the copies, and the
    // band with the arranger's flush lines after it.
    const unsigned long long nBand
        = l.bFixedWidth ? static_cast<unsigned long long>(l.nWidthLines) + 2ULL * l.nFirstCopy : in.nBandLines;
    const unsigned long long nPacked = static_cast<unsigned long long>(in.nRowRoom) * in.nLinesPerRowByte;
    // The furthest writer decides; the headroom before the band start is added afterwards.
    const unsigned long long nReach
        = std::max({nPacked, static_cast<unsigned long long>(CopiesEnd(l)), nBand + 2ULL * l.nSpan});
    const unsigned long long nPackedBuffer = 4 + (l.nSpan + nReach) * nLine;
    const unsigned long long nArranged = 4 + (nBand + l.nSpan) * nLine;
    return std::max({nSized, nPackedBuffer, nArranged});
}
