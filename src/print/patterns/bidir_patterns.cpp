// The bidirectional alignment patterns: every head prints rows of short marks on its forward
// passes and the same rows on its reverse passes, block j of the reverse marks j - 20 (or
// j - 10) lines off the forward ones, with a scale of the offsets beside them.

#include "print/patterns/calib_pattern_job.h"
#include "text/texts.h"

#include "print/patterns/alignment_labels.h"

#include <cstring>

namespace {

constexpr int kNormal = 0;
constexpr int kInterleave = 1;
constexpr int kLabelHead = 4;
constexpr DWORD kTextLine = 300;
constexpr DWORD kBlockPitchForward = 180;
constexpr DWORD kBlockPitchReverse = 181;
constexpr DWORD kWindowBytes = 32;
constexpr DWORD kWindowPitch = 30;
constexpr int kOneColorRows = 20;
constexpr WORD kScaleColumn = 241;
constexpr WORD kTitleColumn = 265;
constexpr WORD kOneColorScaleColumn = 620;
// The one-colour title stands in the bytes that neither the rows of marks (up to byte 605
// marked) nor the scale (from byte 632) use: bytes 608 to 629.
constexpr WORD kOneColorTitleColumn = 596;

struct BidirKind {
    DWORD nLines;
    DWORD nAllocFactor;
    WORD nModeCode[2]; // 600, 900 dpi
    PatternArrangeMap map;
    DWORD nForwardLine; // block 0, mark 0
    DWORD nReverseLine;
    DWORD nMarkPitch; // lines between the three marks of a block
    DWORD nEndBandLine;
    DWORD nHeadLabelLines[2];
    int nTitleBlanks;
};

constexpr BidirKind kBidirKinds[2] = {
    {8100, 1, {620, 631}, PatternArrangeMap::Y600, 350, 330, 41, 7950, {7740, 7800}, 85},
    {4485, 2, {610, 630}, PatternArrangeMap::Y300, 325, 315, 21, 4335, {4125, 4185}, 81},
};

constexpr const char* kBidirTitles[2][2] = {
    {"B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 6 0 0 - N O R M A L ]",
     "B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 9 0 0 - N O R M A L ]"},
    {"B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 6 0 0 - I N T E R L E A V E ]",
     "B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 9 0 0 - I N T E R L E A V E ]"},
};

struct BidirPass {
    BYTE reverse; // reverse marks, and the arrangement of a reverse pass
    BYTE phase;
    bool bLabels;
};

constexpr BidirPass kNormalPasses[] = {{0, 0, true}, {1, 0, false}, {0, 0, true}, {1, 0, false}};
constexpr BidirPass kInterleavePasses[] = {{0, 0, true},  {1, 1, false}, {0, 0, true},  {1, 1, false},
                                           {0, 2, false}, {1, 3, false}, {0, 2, false}, {1, 3, false}};

// Blocks of a phase: the interleave phases 2 and 3 miss the block beside the value 20.
int BlocksOf(int nKind, BYTE phase)
{
    if (nKind == kNormal)
        return 41;
    return phase <= 1 ? 21 : phase <= 3 ? 20 : 0;
}

bool ValidColor(int nColor)
{
    return nColor >= 0 && nColor < kHeadCount;
}

} // namespace

void CCalibPatternJob::DrawBidirMarks(BYTE dropSize, BYTE reverse, int nKind, BYTE phase, int nColor)
{
    ClearPatternBuffers();
    const BidirKind& kind = kBidirKinds[nKind];
    // The forward run covers window bytes 0 to 17, the reverse run 6 to 23.
    BYTE noN[kWindowBytes] = {};
    std::memset(noN + (reverse ? 6 : 0), SpreadLevel(dropSize), 18);
    const DWORD nFirst = reverse ? kind.nReverseLine : kind.nForwardLine;
    const DWORD nPitch = reverse ? kBlockPitchReverse : kBlockPitchForward;
    const bool bOneColor = nColor >= 0;
    const int nWindows = bOneColor ? kOneColorRows : kHeadCount;
    for (int w = 0; w < nWindows; ++w) {
        const int h = bOneColor ? nColor : w;
        if (!ValidColor(h))
            return;
        const CPatternRaster raster = Raster(h);
        // In rising order: the two bytes two windows share stay zero in both templates.
        for (int j = 0; j < BlocksOf(nKind, phase); ++j) {
            for (DWORD k = 0; k < 3; ++k)
                raster.CopyBytes(nFirst + nPitch * j + kind.nMarkPitch * k, 12 + kWindowPitch * w, noN, kWindowBytes);
        }
    }
}

void CCalibPatternJob::DrawBidirNormalMarks(BYTE dropSize, BYTE reverse)
{
    DrawBidirMarks(dropSize, reverse, kNormal, 0, -1);
}

void CCalibPatternJob::DrawBidirNormalOneColorMarks(BYTE dropSize, BYTE reverse, BYTE color)
{
    DrawBidirMarks(dropSize, reverse, kNormal, 0, color);
}

