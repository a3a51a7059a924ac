/*
 * Maps virtual keys to pad buttons, replays such a button as a click command, and rewrites the
 * entry field, so that keyboard and touch share the same handlers.
 */
#include "screens/input/keypad_keys.h"

#include "platform/virtual_keys.h"

UINT DigitPadButtonOf(UINT vk)
{
    // 10 stands for "not a digit key".
    UINT nDigit = 10;
    if (vk >= '0' && vk <= '9')
        nDigit = vk - '0';
    else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        nDigit = vk - VK_NUMPAD0;
    // "7" gives 1030 + 7 - 1 = 1036; "0" is separate because its number follows that of "9".
    if (nDigit < 10)
        return nDigit == 0 ? IDC_KEYPAD_DIGIT0 : IDC_KEYPAD_DIGIT1 + nDigit - 1;
    switch (vk) {
    case VK_DECIMAL:
    case VK_OEM_PERIOD: return IDC_KEYPAD_POINT;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: return IDC_KEYPAD_MINUS;
    case VK_BACK:
    case VK_DELETE: return IDC_KEYPAD_DELETE;
    case VK_RETURN: return IDOK;
    case VK_ESCAPE: return IDCANCEL;
    default: return 0;
    }
}

void PressPadButton(CWnd& pad, UINT nID)
{
    CWnd* pButton = pad.GetDlgItem(static_cast<int>(nID));
    // Sent, not posted, so the handler has finished on return.
    pad.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED),
                    pButton ? reinterpret_cast<LPARAM>(pButton->m_hWnd) : 0);
}

void RefreshEntryField(CEdit& edit, const CString& strText)
{
    edit.SetSel(0, -1);
    edit.ReplaceSel(strText, FALSE);
    edit.SetFocus();
}
