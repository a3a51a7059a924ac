#include "print/patterns/alignment_labels.h"

#include "print/patterns/pattern_font.h"

#include <cstdio>

std::string AlignmentScaleText()
{
    std::string text;
    for (int v = -20; v <= 20; ++v) {
        char field[16];
        std::snprintf(field, sizeof field, "%4d  ", v);
        text += field;
    }
    return text;
}

std::string LeadingBlanks(int nBlanks, const char* pszTitle)
{
    return std::string(static_cast<std::size_t>(nBlanks), ' ') + pszTitle;
}

void DrawAlignmentText(const std::string& text, const CPatternRaster& raster, DWORD nLine, WORD column, bool bHalf)
{
    const DWORD nColumn = 12u + column;
    bHalf ? DrawTextHalf(text.c_str(), raster, nLine, nColumn) : DrawText(text.c_str(), raster, nLine, nColumn);
}

void DrawAlignmentHeadLabels(const CPatternRaster& raster, const DWORD (&nLines)[2], DWORD nPitch, bool bHalf,
                             int nKindOfInk)
{
    const auto draw = bHalf ? &DrawGlyphHalf : &DrawGlyph;
    for (int h = 0; h < kHeadCount; ++h) {
        const HeadLabel label = HeadLabelOf(h, nKindOfInk);
        draw(label.chFirst, raster, nLines[0], 12 + nPitch * h);
        draw(label.chSecond, raster, nLines[1], 12 + nPitch * h);
    }
}
