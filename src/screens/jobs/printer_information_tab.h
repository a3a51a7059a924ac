#pragma once
// CPrinterInformationTab: the printer information page of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_PRINTER_INFORMATION_TAB = 445;

class CPrinterInformationTab : public CDialog {
public:
    explicit CPrinterInformationTab(CWnd* pParent = nullptr);
};
