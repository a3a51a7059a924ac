#pragma once
// CSpiralWaitDlg: turns the spiral on or off (REG_SPIRAL_START, then REG_SPIRAL_DONE until done).

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_SPIRAL_WAIT_DLG = 435;

class CSpiralWaitDlg : public CWaitActionDlg {
public:
    explicit CSpiralWaitDlg(CWnd* pParent = nullptr);
};
