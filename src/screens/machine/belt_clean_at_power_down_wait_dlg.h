#pragma once
// CBeltCleanAtPowerDownWaitDlg: the belt cleaning when the program closes
// (REG_BELT_CLEAN_POWER_DOWN_START, then its done register until done).

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_BELT_CLEAN_AT_POWER_DOWN_WAIT_DLG = 500;

class CBeltCleanAtPowerDownWaitDlg : public CWaitActionDlg {
public:
    explicit CBeltCleanAtPowerDownWaitDlg(CWnd* pParent = nullptr);
};
