#pragma once
// CMainLogoTab: the model page of the main dialog, shown under the first tab of every tab set.

#include "screens/host/screen_page.h"

constexpr UINT IDD_MAIN_LOGO_TAB = 507;

class CMainLogoTab : public CScreenPage {
public:
    explicit CMainLogoTab(CWnd* pParent = nullptr);
};
