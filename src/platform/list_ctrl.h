#pragma once
// CListCtrl: a list control in report view: columns with widths and alignment, rows of
// text cells, single or multiple selection (LVS_SINGLESEL), full-row selection and grid
// lines (extended styles), a row height raised by the small image list, per-row colours by
// NM_CUSTOMDRAW, and NM_CLICK / NM_DBLCLK with the row and column under the pointer
// (row -1 beside the rows). A click on a column header sends HDN_ITEMCLICK from id 0.
// Every change of a row's selected or focused state sends LVN_ITEMCHANGED, whether a click, a
// key (arrows, Home, End, Page Up, Page Down, a typed character), a drag or SetItemState made
// it; deleted rows send none, as on Windows.
// Rectangles are in the list's client coordinates, the header included.

#include "platform/captions.h"
#include "platform/wnd.h"

#include <span>

class CImageList;

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};

constexpr UINT LVCF_FMT = 0x1;
constexpr UINT LVCF_WIDTH = 0x2;
constexpr UINT LVCF_TEXT = 0x4;
constexpr UINT LVCF_SUBITEM = 0x8;
constexpr int LVCFMT_LEFT = 0x0;
constexpr int LVCFMT_RIGHT = 0x1;
constexpr int LVCFMT_CENTER = 0x2;
constexpr int LVCFMT_JUSTIFYMASK = 0x3;

constexpr UINT LVIS_FOCUSED = 0x1;
constexpr UINT LVIS_SELECTED = 0x2;
constexpr int LVNI_ALL = 0x0;
constexpr int LVNI_FOCUSED = 0x1;
constexpr int LVNI_SELECTED = 0x2;
constexpr UINT LVIR_BOUNDS = 0;
constexpr UINT LVIR_ICON = 1;
constexpr UINT LVIR_LABEL = 2;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr int LVSIL_STATE = 2;

// A column of a report list: its heading (a text table, shown at the current language), its
// width in pixels and the alignment of its cells.
struct ListColumn {
    TextTable pszHeading = nullptr;
    int nWidth = -1;
    int nFormat = LVCFMT_LEFT;
};

class CListCtrl : public CWnd {
public:
    // The list's columns from the table, as InsertColumn would insert them; a list that has
    // them already only takes their headings again (the language switch).
    void SetupColumns(std::span<const ListColumn> columns);
    // Column 0 is always inserted left-aligned; SetColumn can change it afterwards.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);

    int InsertItem(int nItem, LPCTSTR lpszItem); // the row's index, -1 on failure
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;

    // LVIS_SELECTED and LVIS_FOCUSED; nItem -1 means every row.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    // The next row after nItem (-1: from the first) with the LVNI_ flags.
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;

    int GetTopIndex() const;
    int GetCountPerPage() const; // rows that fit wholly
    BOOL GetItemRect(int nItem, RECT* lpRect, UINT nCode) const;
    // Column 0 with LVIR_BOUNDS gives the whole row, as on Windows.
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);

    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
};
