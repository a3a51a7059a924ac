/*
 * Lets the operator type a length in millimetres or inches while the caller's value stays in its
 * metric unit. EnterHeadGapLength picks the decimals and the inch pad for the held unit and leaves
 * the entry to EnterLengthOnKeyPad.
 */
#include "screens/head/head_gap_entry.h"

#include "screens/head/head_value_texts.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"
#include "units/unit_conversion.h"

#include <algorithm>

INT_PTR EnterLengthOnKeyPad(const char* pszTitle, int* pValue, int nMin, int nMax, CWnd* pButton, int nMetricDecimals,
                            bool bInches, InchKeyPad pad)
{
    if (!bInches)
        return Host().KeyPadInput(pszTitle, pValue, nMin, nMax, pButton, g_strMm[g_nLanguage], nMetricDecimals);
    int nPad = HeldLengthToKeyPadInch(*pValue, pad);
    const INT_PTR nResult = Host().KeyPadInput(pszTitle, &nPad, HeldLengthToKeyPadInch(nMin, pad),
                                               HeldLengthToKeyPadInch(nMax, pad), pButton, "[Inch]", pad.nDecimals);
    // The old value goes into the conversion so that an unchanged entry can be recognised. The
    // limits were converted for the pad too, so the clamp holds the result within the metric ones.
    if (nResult == IDOK)
        *pValue = std::clamp(KeyPadInchToHeldLength(nPad, *pValue, pad), nMin, nMax);
    return nResult;
}

INT_PTR EnterHeadGapLength(const char* pszTitle, int* pValue, int nMin, int nMax, CWnd* pButton, HeldLength held)
{
    const bool bTenths = held == HeldLength::Tenths;
    return EnterLengthOnKeyPad(pszTitle, pValue, nMin, nMax, pButton, bTenths ? 1 : 0, HeadGapInInches(),
                               bTenths ? kInchPadTenths : kInchPadMillimetres);
}
