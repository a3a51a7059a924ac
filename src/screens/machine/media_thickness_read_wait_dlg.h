#pragma once
// CMediaThicknessReadWaitDlg: one read of the measured media thickness (REG_MEDIA_THICKNESS
// into m_nMediaThicknessRead of the calibration tab).

#include "screens/machine/wait_action_dlg.h"

constexpr UINT IDD_MEDIA_THICKNESS_READ_WAIT_DLG = 438;

class CMediaThicknessReadWaitDlg : public CWaitActionDlg {
public:
    explicit CMediaThicknessReadWaitDlg(CWnd* pParent = nullptr);
};
