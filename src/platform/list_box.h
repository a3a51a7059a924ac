#pragma once
// CListBox: a list of text lines; LBS_SORT keeps AddString's lines in order.

#include "platform/wnd.h"

constexpr int LB_ERR = -1;

class CListBox : public CWnd {
public:
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem); // -1 appends
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect); // -1 clears; the line is scrolled into view
    int GetText(int nIndex, CString& rString) const;
};
