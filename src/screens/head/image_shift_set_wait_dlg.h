#pragma once
// CImageShiftSetWaitDlg: one write of the left margin and the feed amount; IDOK written,
// IDCANCEL after "Write Fail".

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_IMAGE_SHIFT_SET_WAIT_DLG = 381;

class CImageShiftSetWaitDlg : public CWaitActionDlg {
public:
    explicit CImageShiftSetWaitDlg(CWnd* pParent = nullptr);

    int m_nLeftMargin = 0; // 0.1 mm
    int m_nFeed = 0;       // 0.1 mm, signed
};
