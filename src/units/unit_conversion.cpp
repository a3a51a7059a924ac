/*
 * Multiplies lengths and areas by fixed factors, and carries a held metric length to the integer
 * of an inch key pad and back. The two key pad functions belong together: the way back first
 * repeats the way out, to recognise an entry that was not changed.
 */
#include "units/unit_conversion.h"

#include <cmath>

namespace {
constexpr double kMeterToFeet = 3.2808398950131235;
constexpr double kMeterToInch = 39.37007874015748;
constexpr double kMeterToYard = 1.0936132983377078;
constexpr double kMillimeterToFeet = 0.0032808398950131233;
constexpr double kMillimeterToInch = 0.03937007874015749;
constexpr double kMillimeterToYard = 0.0010936132983377078;
constexpr double kSquareMeterToSquareFeet = 10.763910416709724;
constexpr double kInchToMillimeter = 25.4;

int RoundToInt(double d)
{
    return static_cast<int>(std::lround(d));
}

// Held units to the key pad's scale of a millimetre (hundredths or thousandths): 100, 100 or 10.
double KeyPadScale(InchKeyPad pad)
{
    return (pad.nDecimals == 3 ? 1000.0 : 100.0) / pad.nHeldPerMillimetre;
}
} // namespace

// clang-format off
double MeterToFeet(double dValue) { return dValue * kMeterToFeet; }
double MeterToInch(double dValue) { return dValue * kMeterToInch; }
double MeterToYard(double dValue) { return dValue * kMeterToYard; }
double MillimeterToFeet(double dValue) { return dValue * kMillimeterToFeet; }
double MillimeterToInch(double dValue) { return dValue * kMillimeterToInch; }
double MillimeterToYard(double dValue) { return dValue * kMillimeterToYard; }
double SquareMeterToSquareFeet(double dValue) { return dValue * kSquareMeterToSquareFeet; }
double InchToMillimeter(double dValue) { return dValue * kInchToMillimeter; }
// clang-format on

int HeldLengthToKeyPadInch(int nHeld, InchKeyPad pad)
{
    // For 25 whole millimetres and two decimals the scale is 100: 2500 hundredths of a millimetre
    // make 98.4, so the pad gets 98.
    return RoundToInt(MillimeterToInch(static_cast<double>(nHeld) * KeyPadScale(pad)));
}

int KeyPadInchToHeldLength(int nKeyPad, int nHeldShown, InchKeyPad pad)
{
    // Rounding twice could move the value. With tenths held and two decimals, 4 shows as 2, and 2
    // converted back is 5.08, hence 5; this test returns the 4.
    if (nKeyPad == HeldLengthToKeyPadInch(nHeldShown, pad))
        return nHeldShown;
    return RoundToInt(InchToMillimeter(static_cast<double>(nKeyPad)) / KeyPadScale(pad));
}
