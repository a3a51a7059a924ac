#pragma once
// CTestPrintTab: the test print page of the main dialog.

#include "screens/host/screen_page.h"

constexpr UINT IDD_TEST_PRINT_TAB = 469;

class CTestPrintTab : public CScreenPage {
public:
    explicit CTestPrintTab(CWnd* pParent = nullptr);
};
