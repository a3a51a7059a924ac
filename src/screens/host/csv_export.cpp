/*
 * Asks for a CSV path and writes the export through WriteFileAtomic, giving a failed open and a
 * failed save their own messages.
 */
#include "screens/host/csv_export.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "screens/host/file_save_prompt.h"
#include "text/texts.h"

bool ChooseCsvExportPath(CString& strPath)
{
    strPath.Empty();
    return ChooseFileToSave(kExportFolder, "csv", nullptr, "CSV files(*.csv)|*.csv;*.csv|All files(*.*)|*.*||",
                            strPath);
}

int WriteCsvExport(const CString& strPath, const std::function<bool(FILE*)>& writeLines)
{
    bool bOpened = false;
    const bool bReplaced = platform::WriteFileAtomic(
        strPath,
        [&](FILE* fp) {
            // The callback runs only with a stream in hand, so a flag still false afterwards means
            // that the file could not be opened.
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
