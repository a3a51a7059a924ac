// The slant and level patterns: lines across each head's whole nozzle row, alone, with head 4
// and all together, and combs of every 50th nozzle in a staircase and in pairs with head 4.

#include "print/patterns/calib_pattern_job.h"

#include <cstring>

namespace {

constexpr int kReferenceHead = 4;
// Head 4's partners, every head but 4 in index order.
constexpr int headNo[7] = {0, 1, 2, 3, 5, 6, 7};
constexpr DWORD kSlantPitch = 180;
constexpr DWORD kPairSlantLine = 1440;
constexpr DWORD kCommonSlantLine = 2700;
constexpr int kEndDots = 10;
constexpr DWORD kEndDotStep = 4;
constexpr DWORD kCombLines = 180;
constexpr DWORD kStairPitch = 90;
constexpr DWORD kPairCombOffset = 900;
constexpr DWORD kPairCombPitch = 360;
constexpr DWORD kPartnerLag = 90;
constexpr int kCombTeeth = 52;
constexpr int kCombPitch = 50;

struct SlantLevelJob {
    DWORD nLines;
    DWORD nAllocFactor;
    WORD nModeCode;
    DWORD nCombBase;
    DWORD nEndBandLine;
};
constexpr SlantLevelJob kSlantLevel = {6450, 2, 920, 2880, 6300};
constexpr SlantLevelJob kLevel = {3570, 1, 522, 0, 3420};

} // namespace

void CCalibPatternJob::DrawSlantLines(BYTE dropSize)
{
    BYTE noK[kHeadLineBytes];
    std::memset(noK, SpreadLevel(dropSize), sizeof noK);
    ApplyNozzleMask(noK);
    // The slant line, then dots at the first and the last nozzle on it and nine lines after.
    auto slant = [&](int h, DWORD nLine) {
        const CPatternRaster raster = Raster(h);
        raster.CopyLine(nLine, noK);
        for (int m = 0; m < kEndDots; ++m) {
            raster.SetPixel(nLine + kEndDotStep * m, kFirstNozzlePixel, dropSize);
            raster.SetPixel(nLine + kEndDotStep * m, kFirstNozzlePixel + kNozzleRows - 1, dropSize);
        }
    };
    for (int h = 0; h < kHeadCount; ++h)
        slant(h, kSlantPitch * h);
    for (int i = 0; i < 7; ++i) {
        slant(kReferenceHead, kPairSlantLine + kSlantPitch * i);
        slant(headNo[i], kPairSlantLine + kSlantPitch * i);
    }
    for (int h = 0; h < kHeadCount; ++h)
        slant(h, kCommonSlantLine);
}

void CCalibPatternJob::FillCombLine(BYTE* pLine, BYTE dropSize)
{
    for (int n = 0; n < kCombTeeth; ++n)
        SetLineNozzle(pLine, kCombPitch * n, dropSize);
}

void CCalibPatternJob::DrawCombs(BYTE dropSize, DWORD nBase)
{
    BYTE noK[kHeadLineBytes] = {};
    FillCombLine(noK, dropSize);
    for (int h = 0; h < kHeadCount; ++h)
        Raster(h).CopyLine(nBase + kStairPitch * h, noK, kCombLines);
    for (int i = 0; i < 7; ++i) {
        const DWORD nPair = nBase + kPairCombOffset + kPairCombPitch * i;
        Raster(kReferenceHead).CopyLine(nPair, noK, kCombLines);
        Raster(headNo[i]).CopyLine(nPair + kPartnerLag, noK, kCombLines);
    }
}

void CCalibPatternJob::DrawSlantLevelCombs(BYTE dropSize)
{
    DrawCombs(dropSize, kSlantLevel.nCombBase);
}

void CCalibPatternJob::DrawLevelCombs(BYTE dropSize)
{
    DrawCombs(dropSize, kLevel.nCombBase);
}

bool CCalibPatternJob::BuildSlantLevelPattern(BYTE bidirectional)
{
    // The rasters come zeroed from the allocation; nothing clears them here.
    if (!BeginPatternJob(
            {kSlantLevel.nLines * kHeadLineBytes, kSlantLevel.nAllocFactor, 600, kSlantLevel.nModeCode, 1}))
        return false;
    DrawSlantLines(DropSize());
    DrawSlantLevelCombs(DropSize());
    FillLevelLines(kSlantLevel.nEndBandLine * kHeadLineBytes, 3);
    // The second pass: the same head data again, or for a bidirectional print the reverse pass.
    ConvertAndWriteHeads(true, PatternArrangeMap::Y600, {0, static_cast<BYTE>(bidirectional ? 1 : 0)});
    return FinishPatternJob(true);
}

bool CCalibPatternJob::BuildLevelPattern()
{
    if (!BeginPatternJob({kLevel.nLines * kHeadLineBytes, kLevel.nAllocFactor, 600, kLevel.nModeCode, 1}))
        return false;
    DrawLevelCombs(DropSize());
    FillLevelLines(kLevel.nEndBandLine * kHeadLineBytes, 3);
    ConvertAndWriteHeads(true, PatternArrangeMap::Y600, {0});
    return FinishPatternJob(true);
}
