#pragma once
// The text of a dialog's control, as the tests read it.

#include "platform/wnd.h"

namespace helmo_test {

inline CString Text(const CWnd& wnd, UINT nID)
{
    CString s;
    wnd.GetDlgItemText(static_cast<int>(nID), s);
    return s;
}

} // namespace helmo_test
