#pragma once
// CJobTab: the job list page of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_JOB_TAB = 446;

class CJobTab : public CDialog {
public:
    explicit CJobTab(CWnd* pParent = nullptr);

    // 1 while a job started from the job list prints: the main dialog then refuses to close.
    int m_bJobActive = 0;
    int m_bJobPaused = 0;
    int m_bPausedForAbort = 0;  // the main dialog's Abort paused the job before asking
};
