/*
 * Draws dot levels into head lines that pack four pixels to a byte, two bits each, the lowest
 * pixel in the lowest bits. The free functions work on one line; the raster's methods first check
 * the line number, through Line() or against m_nLines, and then copy, merge or fill bytes or hand
 * a single dot to the pixel setters. A raster without data has no lines, so its methods draw
 * nothing.
 */
#include "print/patterns/pattern_raster.h"

#include <algorithm>
#include <cstring>

void SetLinePixel(BYTE* pLine, int nPixel, BYTE level)
{
    if (nPixel < 0 || nPixel >= kHeadLinePixels)
        return;
    BYTE& b = pLine[nPixel / 4];
    const int shift = 2 * (nPixel % 4);
    // Pixel 49 at level 2 is byte 12, shift 2: bits 2 and 3 are cleared, 8 is or-ed in, and the
    // byte's other three pixels stay.
    b = static_cast<BYTE>((b & ~(3 << shift)) | ((level & 3) << shift));
}

int LinePixel(const BYTE* pLine, int nPixel)
{
    if (nPixel < 0 || nPixel >= kHeadLinePixels)
        return 0;
    return (pLine[nPixel / 4] >> (2 * (nPixel % 4))) & 3;
}

void FillLinePixels(BYTE* pLine, int nFirst, int nLast, BYTE level)
{
    nFirst = std::max(nFirst, 0);
    nLast = std::min(nLast, kHeadLinePixels - 1);
    int p = nFirst;
    for (; p <= nLast && p % 4 != 0; ++p)
        SetLinePixel(pLine, p, level);
    // For pixels 5 to 14 this is 12: 5 to 7 are set singly, byte 2 is filled whole, and 12 to 14
    // are set singly. For 5 to 6 it is 4, already behind p, so the fill is skipped.
    const int nWholeEnd = (nLast + 1) / 4 * 4;
    if (p < nWholeEnd) {
        std::memset(pLine + p / 4, SpreadLevel(level), static_cast<std::size_t>(nWholeEnd - p) / 4);
        p = nWholeEnd;
    }
    for (; p <= nLast; ++p)
        SetLinePixel(pLine, p, level);
}

void CPatternRaster::CopyBytes(DWORD nLine, DWORD nColumn, const BYTE* pSrc, DWORD n) const
{
    BYTE* p = Line(nLine);
    if (!p || nColumn >= kHeadLineBytes)
        return;
    // The column check above keeps this unsigned subtraction from wrapping.
    std::memcpy(p + nColumn, pSrc, std::min<DWORD>(n, kHeadLineBytes - nColumn));
}

void CPatternRaster::OrBytes(DWORD nLine, DWORD nColumn, const BYTE* pSrc, DWORD n) const
{
    BYTE* p = Line(nLine);
    if (!p || nColumn >= kHeadLineBytes)
        return;
    const DWORD nCut = std::min<DWORD>(n, kHeadLineBytes - nColumn);
    // Dots already in the line stay, where CopyBytes replaces them; levels 1 and 2 on one pixel
    // merge to 3.
    for (DWORD i = 0; i < nCut; ++i)
        p[nColumn + i] |= pSrc[i];
}

void CPatternRaster::CopyLine(DWORD nFirst, const BYTE* pLine, DWORD nCount) const
{
    // Comparing the distance from nFirst, not a computed end line, stays right even where nFirst +
    // nCount would overflow.
    for (DWORD k = nFirst; k < m_nLines && k - nFirst < nCount; ++k)
        std::memcpy(Line(k), pLine, kHeadLineBytes);
}

void CPatternRaster::FillLines(DWORD nFirst, DWORD nCount, BYTE value) const
{
    if (nFirst >= m_nLines)
        return;
    const DWORD n = std::min(nCount, m_nLines - nFirst);
    std::memset(Line(nFirst), value, static_cast<std::size_t>(n) * kHeadLineBytes);
}

void CPatternRaster::SetNozzle(DWORD nLine, int nNozzle, BYTE level) const
{
    if (BYTE* p = Line(nLine))
        SetLineNozzle(p, nNozzle, level);
}

void CPatternRaster::SetPixel(DWORD nLine, int nPixel, BYTE level) const
{
    if (BYTE* p = Line(nLine))
        SetLinePixel(p, nPixel, level);
}

void CPatternRaster::DrawDottedMark(DWORD nFirst, DWORD nStep, DWORD nCount, int nNozzle, int nFirstTick, int nTicks,
                                    BYTE level) const
{
    for (DWORD k = 0; k < nCount; ++k) {
        const DWORD nLine = nFirst + nStep * k;
        SetNozzle(nLine, nNozzle, level);
        // A mark of one line is first and last at once and gets its ticks once.
        if (k == 0 || k + 1 == nCount) {
            for (int t = 0; t < nTicks; ++t)
                SetNozzle(nLine, nFirstTick + t, level);
        }
    }
}
