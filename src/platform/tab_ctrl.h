#pragma once
// CTabCtrl: a strip of tabs (text and an image of the image list) above a framed area in
// which the screen places its pages. A click on another tab sends TCN_SELCHANGING (a non-zero
// result keeps the old tab) and TCN_SELCHANGE; SetCurSel sends nothing. The first item
// inserted is selected; SetCurSel with an index the strip lacks leaves no tab selected.
// SetItemSize sets the height of the tabs, and their width with TCS_FIXEDWIDTH; otherwise a
// tab is as wide as its image and text.

#include "platform/wnd.h"

class CImageList;

class CTabCtrl : public CWnd {
public:
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage = -1);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int nItem); // the previous selection
    CSize SetItemSize(CSize size);
    CImageList* SetImageList(CImageList* pImageList);
    BOOL GetItemRect(int nItem, RECT* lpRect) const;
};
