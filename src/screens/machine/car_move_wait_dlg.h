#pragma once
// CCarMoveWaitDlg: moves the carriage to a target position in two phases
// (REG_CARRIAGE_MOVE_START with the target, then REG_CARRIAGE_MOVE2_START).

#include "screens/machine/two_phase_move_dlg.h"

constexpr UINT IDD_CAR_MOVE_WAIT_DLG = 227;

class CCarMoveWaitDlg : public CTwoPhaseMoveDlg {
public:
    explicit CCarMoveWaitDlg(CWnd* pParent = nullptr);

    int m_nTargetPos = 0;  // micrometres
    int m_nMoveOption = 0; // its low byte is sent

protected:
    TransactionResult WriteFirstStart() override;
};
