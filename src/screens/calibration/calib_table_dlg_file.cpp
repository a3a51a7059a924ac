// The calibration table dialog's Load and Save of a calibration table file.
#include "screens/calibration/calib_file_prompts.h"
#include "screens/calibration/calib_table_dlg.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "screens/settings/settings_notice.h"
#include "screens/settings/settings_text_file.h"
#include "text/texts.h"
#include "screens/input/keypad_all_dlg.h"
#include "screens/input/message_dlg.h"
#include "screens/input/message_large_box.h"

#include <cstdio>

namespace {

// The filter is made of pairs of caption and pattern parted by "|", and the doubled "|" closes the
// list.
constexpr const char* kTableFilter = "tbl files(*.tbl)|*.tbl|All fIles(*.*)|*.*||";

} // namespace

void CCalibTableDlg::OnBnClickedLoad()
{
    const CString strPath = ChooseCalibFileToLoad(this, "tbl", kTableFilter);
    // An empty path means no file was picked, so this returns before m_strLoadPath is replaced and
    // shows no notice.
    if (strPath.IsEmpty())
        return;
    m_strLoadPath = strPath;
    ShowNotice(ReadTableFile() == 0 ? g_strLoadOk[g_nLanguage] : g_strLoadFail[g_nLanguage], g_strNo);
}

// Returns 0 once the values are in and -1 otherwise. A bad file gets a message for its kind of
// error here and then the failure notice of OnBnClickedLoad; a file that does not open gets the
// notice alone.
int CCalibTableDlg::ReadTableFile()
{
    // The operator chose the file in the file dialog, in whatever folder.
    FILE* fp = OpenSettingsFileForRead(m_strLoadPath);
    if (!fp)
        return -1;
    const CalibTableFileResult r = ReadCalibTableEntries(fp, m_nHoriOffset, m_nBidirOffset);
    // Closed before the switch, so the file is not held open while a message box waits for the
    // operator.
    std::fclose(fp);
    switch (r) {
    case CalibTableFileResult::Ok: RefreshCells(); return 0;
    case CalibTableFileResult::FileError: AfxMessageBox(g_strFileErrorLoadFail[g_nLanguage], MB_OK); break;
    case CalibTableFileResult::FormatError: AfxMessageBox(g_strFileFormatErrorLoadFail[g_nLanguage], MB_OK); break;
    }
    return -1;
}

void CCalibTableDlg::OnBnClickedSave()
{
    const CString strFolder = ChooseFolder(this, g_strSelectDirectory[g_nLanguage]);
    if (strFolder.IsEmpty())
        return;
    CKeyPadAllDlg pad;
    pad.m_strTitle = g_strSaveFileName[g_nLanguage];
    if (pad.DoModal() != IDOK)
        return;
    const CString strName = pad.m_strInput;
    CMessageLargeBox ask;
    ask.m_strMessage.Format(g_strSaveFilePathSaveFile[g_nLanguage], strFolder.GetString(), strName.GetString());
    ask.m_strOkCaption = g_strYes[g_nLanguage];
    ask.m_strCancelCaption = g_strNo[g_nLanguage];
    if (ask.DoModal() != IDOK)
        return;
    // The typed name stays a file of the chosen folder; an empty one names no file.
    int nResult = -1;
    // nResult stays -1 for a refused name, which therefore ends in the same failure notice as a
    // failed write.
    if (platform::IsPlainFileName(strName)) {
        // The extension is added here: folder "D:\cal" and name "left" give "D:\cal\left.tbl".
        m_strSavePath = strFolder + "\\" + strName + ".tbl";
        nResult = WriteTableFile();
    }
    ShowNotice(nResult == 0 ? g_strSaveOk[g_nLanguage] : g_strSaveFail[g_nLanguage], g_strNo);
}

// 0 lets the write go on, at once when no such file exists. Answering No gives -1, which
// WriteTableFile passes on, so OnBnClickedSave reports it like a failed write.
int CCalibTableDlg::ConfirmOverwrite()
{
    if (!PathFileExists(m_strSavePath))
        return 0;
    CMessageDlg ask;
    ask.m_strMessage = g_strFileNameExistsDoYou[g_nLanguage];
    ask.m_strOkCaption = g_strYes[g_nLanguage];
    ask.m_strCancelCaption = g_strNo[g_nLanguage];
    return ask.DoModal() == IDOK ? 0 : -1;
}

int CCalibTableDlg::WriteTableFile()
{
    if (ConfirmOverwrite() != 0)
        return -1;
    // A failed write keeps the file that was there.
    return WriteSettingsFile(m_strSavePath,
                             [&](FILE* fp) { return WriteCalibTableEntries(fp, m_nHoriOffset, m_nBidirOffset); });
}
