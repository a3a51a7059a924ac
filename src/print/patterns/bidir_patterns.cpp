// The bidirectional alignment patterns: every head prints rows of short marks on its forward
// passes and the same rows on its reverse passes, block j of the reverse marks j - 20 (or
// j - 10) lines off the forward ones, with a scale of the offsets beside them.

#include "print/patterns/alignment_pattern.h"
#include "text/texts.h"

#include <cstring>

namespace {

constexpr DWORD kBlockPitchForward = 180;
constexpr DWORD kBlockPitchReverse = 181;
constexpr DWORD kWindowBytes = 32;
constexpr DWORD kWindowPitch = 30;
constexpr int kOneColorRows = 20;
// The one-colour title stands in the bytes that neither the rows of marks (up to byte 605
// marked) nor the scale (from byte 632) use: bytes 608 to 629.
constexpr WORD kOneColorTitleColumn = 596;

// Where a kind's marks stand.
struct BidirMarks {
    DWORD nForwardLine; // block 0, mark 0
    DWORD nReverseLine;
    DWORD nMarkPitch; // lines between the three marks of a block
};

constexpr BidirMarks kBidirMarks[2] = {{350, 330, 41}, {325, 315, 21}};

constexpr AlignmentPass kNormalPasses[] = {{0, 0, true}, {0, 1, false}, {0, 0, true}, {0, 1, false}};
constexpr AlignmentPass kInterleavePasses[] = {{0, 0, true},  {1, 1, false}, {0, 0, true},  {1, 1, false},
                                               {2, 0, false}, {3, 1, false}, {2, 0, false}, {3, 1, false}};

// Blocks of a phase: the interleave phases 2 and 3 miss the block beside the value 20.
int BlocksOf(int nKind, BYTE phase)
{
    if (nKind == 0)
        return 41;
    return phase <= 1 ? 21 : phase <= 3 ? 20 : 0;
}

constexpr const char* kBidirTitles[2][2] = {
    {"B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 6 0 0 - N O R M A L ]",
     "B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 9 0 0 - N O R M A L ]"},
    {"B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 6 0 0 - I N T E R L E A V E ]",
     "B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 9 0 0 - I N T E R L E A V E ]"},
};

} // namespace

// The passes alternate in direction: register D is 0.
// clang-format off
const AlignmentPattern kBidirPatterns[2] = {
    {AlignmentFamily::Bidir, 8100, 1, 600, 0, {620, 631}, PatternArrangeMap::Y600, true, 7950, false,
     kNormalPasses, g_strBidirPatternNoColor,
     {300, false, "", {241, 620}, {265, kOneColorTitleColumn}, {85, 85}, {kBidirTitles[0][0], kBidirTitles[0][1]},
      {7740, 7800}, kWindowPitch}},
    {AlignmentFamily::Bidir, 4485, 2, 600, 0, {610, 630}, PatternArrangeMap::Y300, true, 4335, false,
     kInterleavePasses, g_strBidirPatternNoColor,
     {300, true, "", {241, 620}, {265, kOneColorTitleColumn}, {81, 81}, {kBidirTitles[1][0], kBidirTitles[1][1]},
      {4125, 4185}, kWindowPitch}},
};
// clang-format on

void CCalibPatternJob::DrawBidirMarks(BYTE dropSize, BYTE reverse, AlignmentKind kind, BYTE phase, int nColor)
{
    ClearPatternBuffers();
    const int nKind = kind == kBidirInterleave ? 1 : 0;
    const BidirMarks& marks = kBidirMarks[nKind];
    // The forward run covers window bytes 0 to 17, the reverse run 6 to 23.
    BYTE noN[kWindowBytes] = {};
    std::memset(noN + (reverse ? 6 : 0), SpreadLevel(dropSize), 18);
    const DWORD nFirst = reverse ? marks.nReverseLine : marks.nForwardLine;
    const DWORD nPitch = reverse ? kBlockPitchReverse : kBlockPitchForward;
    const bool bOneColor = nColor >= 0;
    const int nWindows = bOneColor ? kOneColorRows : kHeadCount;
    for (int w = 0; w < nWindows; ++w) {
        const int h = bOneColor ? nColor : w;
        if (h >= kHeadCount)
            return;
        const CPatternRaster raster = Raster(h);
        // In rising order: the two bytes two windows share stay zero in both templates.
        for (int j = 0; j < BlocksOf(nKind, phase); ++j) {
            for (DWORD k = 0; k < 3; ++k)
                raster.CopyBytes(nFirst + nPitch * j + marks.nMarkPitch * k, 12 + kWindowPitch * w, noN, kWindowBytes);
        }
    }
}
