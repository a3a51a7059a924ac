#include "screens/jobs/job_history_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kJobHistoryTabTemplate{.id = IDD_JOB_HISTORY_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterJobHistoryTab(kJobHistoryTabTemplate);
} // namespace

CJobHistoryTab::CJobHistoryTab(CWnd* pParent) : CScreenPage(IDD_JOB_HISTORY_TAB, pParent)
{
}
