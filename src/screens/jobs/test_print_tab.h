#pragma once
// CTestPrintTab: the test print page of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_TEST_PRINT_TAB = 469;

class CTestPrintTab : public CDialog {
public:
    explicit CTestPrintTab(CWnd* pParent = nullptr);
};
