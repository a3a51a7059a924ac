#pragma once
// CCleaningWaitDlg: one head cleaning (REG_CLEANING_START, then REG_CLEANING_DONE until done).

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_CLEANING_WAIT_DLG = 431;

class CCleaningWaitDlg : public CWaitActionDlg {
public:
    explicit CCleaningWaitDlg(CWnd* pParent = nullptr);
};
