/*
 * Runs the voltage pad on doubles while the caller keeps tenths, so the limits and the value are
 * divided by ten going in and the result is multiplied and rounded coming out.
 */
#include "screens/input/key_pad_input_head_volt.h"

#include "text/texts.h"
#include "screens/input/keypad_head_volt_dlg.h"

#include <cmath>
#include <utility>

INT_PTR KeyPadInputHeadVoltRun(CString strTitle, int* pValue, int* pOnOff, int nMin, int nMax, CWnd* pButton,
                               CString strUnit)
{
    CKeyPadHeadVoltDlg dlg;
    const int nBefore = *pValue;
    dlg.m_strUnit = std::move(strUnit);
    dlg.m_strTitle = std::move(strTitle);
    dlg.m_dMin = nMin / 10.0;
    dlg.m_dMax = nMax / 10.0;
    dlg.m_dCurrent = *pValue / 10.0;
    dlg.m_nOnOff = *pOnOff;

    const INT_PTR nResult = dlg.DoModal();
    if (nResult == IDOK) {
        *pValue = static_cast<int>(std::llround(dlg.m_dValue * 10.0));
        *pOnOff = dlg.m_nOnOff;
        CString strButton;
        if (dlg.m_nOnOff != 0)
            strButton.Format("%.1f", dlg.m_dValue);
        else
            strButton = g_strOff[g_nLanguage];
        if (pButton)
            pButton->SetWindowText(strButton);
    }
    // The result follows the value, not the button pressed: any ending that leaves *pValue as it
    // was gives IDCANCEL, a failed DoModal included.
    return *pValue == nBefore ? IDCANCEL : nResult;
}
