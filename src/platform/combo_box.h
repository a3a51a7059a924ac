#pragma once
// CComboBox: drop-down lists (CBS_DROPDOWNLIST) and drop-down combo boxes (CBS_DROPDOWN).

#include "platform/wnd.h"

constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
public:
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString); // -1 appends
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;      // CB_ERR when none
    int SetCurSel(int nSelect); // -1 clears
    int GetLBText(int nIndex, CString& rString) const;
};
