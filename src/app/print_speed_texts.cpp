#include "app/print_speed_texts.h"

#include "units/unit_conversion.h"

#include <algorithm>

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

    const auto nEstimated = static_cast<LONGLONG>(dSeconds * dJobFeedMm / dFedMm);
    const LONGLONG nRemain = std::max<LONGLONG>(nEstimated - nSeconds, 0);
    const LONGLONG nSecond = nRemain % 60;
    const LONGLONG nMinute = ((nRemain - nSecond) / 60) % 60;
    const auto nHour = static_cast<WORD>((nRemain - nSecond - 60 * nMinute) / 3600);
    texts.strRemainingTime.Format(" (%d:%02d:%02d)", static_cast<int>(nHour), static_cast<int>(nMinute),
                                  static_cast<int>(nSecond));
    return true;
}
