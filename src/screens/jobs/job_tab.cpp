#include "screens/jobs/job_tab.h"

#include "screens/jobs/rtl_file_information.h"
#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterJobTab({
    .id = IDD_JOB_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
    .captions = WithRtlFileInformation({
        {1734, g_strTotalNumberJobs},
        {1003, g_strSearch},
        {1017, g_strPrint_2},
        {1004, g_strOrder},
        {1015, g_strAllClearOrder},
        {1016, g_strDelete_2},
        {1005, g_strJobSetting},
        {1732, g_strRtlFileInformation_2},
        {1733, g_strJobName_2},
        {1756, g_strMemo_2},
        {1757, g_strStatus_2},
    }),
});
} // namespace

CJobTab::CJobTab(CWnd* pParent) : CScreenPage(IDD_JOB_TAB, pParent)
{
}
