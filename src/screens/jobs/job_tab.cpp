#include "screens/jobs/job_tab.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control.
const DialogTemplate kJobTabTemplate{.id = IDD_JOB_TAB, .cx = 556, .cy = 296, .style = WS_CHILD};
const DialogTemplateRegistrar kRegisterJobTab(kJobTabTemplate);
} // namespace

CJobTab::CJobTab(CWnd* pParent) : CScreenPage(IDD_JOB_TAB, pParent)
{
}
