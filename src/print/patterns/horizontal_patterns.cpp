// The horizontal alignment patterns: beside each tested head's band, vernier blocks in which
// its segments stand block i - 20 (or i - 10) lines off segments of head 4, the reference.

#include "print/patterns/calib_pattern_job.h"
#include "text/texts.h"

#include "print/patterns/alignment_labels.h"

#include <cstring>

namespace {

constexpr int kNormal = 0;
constexpr int kInterleave = 1;
constexpr int kReferenceHead = 4;
constexpr DWORD kBlockPitchReference = 180;
constexpr DWORD kBlockPitchTested = 181;
constexpr DWORD kTestedLine = 30; // block 0, segment 0
constexpr DWORD kBandBytes = 32;
constexpr int kOneColorBands = 18;
constexpr WORD kScaleColumn = 257;
constexpr WORD kTitleColumn = 281;
constexpr WORD kOneColorScaleColumn = 620;
// The one-colour title stands in the bytes between the bands (up to byte 587) and the scale
// (from byte 632): bytes 600 to 621.
constexpr WORD kOneColorTitleColumn = 588;

struct HorizontalKind {
    DWORD nLines;
    DWORD nRegR;
    WORD nModeCode[2]; // 600, 900 dpi
    PatternArrangeMap map;
    DWORD nReferenceLine; // block 0, segment 0
    DWORD nSegmentPitch;  // lines between the three segments of a block
    DWORD nEndBandLine;
    DWORD nHeadLabelLines[2];
    int nTitleBlanks[2]; // 600, 900 dpi
};

constexpr HorizontalKind kHorizontalKinds[2] = {
    {7770, 600, {822, 832}, PatternArrangeMap::Y600, 50, 35, 7620, {7410, 7470}, {90, 89}},
    {4170, 300, {821, 831}, PatternArrangeMap::Y300, 40, 25, 4020, {3810, 3870}, {86, 86}},
};

constexpr const char* kHorizontalTitles[2][2] = {
    {"H O R I Z O N T A L   C A L I B R A T I O N   [ 6 0 0 - N O R M A L ]",
     "H O R I Z O N T A L   C A L I B R A T I O N   [ 9 0 0 - N O R M A L ]"},
    {"H O R I Z O N T A L   C A L I B R A T I O N   [ 6 0 0 - I N T E R L E A V E ]",
     "H O R I Z O N T A L   C A L I B R A T I O N   [ 9 0 0 - I N T E R L E A V E ]"},
};

// What a phase draws; the normal pattern has the one phase 0.
struct HorizontalPhase {
    bool bReference;
    bool bTested;
    int nBlocks;
};

HorizontalPhase PhaseOf(int nKind, BYTE phase)
{
    if (nKind == kNormal)
        return {true, true, 41};
    static constexpr HorizontalPhase kPhases[3] = {{true, true, 21}, {true, false, 20}, {false, true, 20}};
    return phase < 3 ? kPhases[phase] : HorizontalPhase{false, false, 0};
}

} // namespace

void CCalibPatternJob::DrawHorizontalBlocks(BYTE dropSize, BYTE phase, int nKind, int nColor)
{
    // The interleave phases start from empty rasters; the normal pattern draws on fresh ones.
    if (nKind == kInterleave)
        ClearPatternBuffers();
    const HorizontalKind& kind = kHorizontalKinds[nKind];
    const HorizontalPhase what = PhaseOf(nKind, phase);
    const bool bOneColor = nColor >= 0;
    if (bOneColor && nColor >= kHeadCount)
        return;
    const BYTE v = SpreadLevel(dropSize);
    BYTE reference[kBandBytes] = {};
    std::memset(reference + 6, v, 16);
    BYTE tested[kBandBytes] = {};
    std::memset(tested, v, 12);
    std::memset(tested + 16, v, 12);
    const int nBands = bOneColor ? kOneColorBands : kHeadCount;
    // The reference segments are copied first, the tested ones ORed over them.
    for (int j = 0; j < nBands && what.bReference; ++j) {
        for (int i = 0; i < what.nBlocks; ++i) {
            for (DWORD k = 0; k < 3; ++k)
                Raster(kReferenceHead)
                    .CopyBytes(kind.nReferenceLine + kBlockPitchReference * i + kind.nSegmentPitch * k,
                               12 + kBandBytes * j, reference, kBandBytes);
        }
    }
    for (int j = 0; j < nBands && what.bTested; ++j) {
        const CPatternRaster raster = Raster(bOneColor ? nColor : j);
        for (int i = 0; i < what.nBlocks; ++i) {
            for (DWORD k = 0; k < 3; ++k)
                raster.OrBytes(kTestedLine + kBlockPitchTested * i + kind.nSegmentPitch * k, 12 + kBandBytes * j,
                               tested, kBandBytes);
        }
    }
}

void CCalibPatternJob::DrawHorizontalNormalBlocks(BYTE dropSize)
{
    DrawHorizontalBlocks(dropSize, 0, kNormal, -1);
}

