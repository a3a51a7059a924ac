#pragma once
// CMainLogoTab: the model page of the main dialog, shown under the first tab of every tab set:
// one picture (bitmap 508) at its top left corner.

#include "platform/gdi_objects.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_MAIN_LOGO_TAB = 507;
constexpr UINT kLogoBitmap = 508;

class CMainLogoTab : public CScreenPage {
public:
    explicit CMainLogoTab(CWnd* pParent = nullptr);

    HBITMAP m_hLogoBitmap = nullptr;

protected:
    BOOL OnInitDialog() override;
};
