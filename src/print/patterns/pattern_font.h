#pragma once
// The label font of the patterns: 43 glyphs of a 5 x 7 dot matrix, each dot 6 head lines by
// 12 pixels (3 bytes) at level 3, in a cell of 30 lines by 22 bytes. A text runs along the
// carriage scan: its characters take consecutive groups of lines at the same byte column.

#include "print/patterns/pattern_raster.h"

constexpr DWORD kGlyphLines = 30;
constexpr DWORD kGlyphHalfLines = 15;
constexpr DWORD kGlyphBytes = 22;

// Glyph line g (0 to 29) of a character: 22 bytes; any character without a glyph is blank.
void GlyphLine(char ch, DWORD g, BYTE (&line)[kGlyphBytes]);

// Each returns the line after the cells it drew; cells are clipped to the raster.
DWORD DrawGlyph(char ch, const CPatternRaster& raster, DWORD nLine, DWORD nColumn);
DWORD DrawGlyphHalf(char ch, const CPatternRaster& raster, DWORD nLine, DWORD nColumn);
DWORD DrawText(const char* pszText, const CPatternRaster& raster, DWORD nLine, DWORD nColumn);
DWORD DrawTextHalf(const char* pszText, const CPatternRaster& raster, DWORD nLine, DWORD nColumn);

// The two characters printed beside head h (0 to 7, Y R O M K B Gy C): head 5 is "V" with
// the Kind Of Ink 1. Blank for a head outside 0 to 7.
struct HeadLabel {
    char chFirst;
    char chSecond;
};
HeadLabel HeadLabelOf(int nHead, int nKindOfInk);
