#pragma once
// The print-speed texts of a job-list job: the linear and area speeds over one measuring
// interval and the estimated remaining time after the window title.

#include "platform/cstring.h"
#include "platform/win_types.h"

struct PrintSpeedTexts {
    double dAreaSpeed = 0.0;  // m² per hour
    CString strLinearSpeed;   // "%.1lf[m/h]" or "%.2lf[ft/h]"
    CString strAreaSpeed;     // "%.1lf[㎡/h]" or "%.2lf[ft²/h]"
    CString strRemainingTime; // " (%d:%02d:%02d)"
};

// nSeconds of the interval, the job's specified width, the media fed in it and the whole
// job's feed, all in mm. False, with nothing computed, when no whole second has passed or
// nothing was fed: there is no speed to show yet.
bool MakePrintSpeedTexts(LONGLONG nSeconds, double dWidthMm, double dFedMm, double dJobFeedMm, int nUnitSystem,
                         PrintSpeedTexts& texts);
