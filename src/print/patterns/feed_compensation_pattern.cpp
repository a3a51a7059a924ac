// The feed compensation pattern: one short pass, sent 178 times; every head prints a dotted
// mark on nozzle 0 and a shorter one, with end ticks, on the feed nozzle of the pass count.

#include "print/patterns/calib_pattern_job.h"
#include "text/texts.h"

#include "print/patterns/feed_pass_types.h"

namespace {

constexpr DWORD kFeedCompLines = 2870;
constexpr DWORD kHeadBlockLines = 340;
constexpr DWORD kMarkStep = 2;
constexpr DWORD kReferenceCount = 150;
constexpr DWORD kFeedMarkOffset = 60;
constexpr DWORD kFeedMarkCount = 90;
constexpr int kTicks = 6;
constexpr int kRepeats = 178;

} // namespace

bool CCalibPatternJob::BuildFeedCompensationPattern(BYTE passCount)
{
    const FeedPassType* pType = FindFeedPassType(passCount);
    if (!pType)
        return Refuse(g_strFeedCompPatternNoPassCount);
    if (!BeginPatternJob({kFeedCompLines * kHeadLineBytes, 2, 600, pType->nModeCode, 1}))
        return false;
    DrawFeedCompensationMarks(DropSize(), passCount);
    // Not mirrored: the reverse copy alone.
    ConvertAndWriteHeads(false, PatternArrangeMap::Y600, {0});
    // The job end follows once the repeats are printed (EndPatternJob).
    return FinishPatternJob(false, kRepeats);
}

void CCalibPatternJob::DrawFeedCompensationMarks(BYTE dropSize, BYTE passCount)
{
    ClearPatternBuffers();
    const FeedPassType* pType = FindFeedPassType(passCount);
    if (!pType)
        return;
    for (int h = 0; h < kHeadCount; ++h) {
        const CPatternRaster raster = Raster(h);
        const DWORD b = kHeadBlockLines * h;
        raster.DrawDottedMark(b, kMarkStep, kReferenceCount, 0, 0, 0, dropSize);
        raster.DrawDottedMark(b + kFeedMarkOffset, kMarkStep, kFeedMarkCount, pType->nFeedNozzle, pType->nFirstTick,
                              kTicks, dropSize);
    }
}
