#pragma once
// The head-voltage entry: a value held in tenths (125 is 12.5) with its on/off state, typed
// on CKeyPadHeadVoltDlg within nMin to nMax (tenths, inclusive). After OK both are stored
// and pButton shows the value, or "OFF" when the state is off.
//
// Returns IDCANCEL when the stored value is the same as before (after Cancel, or OK with
// the same value even when only the state changed), else IDOK.
// CHelmoDlg::KeyPadInputHeadVolt forwards its arguments unchanged.

#include "platform/wnd.h"

INT_PTR KeyPadInputHeadVoltRun(CString strTitle, int* pValue, int* pOnOff, int nMin, int nMax, CWnd* pButton,
                               CString strUnit);
