#pragma once
// CJobHistoryTab: the job history page of the main dialog.

#include "screens/host/job_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_JOB_HISTORY_TAB = 447;

class CJobHistoryTab : public CScreenPage, public JobHistoryTabValues {
public:
    explicit CJobHistoryTab(CWnd* pParent = nullptr);
};
