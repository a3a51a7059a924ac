#pragma once
// CTestTab: the test page of the main dialog; it keeps the replies of the controller's self tests.

#include "platform/dialog.h"
#include "link/machine_status.h"

constexpr UINT IDD_TEST_TAB = 264;

class CTestTab : public CDialog, public TestTabReplies {
public:
    explicit CTestTab(CWnd* pParent = nullptr);
};
