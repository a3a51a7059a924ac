#pragma once
// CRollerWaitDlg: moves the roller up or down (REG_ROLLER_START, then REG_ROLLER_DONE until done).

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_ROLLER_WAIT_DLG = 434;

class CRollerWaitDlg : public CWaitActionDlg {
public:
    explicit CRollerWaitDlg(CWnd* pParent = nullptr);
};
