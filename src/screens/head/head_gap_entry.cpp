#include "screens/head/head_gap_entry.h"

#include "screens/head/head_value_texts.h"
#include "screens/host/screen_host.h"
#include "text/texts.h"
#include "units/unit_conversion.h"

#include <algorithm>

INT_PTR EnterHeadGapLength(const char* pszTitle, int* pValue, int nMin, int nMax, CWnd* pButton, HeldLength held)
{
    if (!HeadGapInInches())
        return Host().KeyPadInput(pszTitle, pValue, nMin, nMax, pButton, g_strMm[g_nLanguage],
                                  held == HeldLength::Tenths ? 1 : 0);
    const InchKeyPad pad = held == HeldLength::Tenths ? kInchPadTenths : kInchPadMillimetres;
    int nPad = HeldLengthToKeyPadInch(*pValue, pad);
    const INT_PTR nResult = Host().KeyPadInput(pszTitle, &nPad, HeldLengthToKeyPadInch(nMin, pad),
                                               HeldLengthToKeyPadInch(nMax, pad), pButton, "[Inch]", pad.nDecimals);
    if (nResult == IDOK)
        *pValue = std::clamp(KeyPadInchToHeldLength(nPad, *pValue, pad), nMin, nMax);
    return nResult;
}