void CCalibPatternJob::DrawBidirInterleaveMarks(BYTE dropSize, BYTE reverse, BYTE phase)
{
    DrawBidirMarks(dropSize, reverse, kInterleave, phase, -1);
}

void CCalibPatternJob::DrawBidirInterleaveOneColorMarks(BYTE dropSize, BYTE reverse, BYTE phase, BYTE color)
{
    DrawBidirMarks(dropSize, reverse, kInterleave, phase, color);
}

void CCalibPatternJob::DrawBidirNormalScale(WORD column)
{
    DrawAlignmentText(AlignmentScaleText(), Raster(kLabelHead), kTextLine, column, false);
}

void CCalibPatternJob::DrawBidirInterleaveScale(WORD column)
{
    DrawAlignmentText(AlignmentScaleText(), Raster(kLabelHead), kTextLine, column, true);
}

void CCalibPatternJob::DrawBidirTitle(int nKind, int nDpi, WORD column)
{
    DrawAlignmentText(LeadingBlanks(kBidirKinds[nKind].nTitleBlanks, kBidirTitles[nKind][nDpi ? 1 : 0]),
                      Raster(kLabelHead), kTextLine, column, nKind == kInterleave);
}

void CCalibPatternJob::DrawBidirNormalTitle600(WORD column)
{
    DrawBidirTitle(kNormal, 0, column);
}

void CCalibPatternJob::DrawBidirNormalTitle900(WORD column)
{
    DrawBidirTitle(kNormal, 1, column);
}

void CCalibPatternJob::DrawBidirInterleaveTitle600(WORD column)
{
    DrawBidirTitle(kInterleave, 0, column);
}

void CCalibPatternJob::DrawBidirInterleaveTitle900(WORD column)
{
    DrawBidirTitle(kInterleave, 1, column);
}

void CCalibPatternJob::DrawBidirHeadLabels()
{
    DrawAlignmentHeadLabels(Raster(kLabelHead), kBidirKinds[kNormal].nHeadLabelLines, kWindowPitch, false,
                            m_nKindOfInk);
}

void CCalibPatternJob::DrawBidirHeadLabelsHalf()
{
    DrawAlignmentHeadLabels(Raster(kLabelHead), kBidirKinds[kInterleave].nHeadLabelLines, kWindowPitch, true,
                            m_nKindOfInk);
}

void CCalibPatternJob::DrawBidirLabels(int nKind, int nDpi, bool bOneColor)
{
    if (!bOneColor)
        nKind == kNormal ? DrawBidirHeadLabels() : DrawBidirHeadLabelsHalf();
    const WORD nScale = bOneColor ? kOneColorScaleColumn : kScaleColumn;
    nKind == kNormal ? DrawBidirNormalScale(nScale) : DrawBidirInterleaveScale(nScale);
    DrawBidirTitle(nKind, nDpi, bOneColor ? kOneColorTitleColumn : kTitleColumn);
}

bool CCalibPatternJob::BuildBidirPattern(int nKind, int nDpi, int nColor)
{
    const bool bOneColor = nColor != -1;
    if (bOneColor && !ValidColor(nColor))
        return Refuse(g_strBidirPatternNoColor);
    const BidirKind& kind = kBidirKinds[nKind];
    // The passes alternate in direction: register D is 0.
    if (!BeginPatternJob({kind.nLines * kHeadLineBytes, kind.nAllocFactor, 600, kind.nModeCode[nDpi ? 1 : 0], 0}))
        return false;
    const BidirPass* passes = nKind == kNormal ? kNormalPasses : kInterleavePasses;
    const int nPasses = nKind == kNormal ? std::size(kNormalPasses) : std::size(kInterleavePasses);
    for (int p = 0; p < nPasses; ++p) {
        DrawBidirMarks(DropSize(), passes[p].reverse, nKind, passes[p].phase, nColor);
        if (passes[p].bLabels)
            DrawBidirLabels(nKind, nDpi, bOneColor);
        FillLevelLinesAtStart(3);
        FillLevelLines(kind.nEndBandLine * kHeadLineBytes, 3);
        ConvertAndWriteHeads(true, kind.map, {passes[p].reverse});
    }
    return FinishPatternJob(true);
}

bool CCalibPatternJob::BuildBidirNormalPattern(int nDpi)
{
    return BuildBidirPattern(kNormal, nDpi, -1);
}

bool CCalibPatternJob::BuildBidirInterleavePattern(int nDpi)
{
    return BuildBidirPattern(kInterleave, nDpi, -1);
}

bool CCalibPatternJob::BuildBidirNormalOneColorPattern(int nDpi, BYTE nColor)
{
    return BuildBidirPattern(kNormal, nDpi, nColor);
}

bool CCalibPatternJob::BuildBidirInterleaveOneColorPattern(int nDpi, BYTE nColor)
{
    return BuildBidirPattern(kInterleave, nDpi, nColor);
}
