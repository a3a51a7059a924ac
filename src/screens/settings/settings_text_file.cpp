/*
 * Wraps the reading and writing of settings files around a callback that handles the contents, so
 * opening, closing and the failure messages stay in one place. Reader and writer callbacks must
 * not close the file they are given.
 */
#include "screens/settings/settings_text_file.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "screens/host/save_target.h"
#include "text/texts.h"

namespace {

void ShowPathError(const char* const* pszFormat, const CString& strPath)
{
    CString strMessage;
    strMessage.Format(pszFormat[g_nLanguage], strPath.GetString());
    AfxMessageBox(strMessage, MB_OK);
}

} // namespace

// On success the caller owns the file and must close it.
FILE* OpenSettingsFileForRead(const CString& strPath)
{
    FILE* fp = _tfopen(strPath, "rt");
    if (!fp)
        ShowPathError(g_strFileOpenErrorLoadFail, strPath);
    return fp;
}

int ReadSettingsFile(const CString& strPath, const std::function<SettingFileResult(FILE*)>& reader)
{
    FILE* fp = OpenSettingsFileForRead(strPath);
    if (!fp)
        return -1;
    const SettingFileResult r = reader(fp);
    // Closed before the result is looked at, so the file is not held open while a message box
    // waits.
    std::fclose(fp);
    if (r == SettingFileResult::Ok)
        return 0;
    AfxMessageBox(r == SettingFileResult::FormatError ? g_strFileFormatErrorLoadFail[g_nLanguage]
                                                      : g_strFileErrorLoadFail[g_nLanguage],
                  MB_OK);
    return -1;
}

int WriteSettingsFile(const CString& strPath, const std::function<bool(FILE*)>& writer, bool bShowFailure)
{
    // Also for paths that no save dialog checked (a typed name, a caller's own path).
    if (!AcceptSaveTarget(strPath))
        return -1;
    // Set only once the writer is called, so after a failure it tells a file that could not be
    // created from one that failed later.
    bool bOpened = false;
    const bool bOk = platform::WriteFileAtomic(
        strPath,
        [&](FILE* fp) {
            bOpened = true;
            return writer(fp);
        },
        true);
    if (bOk)
        return 0;
    if (!bShowFailure)
        return -1;
    if (!bOpened)
        ShowPathError(g_strFileOpenErrorSaveFail, strPath);
    else
        AfxMessageBox(g_strFileErrorSaveFail[g_nLanguage], MB_OK);
    return -1;
}
