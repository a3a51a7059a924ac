#pragma once
// The out-of-range notice of the numeric and head-voltage pads: the typed value and both
// limits, formatted alike, in a CKeyPadMessageDlg. Its result is of no interest.

// A whole number.
void ShowOutOfRangeNotice(int nValue, int nMin, int nMax);
// A value with 1 to 3 decimals, each number shown with that many.
void ShowOutOfRangeNotice(int nDecimals, double dValue, double dMin, double dMax);
