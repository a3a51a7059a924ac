#pragma once
// CJobHistoryTab: the job history page of the main dialog.

#include "platform/dialog.h"

constexpr UINT IDD_JOB_HISTORY_TAB = 447;

class CJobHistoryTab : public CDialog {
public:
    explicit CJobHistoryTab(CWnd* pParent = nullptr);

    int m_nJobHistorySort = 0;  // "Job History Sort"
};
