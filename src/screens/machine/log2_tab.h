#pragma once
// CLog2Tab: the error log page of the main dialog.

#include "screens/host/screen_page.h"

constexpr UINT IDD_LOG2_TAB = 471;

class CLog2Tab : public CScreenPage {
public:
    explicit CLog2Tab(CWnd* pParent = nullptr);
};
