#pragma once
// CFeedRemainDistWaitDlg: one write of the media remain distance (REG_MEDIA_REMAIN_DISTANCE)
// 500 ms after it opens.

#include "screens/machine/wait_step_dlg.h"

constexpr UINT IDD_FEED_REMAIN_DIST_WAIT_DLG = 266;

class CFeedRemainDistWaitDlg : public CWaitStepDlg {
public:
    explicit CFeedRemainDistWaitDlg(CWnd* pParent = nullptr);

protected:
    void RunStep() override;
};
