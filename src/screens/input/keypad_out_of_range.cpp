/*
 * Formats the refused value and its limits in the current language and shows them in a modal
 * notice, returning once it is closed.
 */
#include "screens/input/keypad_out_of_range.h"

#include "text/texts.h"
#include "screens/input/keypad_message_dlg.h"

namespace {

// By the number of decimals, 0 to 3.
const char* const* const kValueTexts[] = {g_strInputValue_2, g_strInputValue_3, g_strInputValue_4, g_strInputValue_5};
// The first index is the number of decimals, the second the language. Row 0 is formatted with
// ints, the others with doubles.
const char* const* const kRangeTexts[] = {g_strMinMax, g_strMinMax_3, g_strMinMax_4, g_strMinMax_5};

void Show(const CString& strValue, const CString& strRange)
{
    CKeyPadMessageDlg dlg;
    dlg.m_strNotice = g_strOutRangeInputValues[g_nLanguage];
    dlg.m_strValue = strValue;
    dlg.m_strRange = strRange;
    dlg.DoModal();
}

} // namespace

void ShowOutOfRangeNotice(int nValue, int nMin, int nMax)
{
    CString strValue, strRange;
    strValue.Format(kValueTexts[0][g_nLanguage], nValue);
    strRange.Format(kRangeTexts[0][g_nLanguage], nMin, nMax);
    Show(strValue, strRange);
}

void ShowOutOfRangeNotice(int nDecimals, double dValue, double dMin, double dMax)
{
    // Whole numbers belong to the other overload; any other count shows nothing.
    if (nDecimals < 1 || nDecimals > 3)
        return;
    CString strValue, strRange;
    strValue.Format(kValueTexts[nDecimals][g_nLanguage], dValue);
    strRange.Format(kRangeTexts[nDecimals][g_nLanguage], dMin, dMax);
    Show(strValue, strRange);
}
