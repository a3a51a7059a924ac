// The feed adjustment pattern: two passes of one feed mode; in each every head prints a
// dotted mark (on nozzle 0, then on the mode's feed nozzle) and a solid band.

#include "print/patterns/calib_pattern_job.h"
#include "text/texts.h"

#include "print/patterns/feed_pass_types.h"
#include "print/patterns/pattern_font.h"

#include <cstring>

namespace {

constexpr DWORD kFeedStepLines = 6630;
constexpr DWORD kHeadBlockLines = 810;
constexpr DWORD kMarkStep = 4;
constexpr DWORD kMarkCount = 90;
constexpr DWORD kSecondMarkOffset = 90;
constexpr DWORD kBandOffset = 540;
constexpr DWORD kBandLines = 90;
constexpr DWORD kEndBarLine = 6480;
constexpr int kTicks = 6;
constexpr int kLabelHead = 4;

constexpr const char* kFeedAdjustTitles[8] = {
    "                    F E E D  A D J U S T M E N T  [ 6 0 0 D P I ]       ",
    "                    F E E D  A D J U S T M E N T  [ 6 0 0 D P I - I L]  ",
    "                    F E E D  A D J U S T M E N T  [ 1 2 0 0 D P I ]     ",
    "                    F E E D  A D J U S T M E N T  [ 1 2 0 0 D P I - I L]",
    "                    F E E D  A D J U S T M E N T  [ 1 8 0 0 D P I ]     ",
    "                    F E E D  A D J U S T M E N T  [ 1 8 0 0 D P I - I L]",
    "                    F E E D  A D J U S T M E N T  [ 2 4 0 0 D P I ]     ",
    "                    F E E D  A D J U S T M E N T  [ 2 4 0 0 D P I - I L]",
};

} // namespace

bool CCalibPatternJob::BuildFeedStepPattern(int feedMode)
{
    // A mode outside the table has no mode code and no marks: no job is made of it.
    const FeedMode* pMode = FindFeedMode(feedMode);
    if (!pMode)
        return Refuse(g_strFeedPatternNoFeedMode);
    if (!BeginPatternJob({kFeedStepLines * kHeadLineBytes, 2, 600, pMode->nModeCode, 1}))
        return false;
    // Each round stages one set of head blocks, which is why the dispatch table gives this pattern
    // 2 passes. The raster is cleared at the start of a round, so the title must be drawn after
    // that, and the bar in both rounds.
    for (BYTE side = 0; side < 2; ++side) {
        BuildFeedAdjustRaster(DropSize(), side, pMode->nPassType);
        if (side == 0)
            DrawFeedAdjustLabels(FindFeedPassType(pMode->nPassType)->nLabelColumn, static_cast<BYTE>(m_nFeedDpiMode));
        FillLevelLines(kEndBarLine * kHeadLineBytes, 3);
        ConvertAndWriteHeads(true, PatternArrangeMap::Y600, {0});
    }
    return FinishPatternJob(true);
}

void CCalibPatternJob::BuildFeedAdjustRaster(BYTE dropSize, BYTE side, BYTE passType)
{
    ClearPatternBuffers();
    const FeedPassType* pType = FindFeedPassType(passType);
    if (!pType)
        return;
    const bool bSecond = side == 1;
    BYTE noC[kHeadLineBytes];
    FillFeedAdjustLine(noC, passType, side, dropSize);
    for (int h = 0; h < kHeadCount; ++h) {
        const CPatternRaster raster = Raster(h);
        const DWORD b = kHeadBlockLines * h;
        // The second mark moves to the feed nozzle. For one pass the ticks start at nozzle 2,552,
        // five before the last one, to leave room for six; for the other pass types they start on
        // the feed nozzle itself.
        if (bSecond)
            raster.DrawDottedMark(b + kSecondMarkOffset, kMarkStep, kMarkCount, pType->nFeedNozzle, pType->nFirstTick,
                                  kTicks, dropSize);
        else
            raster.DrawDottedMark(b, kMarkStep, kMarkCount, 0, 0, kTicks, dropSize);
        raster.CopyLine(b + kBandOffset, noC, kBandLines);
    }
}

void CCalibPatternJob::DrawFeedAdjustLabels(WORD labelColumn, BYTE dpiMode)
{
    // The one-pass column puts the cells past the line's end, where they are cut off.
    if (dpiMode < std::size(kFeedAdjustTitles))
        DrawText(kFeedAdjustTitles[dpiMode], Raster(kLabelHead), 0, 12u + labelColumn);
}

void CCalibPatternJob::FillFeedAdjustLine(BYTE* pLine, BYTE passType, BYTE side, BYTE value)
{
    std::memset(pLine, 0, kHeadLineBytes);
    // The band starts at nozzle 1, leaving nozzle 0 to the dotted mark; with two passes it ends at
    // 1,278, just short of the feed nozzle 1,279. An unknown pass type leaves the line zero.
    if (const FeedPassType* pType = FindFeedPassType(passType))
        FillLinePixels(pLine, 1 + kFirstNozzlePixel, pType->nBandEnd[side == 1 ? 1 : 0] + kFirstNozzlePixel, value);
}
