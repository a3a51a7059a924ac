#pragma once
// CWashingWaitDlg: one belt cleaning (REG_WASHING_START, then REG_WASHING_DONE until done).

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_WASHING_WAIT_DLG = 433;

class CWashingWaitDlg : public CWaitActionDlg {
public:
    explicit CWashingWaitDlg(CWnd* pParent = nullptr);
};
