#pragma once
// The delay scales of the line arrangers: the 300-dpi delays times num / den, rounded down.
// Y300 is the 198-line span, Y600 the 396-line span; Y900 (x3, 594 lines) and Y450 (x1.5,
// 297 lines) serve the 900-dpi-across resolutions.

#include "print/pack/nozzle_delay_map.h"

#include <array>

struct DelayScale {
    int nSpan;                                 // longest delay: the flush lines and the headroom
    std::array<int, kDelayClasses> classDelay; // per delay class, 0 to nSpan
};

consteval DelayScale MakeDelayScale(int num, int den)
{
    DelayScale s{kDelaySpanY300 * num / den, {}};
    for (int c = 0; c < kDelayClasses; ++c)
        s.classDelay[c] = classDelayY300[c] * num / den;
    return s;
}

constexpr DelayScale kDelayScaleY300 = MakeDelayScale(1, 1);
constexpr DelayScale kDelayScaleY450 = MakeDelayScale(3, 2);
constexpr DelayScale kDelayScaleY600 = MakeDelayScale(2, 1);
constexpr DelayScale kDelayScaleY900 = MakeDelayScale(3, 1);

// The lines back along the walk that class c reads: its delay, or span minus it in a reverse
// pass (direction 1).
constexpr int WalkDelay(const DelayScale& scale, int cls, bool bDir1)
{
    return bDir1 ? scale.nSpan - scale.classDelay[cls] : scale.classDelay[cls];
}
