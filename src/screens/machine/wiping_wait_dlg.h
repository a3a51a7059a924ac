#pragma once
// CWipingWaitDlg: one head wiping (REG_WIPING_START, then REG_WIPING_DONE until done).

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_WIPING_WAIT_DLG = 432;

class CWipingWaitDlg : public CWaitActionDlg {
public:
    explicit CWipingWaitDlg(CWnd* pParent = nullptr);
};
