#include "app/print_speed_texts.h"

#include "units/unit_conversion.h"

#include <algorithm>

namespace {

// 65535:59:59, the most the remaining time's text shows.
constexpr double kLongestRemainingSeconds = 65535.0 * 3600.0 + 59.0 * 60.0 + 59.0;

} // namespace

bool MakePrintSpeedTexts(LONGLONG nSeconds, double dWidthMm, double dFedMm, double dJobFeedMm, int nUnitSystem,
                         PrintSpeedTexts& texts)
{
    if (nSeconds <= 0 || !(dFedMm > 0.0))
        return false;
    const auto dSeconds = static_cast<double>(nSeconds);
    texts.dAreaSpeed = (dWidthMm / 1000.0) * (dFedMm / 1000.0) * 3600.0 / dSeconds;
    const double dLinearMmPerHour = dFedMm * 3600.0 / dSeconds;
    if (nUnitSystem == 1) {
        texts.strLinearSpeed.Format("%.2lf[ft/h]", MeterToFeet(dLinearMmPerHour / 1000.0));
        texts.strAreaSpeed.Format("%.2lf[ft²/h]", SquareMeterToSquareFeet(texts.dAreaSpeed));
    } else {
        texts.strLinearSpeed.Format("%.1lf[m/h]", dLinearMmPerHour / 1000.0);
        texts.strAreaSpeed.Format("%.1lf[㎡/h]", texts.dAreaSpeed);
    }

    // The estimate of a feed far below the job's is cut at the longest time the text shows,
    // so that it never overflows nor wraps its 16-bit hours round to a small number.
    const double dRemain = std::min(dSeconds * dJobFeedMm / dFedMm - dSeconds, kLongestRemainingSeconds);
    const LONGLONG nRemain = dRemain > 0.0 ? static_cast<LONGLONG>(dRemain) : 0;
    const LONGLONG nSecond = nRemain % 60;
    const LONGLONG nMinute = ((nRemain - nSecond) / 60) % 60;
    const auto nHour = static_cast<WORD>((nRemain - nSecond - 60 * nMinute) / 3600);
    texts.strRemainingTime.Format(" (%d:%02d:%02d)", static_cast<int>(nHour), static_cast<int>(nMinute),
                                  static_cast<int>(nSecond));
    return true;
}
