#include "screens/jobs/job_history_tab.h"

#include "screens/jobs/rtl_file_information.h"
#include "text/texts.h"

namespace {
// The page's controls come with its screen; the main dialog places it inside its tab control,
// and its caption table names them.
const DialogTemplateRegistrar kRegisterJobHistoryTab({
    .id = IDD_JOB_HISTORY_TAB,
    .cx = 556,
    .cy = 296,
    .pointSize = 8,
    .style = WS_CHILD,
    .captions = WithRtlFileInformation({
        {1774, g_strTotalNumberHistory},
        {1681, g_strExport},
        {1680, g_strDelete_2},
        {1017, g_strDeleteAll},
        {1401, g_strRtlFileInformation_2},
        {1733, g_strJobName_2},
        {1756, g_strMemo_2},
        {1775, g_strPrintedLength_2},
        {1776, g_strPrintedDate_2},
    }),
});
} // namespace

CJobHistoryTab::CJobHistoryTab(CWnd* pParent) : CScreenPage(IDD_JOB_HISTORY_TAB, pParent)
{
}
