#include "screens/host/file_save_prompt.h"

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "text/texts.h"

bool ChooseFileToSave(const char* pszFolder, const char* pszDefExt, const char* pszDefName, const char* pszFilter,
                      CString& strPath)
{
    if (!PathIsDirectory(pszFolder)) {
        AfxMessageBox(CString("[") + pszFolder + "] - " + g_strDirectoryDoesNotExist[g_nLanguage], MB_OK);
        return false;
    }
    CFileDialog dlg(FALSE, pszDefExt, pszDefName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, pszFilter);
    dlg.m_ofn.lpstrInitialDir = pszFolder;
    if (dlg.DoModal() != IDOK)
        return false;
    strPath = dlg.GetPathName();
    return true;
}
