#pragma once
// CFeedRemainDistWaitDlg: one write of the media remain distance (REG_MEDIA_REMAIN_DISTANCE)
// 500 ms after it opens.

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_FEED_REMAIN_DIST_WAIT_DLG = 266;

class CFeedRemainDistWaitDlg : public CWaitActionDlg {
public:
    explicit CFeedRemainDistWaitDlg(CWnd* pParent = nullptr);
};
