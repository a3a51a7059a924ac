/*
 * Wraps one modal run of CKeyPadMultiDlg around a scaled integer, converting the limits and the
 * value on the way in and the result on the way out. nDecimals picks the dialog members that carry
 * them: the int ones for whole numbers, the double ones otherwise.
 */
#include "screens/input/key_pad_input.h"

#include "screens/input/keypad_entry_text.h"
#include "screens/input/keypad_multi_dlg.h"

#include <cmath>
#include <utility>

namespace {

const char* const kValueFormats[] = {"%d", "%.1f", "%.2f", "%.3f"};

} // namespace

INT_PTR KeyPadInputRun(CString strTitle, int* pValue, int nMin, int nMax, CWnd* pButton, CString strUnit, int nDecimals)
{
    CKeyPadMultiDlg dlg;
    CString strButton;
    dlg.m_strUnit = std::move(strUnit);
    dlg.m_strTitle = std::move(strTitle);
    if (nDecimals == 0) {
        dlg.m_nMin = nMin;
        dlg.m_nMax = nMax;
        dlg.m_nCurrent = *pValue;
    } else if (nDecimals >= 1 && nDecimals <= 3) {
        dlg.m_dMin = ScaledToDouble(nMin, nDecimals);
        dlg.m_dMax = ScaledToDouble(nMax, nDecimals);
        dlg.m_dCurrent = ScaledToDouble(*pValue, nDecimals);
    } else {
        AfxMessageBox("Key Pad Error !", MB_OK);
        return -1;
    }
    dlg.m_nDecimals = nDecimals;

    const INT_PTR nResult = dlg.DoModal();
    if (nResult != IDOK)
        return nResult;
    if (nDecimals == 0) {
        *pValue = dlg.m_nValue;
        strButton.Format("%d", dlg.m_nValue);
    } else {
        // Rounded, not cut: 0.29 with two decimals is 29, never 28.
        *pValue = static_cast<int>(std::llround(dlg.m_dValue * static_cast<double>(DecimalScale(nDecimals))));
        // 1235 with two decimals shows as 12.35. Format 0 is not reached here, since whole numbers
        // took the branch above, and the test before the dialog keeps the index at 3 or below.
        strButton.Format(kValueFormats[nDecimals], dlg.m_dValue);
    }
    if (pButton)
        pButton->SetWindowText(strButton);
    return nResult;
}
