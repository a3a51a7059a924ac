#pragma once
// Types a number on the open numeric key pad as an operator does, then presses OK.

#include "platform/test_seam.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_multi_dlg.h"

#include <string>

namespace screentest {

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
            pt::Click(pad, ch == '0' ? IDC_KEYPAD_DIGIT0 : IDC_KEYPAD_DIGIT1 + static_cast<UINT>(ch - '1'));
    }
    pt::Click(pad, IDOK);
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
