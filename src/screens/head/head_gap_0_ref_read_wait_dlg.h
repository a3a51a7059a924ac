#pragma once
// CHeadGap0RefReadWaitDlg: asks the controller for the zero reference that belongs to a gap
// reference and reads it once; on OK it stands in the reply member m_nHeadGap0RefResult.

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_HEAD_GAP_0_REF_READ_WAIT_DLG = 430;

class CHeadGap0RefReadWaitDlg : public CWaitActionDlg {
public:
    explicit CHeadGap0RefReadWaitDlg(CWnd* pParent = nullptr);

    int m_nGapRef = 0;
};
