/*
 * Hands a key pad request unchanged to the free function KeyPadInputRun and returns its result.
 */
#include "app/helmo_dlg.h"

#include "screens/input/key_pad_input.h"

INT_PTR CHelmoDlg::KeyPadInput(CString strTitle, int* pValue, int nMin, int nMax, CWnd* pButton, CString strUnit,
                               int nDecimals)
{
    return KeyPadInputRun(strTitle, pValue, nMin, nMax, pButton, strUnit, nDecimals);
}
