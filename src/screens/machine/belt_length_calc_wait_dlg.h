#pragma once
// CBeltLengthCalcWaitDlg: the belt length measurement (REG_BELT_LENGTH_START, then
// REG_BELT_LENGTH_DONE until done, then REG_BELT_LENGTH_RESULT into m_nBeltLengthMeasured of
// the factory settings tab). The opener takes the measurement after IDOK only.

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_BELT_LENGTH_CALC_WAIT_DLG = 440;

class CBeltLengthCalcWaitDlg : public CWaitActionDlg {
public:
    explicit CBeltLengthCalcWaitDlg(CWnd* pParent = nullptr);
};
