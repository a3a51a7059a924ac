#pragma once
// Control notifications: the WM_COMMAND codes and the WM_NOTIFY records the screens handle.

#include "platform/messages.h"

// WM_COMMAND notification codes (high word of wParam).
constexpr UINT BN_CLICKED = 0;

// WM_NOTIFY: every record starts with this header.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
using LPNMHDR = NMHDR*;

constexpr UINT NM_CLICK = 0u - 2u;
constexpr UINT NM_DBLCLK = 0u - 3u;
constexpr UINT NM_CUSTOMDRAW = 0u - 12u;
constexpr UINT TCN_SELCHANGE = 0u - 551u;
constexpr UINT TCN_SELCHANGING = 0u - 552u;
// From the header of a report-view list; the header's control id is 0.
constexpr UINT HDN_ITEMCLICK = 0u - 322u;
constexpr UINT LVN_ITEMCHANGED = 0u - 101u;

// NM_CLICK and NM_DBLCLK of a list control.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction; // list client coordinates
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// LVN_ITEMCHANGED: one row's LVIS_SELECTED or LVIS_FOCUSED state changed, from uOldState to
// uNewState; uChanged is LVIF_STATE.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;
constexpr UINT LVIF_STATE = 0x8;

// HDN_ITEMCLICK.
struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;
    void* pitem = nullptr;
};
using LPNMHEADER = NMHEADER*;

// NM_CUSTOMDRAW of a list control.
using HDC = struct HDC__*;
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    HDC hdc = nullptr;
    RECT rc;
    DWORD_PTR dwItemSpec = 0; // the row
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};
struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    int iSubItem = 0;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_ITEM = 0x00010000;
constexpr DWORD CDDS_SUBITEM = 0x00020000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;

constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020; // the same bit, at the item stage
// A colour the custom-draw handler leaves as it is.
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;
