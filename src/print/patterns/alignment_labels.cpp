/*
 * Composes the scale, the titles and the head labels of an alignment pattern and draws them in
 * full or half-length cells, as the pattern's table entry says. Scale and title each become one
 * string for a shared drawer, while a head label goes glyph by glyph because its two cells stand
 * on separate lines.
 */
#include "print/patterns/alignment_labels.h"

#include "print/patterns/pattern_font.h"

#include <cstdio>
#include <string>

namespace {

std::string ScaleText()
{
    std::string text;
    // Six characters a value put v at character 6 x (v + 20): 0 starts at 120.
    for (int v = -20; v <= 20; ++v) {
        char field[16];
        std::snprintf(field, sizeof field, "%4d  ", v);
        text += field;
    }
    return text;
}

void DrawLabelText(const AlignmentLabels& labels, const std::string& text, const CPatternRaster& raster, WORD column)
{
    // Columns count from byte 12, so the one-colour title column 596 lands on byte 608.
    const DWORD nColumn = 12u + column;
    labels.bHalf ? DrawTextHalf(text.c_str(), raster, labels.nLine, nColumn)
                 : DrawText(text.c_str(), raster, labels.nLine, nColumn);
}

} // namespace

void DrawScale(const AlignmentLabels& labels, const CPatternRaster& raster, WORD column)
{
    DrawLabelText(labels, labels.pszScaleLead + ScaleText(), raster, column);
}

void DrawTitle(const AlignmentLabels& labels, int nDpi, const CPatternRaster& raster, WORD column)
{
    const int d = nDpi ? 1 : 0;
    const std::string text = std::string(static_cast<std::size_t>(labels.nTitleBlanks[d]), ' ') + labels.pszTitle[d];
    DrawLabelText(labels, text, raster, column);
}

void DrawHeadLabels(const AlignmentLabels& labels, const CPatternRaster& raster, int nKindOfInk)
{
    const auto draw = labels.bHalf ? &DrawGlyphHalf : &DrawGlyph;
    for (int h = 0; h < kHeadCount; ++h) {
        const HeadLabel label = HeadLabelOf(h, nKindOfInk);
        const DWORD nColumn = 12 + labels.nHeadLabelPitch * h;
        draw(label.chFirst, raster, labels.nHeadLabelLines[0], nColumn);
        draw(label.chSecond, raster, labels.nHeadLabelLines[1], nColumn);
    }
}
