#pragma once
// A length of the head gap screens typed on the key pad: a gap value held in tenths of a
// millimetre (one decimal), or the base position in whole millimetres. In inches the pad
// takes thousandths or hundredths of an inch; a value confirmed unchanged keeps its
// millimetres, any other comes back rounded to nearest and within the limits.

#include "platform/wnd.h"
#include "units/unit_conversion.h"

enum class HeldLength {
    Tenths,      // 0.1 mm
    Millimetres, // 1 mm
};

// nMin and nMax in the held unit; the key pad's result (IDOK when the value was taken).
INT_PTR EnterHeadGapLength(const char* pszTitle, int* pValue, int nMin, int nMax, CWnd* pButton, HeldLength held);

// The same for any length: in millimetres with nMetricDecimals ("[mm]"), or, with bInches, on
// the inch pad of the given kind ("[Inch]").
INT_PTR EnterLengthOnKeyPad(const char* pszTitle, int* pValue, int nMin, int nMax, CWnd* pButton, int nMetricDecimals,
                            bool bInches, InchKeyPad pad);
