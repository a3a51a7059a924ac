// The calibration page's feed compensation table: Feed File Load and Feed Comp. View.
#include "screens/calibration/calibration_tab.h"

#include "screens/calibration/calib_file_prompts.h"
#include "screens/calibration/feed_compen_value_view_dlg.h"
#include "link/parameter_blocks.h"
#include "platform/message_box.h"
#include "screens/host/program_settings.h"
#include "screens/host/screen_host.h"
#include "screens/host/screen_link.h"
#include "screens/settings/settings_notice.h"
#include "screens/settings/ship_file_commands.h"
#include "text/texts.h"

namespace {

constexpr const char* kFeedFileFilter = "txt files(*.txt)|*.txt|All fIles(*.*)|*.*||";

} // namespace

void CCalibrationTab::OnBnClickedFeedFileLoad()
{
    const CString strPath = ChooseCalibFileToLoad(this, "txt", kFeedFileFilter);
    if (strPath.IsEmpty())
        return;
    m_strFeedFilePath = strPath;
    const int nResult = ReadFeedCompFile(m_strFeedFilePath, g_abyFeedCompTable);
    // The controller is given the table in effect, the old one after a failed read.
    const bool bWritten = WriteFeedCompenTable();
    if (nResult == 0)
        Host().SaveSettings();
    // A table that did not all reach the controller is no successful load.
    const bool bLoaded = nResult == 0 && bWritten;
    ShowNotice(bLoaded ? g_strLoadOk[g_nLanguage] : g_strLoadFail[g_nLanguage], g_strNo);
}

bool CCalibrationTab::WriteFeedCompenTable()
{
    bool bAll = true;
    for (int k = 0; k < kFeedCompenBlockCount; ++k)
        if (Protocol().WriteBlock(BuildFeedCompenTableBlock(g_abyFeedCompTable, k)) != TRANSACTION_REPLIED) {
            AfxMessageBox("Feed Compensation Data Write Error !", MB_OK);
            bAll = false;
        }
    return bAll;
}

void CCalibrationTab::OnBnClickedFeedCompView()
{
    CFeedCompenValueViewDlg dlg;
    dlg.DoModal();
}
