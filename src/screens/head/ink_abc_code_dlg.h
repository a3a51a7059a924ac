#pragma once
// CInkAbcCodeDlg: the ink code and refill log dialog, a member of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_INK_ABC_CODE_DLG = 382;

class CInkAbcCodeDlg : public CDialog {
public:
    explicit CInkAbcCodeDlg(CWnd* pParent = nullptr);
};
