#pragma once
// The value-entry routine of the screens: a value held as an integer in units of
// 10^-nDecimals (two decimals: 12.35 is held as 1235), typed on CKeyPadMultiDlg within
// nMin to nMax (same units, inclusive). After OK the value is written to *pValue and shown
// on pButton with nDecimals decimals; otherwise neither changes.
//
// Returns IDOK when the value was written, IDCANCEL when the operator cancelled, -1 when
// nDecimals lies outside 0 to 3 ("Key Pad Error !") or the pad could not be created.
// CHelmoDlg::KeyPadInput forwards its arguments unchanged.

#include "platform/wnd.h"

INT_PTR KeyPadInputRun(CString strTitle, int* pValue, int nMin, int nMax, CWnd* pButton, CString strUnit,
                       int nDecimals);
