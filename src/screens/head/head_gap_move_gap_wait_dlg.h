#pragma once
// CHeadGapMoveGapWaitDlg: moves the heads by a gap difference (tenths of a millimetre, signed).

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_HEAD_GAP_MOVE_GAP_WAIT_DLG = 244;

class CHeadGapMoveGapWaitDlg : public CWaitActionDlg {
public:
    explicit CHeadGapMoveGapWaitDlg(CWnd* pParent = nullptr);

    int m_nGapDelta = 0;
};
