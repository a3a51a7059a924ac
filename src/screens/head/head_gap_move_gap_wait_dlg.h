#pragma once
// CHeadGapMoveGapWaitDlg: moves the heads by a gap difference (tenths of a millimetre, signed).

#include "screens/head/head_wait_step_dlg.h"

constexpr UINT IDD_HEAD_GAP_MOVE_GAP_WAIT_DLG = 244;

class CHeadGapMoveGapWaitDlg : public CHeadWaitStepDlg {
public:
    explicit CHeadGapMoveGapWaitDlg(CWnd* pParent = nullptr);

    int m_nGapDelta = 0;

protected:
    void RunStep() override;
};
