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

// Key-pad entry of a length in inches. The key pad's integer counts hundredths (2 decimals)
// or thousandths (3 decimals) of an inch; the held value is in millimetres or tenths of a
// millimetre respectively, so both scale by 100 on the way. Rounded to nearest.
int HeldLengthToKeyPadInch(int nHeld);
// Back from the key pad. An entry equal to what HeldLengthToKeyPadInch(nHeldShown) showed
// gives back nHeldShown itself, so a value confirmed unchanged keeps its millimetres.
int KeyPadInchToHeldLength(int nKeyPad, int nHeldShown);
