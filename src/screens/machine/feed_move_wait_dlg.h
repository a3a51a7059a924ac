#pragma once
// CFeedMoveWaitDlg: feeds the media by a distance in two phases (REG_FEED_MOVE_START with the
// distance, then REG_FEED_MOVE2_START), after sending the 600N feed compensation.

#include "screens/machine/two_phase_move_dlg.h"

constexpr UINT IDD_FEED_MOVE_WAIT_DLG = 383;

class CFeedMoveWaitDlg : public CTwoPhaseMoveDlg {
public:
    explicit CFeedMoveWaitDlg(CWnd* pParent = nullptr);

    int m_nFeedDistance = 0; // micrometres

protected:
    void BeforeFirstPhase() override;
    TransactionResult WriteFirstStart() override;
};
