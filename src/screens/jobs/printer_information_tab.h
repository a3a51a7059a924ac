#pragma once
// CPrinterInformationTab: the printer information page of the main dialog.

#include "screens/host/screen_page.h"

constexpr UINT IDD_PRINTER_INFORMATION_TAB = 445;

class CPrinterInformationTab : public CScreenPage {
public:
    explicit CPrinterInformationTab(CWnd* pParent = nullptr);
};
