#pragma once
// How the head screens show their values: tenths (0.1 V, 0.1 degree, 0.1 mm) with one
// decimal, and the head gap screens' lengths in millimetres or, with g_nUnitSystem 1, inches.

#include "platform/cstring.h"

// "%.1f" of the value in tenths: -127 is "-12.7", 0xFFFF is "6553.5".
CString TenthsText(int nTenths);

// Whether the head gap screens show and take inches.
bool HeadGapInInches();
// A gap in tenths of a millimetre: "9.0", or "0.354" inches.
CString GapText(int nTenths);
// The head base position in whole millimetres: "900", or "35.43" inches.
CString BasePositionText(int nMillimetres);
// A jog of the base position by nMillimetres: "+100 mm", or "3.94 Inch".
CString JogCaption(int nMillimetres);
// The unit beside a length: "mm" or "Inch".
CString LengthUnitText();
