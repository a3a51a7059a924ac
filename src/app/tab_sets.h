#pragma once
// The tab sets of the operator access levels: which tabs the main tab control offers at each
// level, with their titles, icons and pages.

#include "screens/host/screen_page.h"

#include <span>

class CHelmoDlg;

struct TabSetEntry {
    int nIndex;
    const char* const* pszTitle; // a text table; null for the model tab
    int nImage;                  // index in m_imgTab
    CScreenPage& (*pfnPage)(CHelmoDlg& dlg);
};

constexpr int kAccessLevels = 4;
// The model tab's title, the same in every language.
constexpr const char* kModelTabTitle = "PX-7362  ";

// The tabs of level 0 to 3, in index order.
std::span<const TabSetEntry> TabSet(int nLevel);
// The fifteen pages in the order they are created.
std::span<CScreenPage& (*const)(CHelmoDlg& dlg)> PageCreationOrder();
