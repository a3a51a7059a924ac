/*
 * Applies the edits of the settings buttons to a job and fits margin, colour band and band
 * position to the print width. A key pad edit takes three calls: PrepareJobPad finds the rule and
 * works out value and limits, StoreJobPadValue writes the entry through the call's member pointer,
 * and AfterJobPad recomputes what depends on it. The limits come from the job's current fields, so
 * a call is good only for the job state it was prepared from. Lengths are held in millimetres;
 * inches appear only in a JobPadCall.
 */
#include "screens/jobs/job_setting_edits.h"

#include "print/engine/resolution.h"
#include "screens/jobs/job_texts.h"
#include "text/texts.h"
#include "screens/input/select_choices.h"
#include "units/unit_conversion.h"

#include <algorithm>
#include <cmath>

namespace {

int ColorBandWidth(const JobItem& job)
{
    return job.bColorBand != 0 ? kColorBandWidthMm : 0;
}

// Copies that fit a room; an image of no size counts as one copy.
int CopiesThatFit(double dRoomMm, double dImageMm)
{
    // A room of 1800 mm and an image of 400 mm give 4.5, so 4 copies. The test also keeps a zero
    // size out of the division.
    return dImageMm > 0.0 ? TruncToInt(dRoomMm / dImageMm) : 1;
}

int MainCopiesMax(const JobItem& job)
{
    return CopiesThatFit(kMaxJobPrintWidthMm - static_cast<double>(job.nRightMargin), job.dOriginalWidth);
}
int SubCopiesMax(const JobItem& job)
{
    return CopiesThatFit(kMaxJobLengthMm, job.dOriginalHeight);
}
int MainLengthMax(const JobItem& job)
{
    return TruncToInt(kMaxJobPrintWidthMm - static_cast<double>(job.nRightMargin));
}
int SubLengthMax(const JobItem&)
{
    return kMaxJobLengthMm;
}
int MarginMax(const JobItem& job)
{
    // Leaves the colour band out of the sum, so a margin may push the band out; ClampColorBand
    // settles that after the pad.
    return TruncToInt(kMaxJobPrintWidthMm - job.dSpecifiedWidth);
}
int LocationMax(const JobItem& job)
{
    // Width 1815, margin 20 and a band of 8 leave 7 mm. With more room the limit stays at
    // kColorBandPosMm.
    return std::min(TruncToInt(kMaxJobPrintWidthMm - job.dSpecifiedWidth - job.nRightMargin - ColorBandWidth(job)),
                    kColorBandPosMm);
}

constexpr int kAnyMode = -1;

struct JobPadRule {
    JobPad pad;
    int nRepeatMode; // 0 Counter, 1 Length, or either
    const char* const* pszTitle;
    int JobItem::*pField;
    bool bLength; // millimetres, shown in inches in the imperial system
    int nMin;     // copies or mm
    int (*pfnMax)(const JobItem&);
};

// RuleOf takes the first match, and the pads whose limits depend on the repeat mode need one row
// for each mode.
constexpr JobPadRule kJobPadRules[] = {
    {JobPad::kMain, 0, g_strRepeatMain, &JobItem::nMainCopyNo, false, 1, MainCopiesMax},
    {JobPad::kMain, 1, g_strRepeatMain, &JobItem::nMainLength, true, 1, MainLengthMax},
    {JobPad::kSub, 0, g_strRepeatSub, &JobItem::nSubCopyNo, false, 1, SubCopiesMax},
    {JobPad::kSub, 1, g_strRepeatSub, &JobItem::nSubLength, true, 1, SubLengthMax},
    {JobPad::kMargin, kAnyMode, g_strRightMargin, &JobItem::nRightMargin, true, 0, MarginMax},
    {JobPad::kLocation, kAnyMode, g_strColorBandLocation, &JobItem::nColorBandPos, true, 0, LocationMax},
};

const JobPadRule& RuleOf(JobPad pad, const JobItem& job)
{
    // Any nonzero mode counts as Length, as in AfterMainPad and AfterSubPad.
    const int nMode = job.nRepeatMode != 0 ? 1 : 0;
    for (const JobPadRule& rule : kJobPadRules)
        if (rule.pad == pad && (rule.nRepeatMode == kAnyMode || rule.nRepeatMode == nMode))
            return rule;
    // Each JobPad value has a row for both modes, so this serves only to give the reference a
    // target.
    return kJobPadRules[0];
}

double PitchAcrossMm(int nResolutionCode)
{
    const int nIndex = ResolutionIndexOfCode(nResolutionCode);
    // An unknown code falls back to 600 dots per inch, a pitch of about 0.0423 mm.
    return 25.4 / (nIndex >= 0 ? kResolutions[nIndex].nDpiAcross : 600);
}

double PitchAlongMm(int nResolutionCode)
{
    const int nIndex = ResolutionIndexOfCode(nResolutionCode);
    return 25.4 / (nIndex >= 0 ? kResolutions[nIndex].nDpiAlong : 300);
}

// Whole copies of an image in a length, the last one cut: trunc(length / image) + 1.
int RepeatsOf(double dLengthMm, double dImageMm)
{
    // 1000 mm of a 300 mm image is 3.33, so 3 whole copies and a cut one make 4.
    return dImageMm > 0.0 ? TruncToInt(std::trunc(dLengthMm / dImageMm) + 1.0) : 1;
}

void AfterMainPad(JobItem& job)
{
    if (job.nRepeatMode == 0) {
        job.dSpecifiedWidth = job.nMainCopyNo * job.dOriginalWidth;
    } else {
        job.nMainRepeat = RepeatsOf(job.nMainLength, job.dOriginalWidth);
        job.dMainRepeat = job.dOriginalWidth > 0.0 ? job.nMainLength / job.dOriginalWidth : 1.0;
        job.dSpecifiedWidth = job.nMainLength;
        // At 600 dots per inch, 1000 mm is 23622.05 dots, cut to 23622.
        job.nSpecifiedWidthDots = TruncToInt(job.dSpecifiedWidth / PitchAcrossMm(job.nResolutionCode));
    }
    ClampColorBand(job);
}

void AfterSubPad(JobItem& job)
{
    if (job.nRepeatMode == 0) {
        job.dSpecifiedLength = job.nSubCopyNo * job.dOriginalHeight;
    } else {
        job.nSubRepeat = RepeatsOf(job.nSubLength, job.dOriginalHeight);
        job.dSpecifiedLength = job.nSubLength;
        job.nSpecifiedLengthDots = TruncToInt(job.dSpecifiedLength / PitchAlongMm(job.nResolutionCode));
    }
}

} // namespace

