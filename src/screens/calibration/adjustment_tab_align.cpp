// The adjustment page's Align files: Load and Save, and the applied copy read and written.

#include "screens/calibration/adjustment_tab.h"

#include "screens/calibration/adjustment_tab_layout.h"
#include "screens/calibration/align_file.h"
#include "link/parameter_blocks.h"
#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "screens/host/file_save_prompt.h"
#include "screens/host/screen_host.h"
#include "screens/settings/settings_notice.h"
#include "screens/settings/settings_text_file.h"
#include "text/texts.h"

#include <cstring>

namespace {

// The folder the Align file dialogs open in.
constexpr const char* kAlignFileFolder = "D:\\PX-7362\\CONFIG";
constexpr const char* kAlignFileFilter = "Align file(*.aln)|*.aln;*.aln|All files(*.*)|*.*||";
constexpr const char* kDefault3mmName = "Default3mm";

// The registry values whose limits bound the feed values and the margin a file sets.
constexpr const char* kFeedValueSettings[kFeedModes] = {
    "Feed Value 600DPI Normal",      "Feed Value 600DPI Interleave",  "Feed Value 1200DPI Normal",
    "Feed Value 1200DPI Interleave", "Feed Value 1800DPI Normal",     "Feed Value 1800DPI Interleave",
    "Feed Value 2400DPI Normal",     "Feed Value 2400DPI Interleave",
};
constexpr const char* kRightMarginSetting = "CALIB Left Margin";

static_assert(sizeof(AdjustmentTabValues::m_nHoriApplied) == kAlignBidirFirst * sizeof(int));
static_assert(sizeof(AdjustmentTabValues::m_nFeedApplied) == kFeedModes * sizeof(int));

AlignFileValues AppliedAlignValues(const AdjustmentTabValues& a)
{
    AlignFileValues v;
    std::memcpy(v.anValue + kAlignHoriFirst, a.m_nHoriApplied, sizeof a.m_nHoriApplied);
    std::memcpy(v.anValue + kAlignBidirFirst, a.m_nBidirApplied, sizeof a.m_nBidirApplied);
    std::memcpy(v.anValue + kAlignFeedFirst, a.m_nFeedApplied, sizeof a.m_nFeedApplied);
    v.anValue[kAlignRightMargin] = a.m_nRightMarginApplied;
    return v;
}

void StoreAlignValues(const AlignFileValues& v, AdjustmentTabValues& a, CScreenHost& host)
{
    // The corrections reach the head tables as bytes: each kept to what its byte can carry.
    // The file's entries run in the order of the calibration table block.
    static_assert(kAlignHoriFirst == 0 && kAlignBidirFirst == kCalibrationEntries / 2);
    int* const pnCalibration[2] = {&a.m_nHoriApplied[0][0], &a.m_nBidirApplied[0][0]};
    for (int j = 0; j < kCalibrationEntries; ++j)
        pnCalibration[j / kAlignBidirFirst][j % kAlignBidirFirst] = ClampCalibrationEntry(j, v.anValue[j]);
    for (int f = 0; f < kFeedModes; ++f)
        a.m_nFeedApplied[f] = host.ClampToSetting(kFeedValueSettings[f], v.anValue[kAlignFeedFirst + f]);
    a.m_nRightMarginApplied = host.ClampToSetting(kRightMarginSetting, v.anValue[kAlignRightMargin]);
}

} // namespace

int CAdjustmentTab::ReadAlignFile()
{
    AlignFileValues values = AppliedAlignValues(*this);
    if (ReadSettingsFile(m_strAlignReadPath, [&](FILE* fp) { return ReadAlignEntries(fp, values); }) != 0)
        return -1;
    StoreAlignValues(values, *this, Host());
    return 0;
}

int CAdjustmentTab::WriteAlignFile()
{
    const AlignFileValues values = AppliedAlignValues(*this);
    return WriteSettingsFile(m_strAlignWritePath, [&](FILE* fp) { return WriteAlignEntries(fp, values); });
}

void CAdjustmentTab::OnBnClickedLoad()
{
    CFileDialog dlg(TRUE, "aln", "", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, kAlignFileFilter);
    dlg.m_ofn.lpstrInitialDir = kAlignFileFolder;
    if (dlg.DoModal() != IDOK)
        return;
    m_strAlignReadPath = dlg.GetPathName();
    const int nResult = ReadAlignFile();
    if (nResult != 0)
        ShowNotice(g_strLoadFail[g_nLanguage]);
    // Even after a refused file: the page then shows the applied copy, dropping unapplied edits.
    Host().SaveSettings();
    CopyAppliedToEdit();
    RefreshValues();
    if (nResult == 0) {
        SetDlgItemText(IDC_ADJ_LOAD_FILE_PATH, m_strAlignReadPath);
        ShowNotice(g_strLoadOk[g_nLanguage]);
    }
}

void CAdjustmentTab::OnBnClickedSave()
{
    const char* pszName = IsDlgButtonChecked(IDC_ADJ_DEFAULT_3MM) == BST_CHECKED ? kDefault3mmName : "";
    if (!ChooseFileToSave(kAlignFileFolder, "aln", pszName, kAlignFileFilter, m_strAlignWritePath))
        return;
    ShowNotice(WriteAlignFile() == 0 ? g_strSaveOk[g_nLanguage] : g_strSaveFail[g_nLanguage]);
}
