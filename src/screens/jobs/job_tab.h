#pragma once
// CJobTab: the job list page of the main dialog.

#include "screens/host/job_tab_values.h"
#include "screens/host/screen_page.h"

constexpr UINT IDD_JOB_TAB = 446;

class CJobTab : public CScreenPage, public JobTabValues {
public:
    explicit CJobTab(CWnd* pParent = nullptr);
};
