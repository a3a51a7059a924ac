#pragma once
// CTestTab: the test page of the main dialog; it keeps the replies of the controller's self tests.

#include "link/machine_status.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_TEST_TAB = 264;

class CTestTab : public CScreenPage, public TestTabReplies {
public:
    explicit CTestTab(CWnd* pParent = nullptr);
};
