// The horizontal alignment patterns: beside each tested head's band, vernier blocks in which
// its segments stand block i - 20 (or i - 10) lines off segments of head 4, the reference.

#include "print/patterns/alignment_pattern.h"
#include "text/texts.h"

#include <cstring>

namespace {

constexpr int kReferenceHead = 4;
constexpr DWORD kBlockPitchReference = 180;
constexpr DWORD kBlockPitchTested = 181;
constexpr DWORD kTestedLine = 30; // block 0, segment 0
constexpr DWORD kBandBytes = 32;
constexpr int kOneColorBands = 18;
// The one-colour title stands in the bytes between the bands (up to byte 587) and the scale
// (from byte 632): bytes 600 to 621.
constexpr WORD kOneColorTitleColumn = 588;

// Where a kind's segments stand.
struct HorizontalSegments {
    DWORD nReferenceLine; // block 0, segment 0
    DWORD nSegmentPitch;  // lines between the three segments of a block
};

constexpr HorizontalSegments kHorizontalSegments[2] = {{50, 35}, {40, 25}};

constexpr AlignmentPass kNormalPhases[] = {{0, 0, true}};
constexpr AlignmentPass kInterleavePhases[] = {{0, 0, true}, {1, 0, false}, {2, 0, false}};

// What a phase draws; the normal pattern has the one phase 0.
struct HorizontalPhase {
    bool bReference;
    bool bTested;
    int nBlocks;
};

HorizontalPhase PhaseOf(int nKind, BYTE phase)
{
    if (nKind == 0)
        return {true, true, 41};
    static constexpr HorizontalPhase kPhases[3] = {{true, true, 21}, {true, false, 20}, {false, true, 20}};
    return phase < 3 ? kPhases[phase] : HorizontalPhase{false, false, 0};
}

constexpr const char* kHorizontalTitles[2][2] = {
    {"H O R I Z O N T A L   C A L I B R A T I O N   [ 6 0 0 - N O R M A L ]",
     "H O R I Z O N T A L   C A L I B R A T I O N   [ 9 0 0 - N O R M A L ]"},
    {"H O R I Z O N T A L   C A L I B R A T I O N   [ 6 0 0 - I N T E R L E A V E ]",
     "H O R I Z O N T A L   C A L I B R A T I O N   [ 9 0 0 - I N T E R L E A V E ]"},
};

} // namespace

// Every pass is printed twice, all in one direction: register D is 1.
// clang-format off
const AlignmentPattern kHorizontalPatterns[2] = {
    {AlignmentFamily::Horizontal, 7770, 1, 600, 1, {822, 832}, PatternArrangeMap::Y600, false, 7620, true,
     kNormalPhases, g_strHoriPatternNoColor,
     {0, false, "", {257, 620}, {281, kOneColorTitleColumn}, {90, 89},
      {kHorizontalTitles[0][0], kHorizontalTitles[0][1]}, {7410, 7470}, kBandBytes}},
    {AlignmentFamily::Horizontal, 4170, 1, 300, 1, {821, 831}, PatternArrangeMap::Y300, false, 4020, true,
     kInterleavePhases, g_strHoriPatternNoColor,
     {0, true, " ", {257, 620}, {281, kOneColorTitleColumn}, {86, 86},
      {kHorizontalTitles[1][0], kHorizontalTitles[1][1]}, {3810, 3870}, kBandBytes}},
};
// clang-format on

void CCalibPatternJob::DrawHorizontalBlocks(BYTE dropSize, BYTE phase, AlignmentKind kind, int nColor)
{
    const int nKind = kind == kHorizontalInterleave ? 1 : 0;
    // The interleave phases start from empty rasters; the normal pattern draws on fresh ones.
    if (nKind == 1)
        ClearPatternBuffers();
    const HorizontalSegments& segments = kHorizontalSegments[nKind];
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
                    .CopyBytes(segments.nReferenceLine + kBlockPitchReference * i + segments.nSegmentPitch * k,
                               12 + kBandBytes * j, reference, kBandBytes);
        }
    }
    for (int j = 0; j < nBands && what.bTested; ++j) {
        const CPatternRaster raster = Raster(bOneColor ? nColor : j);
        for (int i = 0; i < what.nBlocks; ++i) {
            for (DWORD k = 0; k < 3; ++k)
                raster.OrBytes(kTestedLine + kBlockPitchTested * i + segments.nSegmentPitch * k, 12 + kBandBytes * j,
                               tested, kBandBytes);
        }
    }
}
