#pragma once
// Types a number on the open numeric key pad as an operator does, then presses OK.

#include "platform/test_seam.h"
#include "ui/input/keypad_keys.h"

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

} // namespace screentest