void CCalibPatternJob::DrawHorizontalNormalOneColorBlocks(BYTE dropSize, BYTE color)
{
    DrawHorizontalBlocks(dropSize, 0, kNormal, color);
}

void CCalibPatternJob::DrawHorizontalInterleaveBlocks(BYTE dropSize, BYTE phase)
{
    DrawHorizontalBlocks(dropSize, phase, kInterleave, -1);
}

void CCalibPatternJob::DrawHorizontalInterleaveOneColorBlocks(BYTE dropSize, BYTE phase, BYTE color)
{
    DrawHorizontalBlocks(dropSize, phase, kInterleave, color);
}

void CCalibPatternJob::DrawHorizontalNormalScale(WORD column)
{
    DrawAlignmentText(AlignmentScaleText(), Raster(kReferenceHead), 0, column, false);
}

void CCalibPatternJob::DrawHorizontalInterleaveScale(WORD column)
{
    DrawAlignmentText(" " + AlignmentScaleText(), Raster(kReferenceHead), 0, column, true);
}

void CCalibPatternJob::DrawHorizontalTitle(int nKind, int nDpi, WORD column)
{
    const int d = nDpi ? 1 : 0;
    DrawAlignmentText(LeadingBlanks(kHorizontalKinds[nKind].nTitleBlanks[d], kHorizontalTitles[nKind][d]),
                      Raster(kReferenceHead), 0, column, nKind == kInterleave);
}

void CCalibPatternJob::DrawHorizontalNormalTitle600(WORD column)
{
    DrawHorizontalTitle(kNormal, 0, column);
}

void CCalibPatternJob::DrawHorizontalNormalTitle900(WORD column)
{
    DrawHorizontalTitle(kNormal, 1, column);
}

void CCalibPatternJob::DrawHorizontalInterleaveTitle600(WORD column)
{
    DrawHorizontalTitle(kInterleave, 0, column);
}

void CCalibPatternJob::DrawHorizontalInterleaveTitle900(WORD column)
{
    DrawHorizontalTitle(kInterleave, 1, column);
}

void CCalibPatternJob::DrawHorizontalHeadLabels()
{
    DrawAlignmentHeadLabels(Raster(kReferenceHead), kHorizontalKinds[kNormal].nHeadLabelLines, kBandBytes, false,
                            m_nKindOfInk);
}

void CCalibPatternJob::DrawHorizontalHeadLabelsHalf()
{
    DrawAlignmentHeadLabels(Raster(kReferenceHead), kHorizontalKinds[kInterleave].nHeadLabelLines, kBandBytes, true,
                            m_nKindOfInk);
}

void CCalibPatternJob::DrawHorizontalLabels(int nKind, int nDpi, bool bOneColor)
{
    if (!bOneColor)
        nKind == kNormal ? DrawHorizontalHeadLabels() : DrawHorizontalHeadLabelsHalf();
    const WORD nScale = bOneColor ? kOneColorScaleColumn : kScaleColumn;
    nKind == kNormal ? DrawHorizontalNormalScale(nScale) : DrawHorizontalInterleaveScale(nScale);
    DrawHorizontalTitle(nKind, nDpi, bOneColor ? kOneColorTitleColumn : kTitleColumn);
}

bool CCalibPatternJob::BuildHorizontalPattern(int nKind, int nDpi, int nColor)
{
    const bool bOneColor = nColor != -1;
    if (bOneColor && (nColor < 0 || nColor >= kHeadCount))
        return Refuse(g_strHoriPatternNoColor);
    const HorizontalKind& kind = kHorizontalKinds[nKind];
    if (!BeginPatternJob({kind.nLines * kHeadLineBytes, 1, kind.nRegR, kind.nModeCode[nDpi ? 1 : 0], 1}))
        return false;
    const BYTE nPhases = nKind == kNormal ? 1 : 3;
    for (BYTE phase = 0; phase < nPhases; ++phase) {
        DrawHorizontalBlocks(DropSize(), phase, nKind, nColor);
        if (phase == 0)
            DrawHorizontalLabels(nKind, nDpi, bOneColor);
        FillLevelLines(kind.nEndBandLine * kHeadLineBytes, 3);
        // Every pass is printed twice.
        ConvertAndWriteHeads(true, kind.map, {0, 0});
    }
    return FinishPatternJob(true);
}

bool CCalibPatternJob::BuildHorizontalNormalPattern(int nDpi)
{
    return BuildHorizontalPattern(kNormal, nDpi, -1);
}

bool CCalibPatternJob::BuildHorizontalInterleavePattern(int nDpi)
{
    return BuildHorizontalPattern(kInterleave, nDpi, -1);
}

bool CCalibPatternJob::BuildHorizontalNormalOneColorPattern(int nDpi, BYTE nColor)
{
    return BuildHorizontalPattern(kNormal, nDpi, nColor);
}

bool CCalibPatternJob::BuildHorizontalInterleaveOneColorPattern(int nDpi, BYTE nColor)
{
    return BuildHorizontalPattern(kInterleave, nDpi, nColor);
}
