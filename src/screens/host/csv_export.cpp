#include "screens/host/csv_export.h"

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "text/texts.h"

bool ChooseCsvExportPath(CString& strPath)
{
    strPath.Empty();
    if (!PathIsDirectory(kExportFolder)) {
        AfxMessageBox(CString("[") + kExportFolder + "] - " + g_strDirectoryDoesNotExist[g_nLanguage], MB_OK);
        return false;
    }
    CFileDialog dlg(FALSE, "csv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "CSV files(*.csv)|*.csv;*.csv|All files(*.*)|*.*||");
    dlg.m_ofn.lpstrInitialDir = kExportFolder;
    if (dlg.DoModal() != IDOK)
        return false;
    strPath = dlg.GetPathName();
    return true;
}

int WriteCsvExport(const CString& strPath, const std::function<bool(FILE*)>& writeLines)
{
    bool bOpened = false;
    const bool bReplaced = platform::WriteFileAtomic(
        strPath,
        [&](FILE* fp) {
            bOpened = true;
            return writeLines(fp);
        },
        true);
    if (!bOpened) {
        AfxMessageBox("File Open Error : " + strPath, MB_OK);
        return -1;
    }
    if (!bReplaced) {
        AfxMessageBox("File Save Fail !", MB_OK);
        return -1;
    }
    return 0;
}
