#pragma once
// The edits of the job tab's settings buttons on the working copy of the selected job:
// the key pads with their limits in both unit systems, what follows each pad, the repeat
// mode, the colour band and its clamp, the print direction and the print mode.

#include "platform/cstring.h"
#include "screens/jobs/job_item.h"

inline constexpr int kMaxJobPrintWidthMm = 1850; // printed width + margin + colour band + position
inline constexpr int kMaxJobLengthMm = 500000;
inline constexpr int kColorBandWidthMm = 8;
inline constexpr int kColorBandPosMm = 20;

enum class JobPad { kMain, kSub, kMargin, kLocation };

// One key pad call: the value and its limits in the pad's scale (whole millimetres, copies,
// or hundredths of an inch with 2 decimals).
struct JobPadCall {
    const char* const* pszTitle = nullptr;
    CString strUnit;
    int nValue = 0;
    int nMin = 0;
    int nMax = 0;
    int nDecimals = 0;
    int JobItem::*pField = nullptr;
    bool bInches = false;
};

JobPadCall PrepareJobPad(JobPad pad, const JobItem& job, int nUnitSystem);
// The pad's value after OK into its field; an inch value shown and confirmed unchanged
// keeps its millimetres.
void StoreJobPadValue(const JobPadCall& call, int nEntered, JobItem& job);
// What follows a pad, whether or not OK was pressed.
void AfterJobPad(JobPad pad, JobItem& job);

// Counter (0) or Length (1), with the sizes of that mode; a margin that no longer fits
// shrinks, then the colour band is checked.
void SetRepeatMode(JobItem& job, int nRepeatMode);
// A colour band or position that no longer fits goes off or moves in, silently.
void ClampColorBand(JobItem& job);
// The colour band pop-up's choice (0 off, 1 on, -1 cancelled) with the band's position;
// false when the band does not fit: it returns to bPrevious with the position 0.
bool ApplyColorBandChoice(JobItem& job, int bPrevious, int nChoice);
void TogglePrintDirection(JobItem& job);
// A button of the print-mode pop-up (0 to 11); any other choice changes nothing.
void ApplyPrintModeChoice(JobItem& job, int nChoice);