JobPadCall PrepareJobPad(JobPad pad, const JobItem& job, int nUnitSystem)
{
    const JobPadRule& rule = RuleOf(pad, job);
    JobPadCall call;
    call.pszTitle = rule.pszTitle;
    call.pField = rule.pField;
    call.nValue = job.*rule.pField;
    call.nMin = rule.nMin;
    // The limit is worked out in millimetres or copies first; the inch conversion below then
    // treats value, minimum and maximum alike.
    call.nMax = rule.pfnMax(job);
    if (rule.bLength) {
        call.bInches = nUnitSystem == 1;
        call.strUnit = call.bInches ? "[Inch]" : "[mm]";
    }
    if (call.bInches) {
        call.nDecimals = kInchPadMillimetres.nDecimals;
        call.nValue = HeldLengthToKeyPadInch(call.nValue, kInchPadMillimetres);
        call.nMin = HeldLengthToKeyPadInch(call.nMin, kInchPadMillimetres);
        call.nMax = HeldLengthToKeyPadInch(call.nMax, kInchPadMillimetres);
    }
    return call;
}

void StoreJobPadValue(const JobPadCall& call, int nEntered, JobItem& job)
{
    if (!call.pField)
        return;
    int& nField = job.*call.pField;
    // The old millimetres go along because the pad's scale is coarser: 1000 mm shows as 39.37
    // inches, which alone would convert back to 999.998 mm.
    nField = call.bInches ? KeyPadInchToHeldLength(nEntered, nField, kInchPadMillimetres) : nEntered;
}

void AfterJobPad(JobPad pad, JobItem& job)
{
    switch (pad) {
    case JobPad::kMain: AfterMainPad(job); break;
    case JobPad::kSub: AfterSubPad(job); break;
    case JobPad::kMargin: ClampColorBand(job); break;
    // The position needs no follow-up, as LocationMax already counted width, margin and band.
    case JobPad::kLocation: break;
    }
}

void SetRepeatMode(JobItem& job, int nRepeatMode)
{
    job.nRepeatMode = nRepeatMode != 0 ? 1 : 0;
    if (job.nRepeatMode == 0) {
        job.dSpecifiedWidth = job.nMainCopyNo * job.dOriginalWidth;
        job.dSpecifiedLength = job.nSubCopyNo * job.dOriginalHeight;
    } else {
        job.dSpecifiedWidth = job.nMainLength;
        job.dSpecifiedLength = job.nSubLength;
    }
    // Sizes come first, since the margin is judged against the new width: 1840 + 20 exceeds 1850,
    // so the margin becomes 10. The maximum with 0 keeps it from going negative when the width
    // alone is too large.
    if (job.dSpecifiedWidth + job.nRightMargin > kMaxJobPrintWidthMm)
        job.nRightMargin = std::max(0, TruncToInt(kMaxJobPrintWidthMm - job.dSpecifiedWidth));
    ClampColorBand(job);
}

void ClampColorBand(JobItem& job)
{
    const int nBand = ColorBandWidth(job);
    const double dUsed = job.dSpecifiedWidth + job.nRightMargin + nBand;
    // If the band does not fit even at position 0, it goes. Otherwise the position takes what is
    // left: 1800 + 30 + 8 = 1838, so a position of 20 becomes 12.
    if (dUsed > kMaxJobPrintWidthMm) {
        job.bColorBand = 0;
        job.nColorBandPos = 0;
    } else if (dUsed + job.nColorBandPos > kMaxJobPrintWidthMm && job.nColorBandPos != 0) {
        job.nColorBandPos = TruncToInt(kMaxJobPrintWidthMm - dUsed);
    }
}

bool ApplyColorBandChoice(JobItem& job, int bPrevious, int nChoice)
{
    // A cancelled pop-up passes -1 and leaves the flag alone, but the position is still set below.
    if (nChoice == 0 || nChoice == 1)
        job.bColorBand = nChoice;
    job.nColorBandPos = job.bColorBand != 0 ? kColorBandPosMm : 0;
    const double dTotal = job.dSpecifiedWidth + job.nRightMargin + ColorBandWidth(job) + job.nColorBandPos;
    // Width 1800, margin 25, band 8 and position 20 make 1853, which is over 1850 and is refused.
    if (dTotal > kMaxJobPrintWidthMm) {
        job.bColorBand = bPrevious;
        job.nColorBandPos = 0;
        return false;
    }
    return true;
}

void TogglePrintDirection(JobItem& job)
{
    job.nDirection = job.nDirection == 0 ? 1 : 0;
}

void ApplyPrintModeChoice(JobItem& job, int nChoice)
{
    // The bounds match the twelve buttons and keep the index inside the choice table.
    if (nChoice >= 0 && nChoice < 12)
        job.nPrintMode = kPrintModeChoices[nChoice].nPrintMode;
}
