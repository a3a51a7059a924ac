// The builder of every alignment pattern: the job values, the passes and the labels come from
// the family's tables; only the blocks are drawn by the family.

#include "print/patterns/alignment_pattern.h"

namespace {

// Texts go into this one head's raster, the labels of the other heads included.
constexpr int kLabelHead = 4;
constexpr BYTE kBandLevel = 3;

const AlignmentPattern& PatternOf(BYTE kind)
{
    // The order has to follow AlignmentKind, which indexes it unchecked: kHorizontalNormal is 2
    // and finds kHorizontalPatterns[0].
    static const AlignmentPattern* const kPatterns[]
        = {&kBidirPatterns[0], &kBidirPatterns[1], &kHorizontalPatterns[0], &kHorizontalPatterns[1]};
    return *kPatterns[kind];
}

} // namespace

bool CCalibPatternJob::BuildAlignmentPattern(AlignmentKind kind, int nDpi, int nColor)
{
    const AlignmentPattern& p = PatternOf(kind);
    // Only the int -1 means every head; a BYTE of 255 from a one-colour builder arrives as 255 and
    // is refused.
    const bool bOneColor = nColor != -1;
    if (bOneColor && (nColor < 0 || nColor >= kHeadCount))
        return Refuse(p.pszNoColor);
    // In the order of JobValues, where the mode code comes before register D.
    if (!BeginPatternJob({p.nLines * kHeadLineBytes, p.nAllocFactor, p.nRegR, p.nModeCode[nDpi ? 1 : 0], p.nRegD}))
        return false;
    for (const AlignmentPass& pass : p.passes) {
        // DrawBidirMarks clears the rasters first, so labels and bands have to come after it in
        // each pass.
        if (p.family == AlignmentFamily::Bidir)
            DrawBidirMarks(DropSize(), pass.reverse, kind, pass.phase, nColor);
        else
            DrawHorizontalBlocks(DropSize(), pass.phase, kind, nColor);
        if (pass.bLabels)
            DrawAlignmentLabels(kind, nDpi, bOneColor);
        if (p.bStartBand)
            FillLevelLinesAtStart(kBandLevel);
        FillLevelLines(p.nEndBandLine * kHeadLineBytes, kBandLevel);
        // Two directions in the list write the same converted rasters twice without drawing them
        // again.
        if (p.bPassTwice)
            ConvertAndWriteHeads(true, p.map, {pass.reverse, pass.reverse});
        else
            ConvertAndWriteHeads(true, p.map, {pass.reverse});
    }
    return FinishPatternJob(true);
}

void CCalibPatternJob::DrawAlignmentLabels(AlignmentKind kind, int nDpi, bool bOneColor)
{
    const AlignmentLabels& labels = PatternOf(kind).labels;
    // A one-colour pattern has no head labels and takes the second column of each pair; the
    // bidirectional scale moves from 241 to 620.
    if (!bOneColor)
        DrawAlignmentHeadLabels(kind);
    DrawAlignmentScale(kind, labels.nScaleColumn[bOneColor ? 1 : 0]);
    DrawAlignmentTitle(kind, nDpi, labels.nTitleColumn[bOneColor ? 1 : 0]);
}

void CCalibPatternJob::DrawAlignmentScale(AlignmentKind kind, WORD column)
{
    DrawScale(PatternOf(kind).labels, Raster(kLabelHead), column);
}

void CCalibPatternJob::DrawAlignmentTitle(AlignmentKind kind, int nDpi, WORD column)
{
    DrawTitle(PatternOf(kind).labels, nDpi, Raster(kLabelHead), column);
}

void CCalibPatternJob::DrawAlignmentHeadLabels(AlignmentKind kind)
{
    DrawHeadLabels(PatternOf(kind).labels, Raster(kLabelHead), m_nKindOfInk);
}
