/*
 * Stores the edited settings of the selected job, renaming its files when the typed name differs,
 * and deletes a job's files. Storing goes from name check to rename on disk, then to the table row
 * and the saved job set. A refused name or failed rename returns before the row is touched, so
 * table and disk keep the same name.
 */
#include "screens/jobs/job_list.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace {

constexpr const char* kJobExtension = ".rtl";

void ShowRenameError(const CString& strPath)
{
    CString strText;
    strText.Format("Can not rename the file. - %s", strPath);
    AfxMessageBox(strText, MB_OK);
}

// The job file, then its preview when it has one; a preview that cannot follow takes the
// job file back to its old name, so that the two never part.
bool RenameJobFiles(const CString& strOldPath, const CString& strNewPath)
{
    if (!MoveFile(strOldPath, strNewPath)) {
        ShowRenameError(strOldPath);
        return false;
    }
    const CString strOldPreview = PreviewPathOf(strOldPath);
    const CString strNewPreview = PreviewPathOf(strNewPath);
    if (strOldPreview != strNewPreview && PathFileExists(strOldPreview) && !MoveFile(strOldPreview, strNewPreview)) {
        MoveFile(strNewPath, strOldPath);
        ShowRenameError(strOldPreview);
        return false;
    }
    return true;
}

} // namespace

bool IsAcceptableJobName(const CString& strFolder, const CString& strName)
{
    if (!platform::IsPlainFileName(strName) || strName.Find("..") >= 0)
        return false;
    const CString strPath = strFolder + strName + kJobExtension;
    // The limit counts the whole path with folder and extension, in UTF-16 units, and the path
    // must stay below it.
    return strPath.ToUtf16().size() < kPathTextUnits;
}

JobSettingResult CJobList::StoreJobSetting(const CString& strTypedName, const CString& strMemo)
{
    if (m_nSelRow < 0 || m_nSelRow >= m_nJobCount)
        return JobSettingResult::kNoSelection;
    JobItem& row = g_arrJobTable[m_nSelRow];

    CString strFilePath = row.strFilePath;
    CString strFileName = row.strFileName;
    // The name is typed without its extension: \"poster\" is compared as \"poster.rtl\".
    const CString strNewName = strTypedName + kJobExtension;
    if (strNewName != row.strFileName) {
        const CString strFolder = platform::FolderOf(row.strFilePath);
        if (!IsAcceptableJobName(strFolder, strTypedName)) {
            CString strText;
            strText.Format("Invalid file name. - %s", strTypedName);
            AfxMessageBox(strText, MB_OK);
            return JobSettingResult::kNameRefused;
        }
        strFilePath = strFolder + strNewName;
        strFileName = strNewName;
        if (!RenameJobFiles(row.strFilePath, strFilePath))
            return JobSettingResult::kRenameFailed;
    }

    // The edited copy replaces the whole row, so path and name are put back afterwards; the copy
    // may still carry the old ones.
    row = m_selJob;
    row.strFilePath = strFilePath;
    row.strFileName = strFileName;
    if (row.nStatus == JOB_RECEIVED)
        row.nStatus = JOB_STANDBY;
    // A received job has just become standby, so its first store marks the settings as done too.
    if (row.nStatus >= JOB_STANDBY && row.nStatus <= JOB_ABORT)
        row.bSettingDone = 1;
    row.strMemo = strMemo;
    m_selJob = row;

    SaveJobSet();
    // LoadJobSet can drop rows, so the selected row is checked against the new count before it is
    // read.
    if (m_nJobSetCount == 0 && LoadJobSet() == 0 && m_nSelRow < m_nJobCount)
        m_selJob = g_arrJobTable[m_nSelRow];
    return JobSettingResult::kStored;
}

void CJobList::DeleteSelectedJobFiles()
{
    if (m_nSelRow < 0 || m_nSelRow >= m_nJobCount)
        return;
    // Only the files go; the row stays in the table.
    const CString strPath = g_arrJobTable[m_nSelRow].strFilePath;
    DeleteFile(strPath);
    DeleteFile(PreviewPathOf(strPath));
}
