#pragma once
// Types on the open key pads as an operator does: a number on the numeric pad, a code on the
// password pad; then presses OK.

#include "platform/test_seam.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_multi_dlg.h"

#include <string>

namespace screentest {

// The pad button of a digit '0' to '9'.
inline UINT ButtonOfDigit(char ch)
{
    return ch == '0' ? IDC_KEYPAD_DIGIT0 : IDC_KEYPAD_DIGIT1 + static_cast<UINT>(ch - '1');
}

inline void TypeOnKeyPad(CDialog& pad, const std::string& text)
{
    namespace pt = platform::test;
    pt::Click(pad, IDC_KEYPAD_CLEAR);
    for (const char ch : text) {
        if (ch == '-')
            pt::Click(pad, IDC_KEYPAD_MINUS);
        else if (ch == '.')
            pt::Click(pad, IDC_KEYPAD_POINT);
        else
            pt::Click(pad, ButtonOfDigit(ch));
    }
    pt::Click(pad, IDOK);
}

inline void TypeOnPasswordPad(CDialog& pad, const std::string& code)
{
    for (const char ch : code)
        platform::test::Click(pad, ButtonOfDigit(ch));
    platform::test::Click(pad, IDOK);
}

// What the next key pad offers, seen before it is cancelled.
struct KeyPadSeen {
    int nMax = 0;      // without decimals
    double dMax = 0.0; // with decimals
    CString strUnit;
};

inline void CancelNextKeyPad(KeyPadSeen& seen)
{
    platform::test::OnNextModal([&seen](CDialog& d) {
        auto& pad = static_cast<CKeyPadMultiDlg&>(d);
        seen.nMax = pad.m_nMax;
        seen.dMax = pad.m_dMax;
        seen.strUnit = pad.m_strUnit;
        platform::test::Click(d, IDCANCEL);
    });
}

} // namespace screentest
