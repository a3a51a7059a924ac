#pragma once
// CHeadUpWaitDlg: lifts the heads (REG_HEAD_UP_START) and waits until the lift has stopped;
// the head gap screens run it before every carriage move.

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_HEAD_UP_WAIT_DLG = 228;

class CHeadUpWaitDlg : public CWaitActionDlg {
public:
    explicit CHeadUpWaitDlg(CWnd* pParent = nullptr);
};
