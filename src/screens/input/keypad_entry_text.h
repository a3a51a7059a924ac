#pragma once
// Reading a key pad's entry text exactly: "-", digits, ".", digits, as a whole number of
// units of 10^-nDecimals, with no floating-point step in between ("1.15" with 2 decimals
// is 115). Decimals beyond nDecimals are dropped; an empty entry or a lone "-" reads 0.

long long ParseScaledEntry(const char* pszEntry, int nDecimals);

// 10^nDecimals for 0 to 3 decimals.
long long DecimalScale(int nDecimals);

// The scaled value as the nearest double of the decimal number it stands for.
double ScaledToDouble(long long nScaled, int nDecimals);
