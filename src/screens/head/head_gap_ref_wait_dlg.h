#pragma once
// CHeadGapRefWaitDlg: the head gap reference search at the carriage's base position.

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_HEAD_GAP_REF_WAIT_DLG = 229;

class CHeadGapRefWaitDlg : public CWaitActionDlg {
public:
    explicit CHeadGapRefWaitDlg(CWnd* pParent = nullptr);

    int m_nRefMode = 0; // 1 from the zero-reference screen
};
