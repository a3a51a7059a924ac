#pragma once
// Metric to imperial and back. The factors are the exact doubles the screens have always used.

double MeterToFeet(double dValue);
double MeterToInch(double dValue);
double MeterToYard(double dValue);
double MillimeterToFeet(double dValue);
double MillimeterToInch(double dValue);
double MillimeterToYard(double dValue);
double SquareMeterToSquareFeet(double dValue);
double InchToMillimeter(double dValue);

// How a held length meets the key pad in inch mode: the unit it is held in and the pad's
// decimals (its integer counts hundredths or thousandths of an inch).
struct InchKeyPad {
    int nHeldPerMillimetre; // 1: whole millimetres, 10: tenths of a millimetre
    int nDecimals;          // 2 or 3
};
inline constexpr InchKeyPad kInchPadMillimetres{1, 2};
inline constexpr InchKeyPad kInchPadTenths{10, 3};
inline constexpr InchKeyPad kInchPadPrintOrigin{10, 2};

// A held length (a value or one of its limits) as the key pad's integer, rounded to nearest.
int HeldLengthToKeyPadInch(int nHeld, InchKeyPad pad);
// The key pad's integer back in the held unit, rounded to nearest. An entry equal to what
// HeldLengthToKeyPadInch(nHeldShown) showed gives back nHeldShown itself, so a value
// confirmed unchanged keeps its millimetres.
int KeyPadInchToHeldLength(int nKeyPad, int nHeldShown, InchKeyPad pad);
