#pragma once
// CLog2Tab: the error log page of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_LOG2_TAB = 471;

class CLog2Tab : public CDialog {
public:
    explicit CLog2Tab(CWnd* pParent = nullptr);
};
