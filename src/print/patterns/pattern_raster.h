#pragma once
// The head lines and rasters that the pattern builders draw into. Every write is bounded by
// the raster it goes into: a mark or a label that a layout would put past the end of a
// 664-byte line or past the raster's last line is clipped there.

#include "print/pack/head_line.h"

// Level d over the four pixels of a byte; only the low two bits of d are a drop level.
constexpr BYTE SpreadLevel(BYTE d)
{
    d &= 3;
    return static_cast<BYTE>(d | d << 2 | d << 4 | d << 6);
}

// Pixel p (0 to 2,655) of a 664-byte line; pixels outside the line are not touched.
void SetLinePixel(BYTE* pLine, int nPixel, BYTE level);
int LinePixel(const BYTE* pLine, int nPixel);
// Pixels nFirst to nLast of a line at one level, the whole bytes between them at once.
void FillLinePixels(BYTE* pLine, int nFirst, int nLast, BYTE level);
// Nozzle n (0 to 2,557) is pixel n + 49.
inline void SetLineNozzle(BYTE* pLine, int nNozzle, BYTE level)
{
    if (nNozzle >= 0 && nNozzle < kNozzleRows)
        SetLinePixel(pLine, nNozzle + kFirstNozzlePixel, level);
}

// One head's raster: whole 664-byte lines.
class CPatternRaster {
public:
    CPatternRaster(BYTE* pData, DWORD nLines) : m_pData(pData), m_nLines(pData ? nLines : 0) {}

    DWORD Lines() const { return m_nLines; }
    // nullptr for a line past the end.
    BYTE* Line(DWORD nLine) const
    {
        return nLine < m_nLines ? m_pData + static_cast<std::size_t>(nLine) * kHeadLineBytes : nullptr;
    }

    // n bytes into line nLine from byte nColumn, cut at the line's end.
    void CopyBytes(DWORD nLine, DWORD nColumn, const BYTE* pSrc, DWORD n) const;
    void OrBytes(DWORD nLine, DWORD nColumn, const BYTE* pSrc, DWORD n) const;
    // A whole 664-byte line into each of nCount lines from nFirst.
    void CopyLine(DWORD nFirst, const BYTE* pLine, DWORD nCount = 1) const;
    // Every byte of nCount lines from nFirst.
    void FillLines(DWORD nFirst, DWORD nCount, BYTE value) const;
    void SetNozzle(DWORD nLine, int nNozzle, BYTE level) const;
    void SetPixel(DWORD nLine, int nPixel, BYTE level) const;
    // A dotted mark along the scan: nozzle nNozzle on nCount lines nStep apart from nFirst,
    // and on the first and the last of them the nTicks nozzles from nFirstTick as well.
    void DrawDottedMark(DWORD nFirst, DWORD nStep, DWORD nCount, int nNozzle, int nFirstTick, int nTicks,
                        BYTE level) const;

private:
    BYTE* m_pData;
    DWORD m_nLines;
};
