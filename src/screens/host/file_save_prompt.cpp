#include "screens/host/file_save_prompt.h"

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "screens/host/save_target.h"
#include "text/texts.h"

bool RunSaveDialog(CFileDialog& dlg, CString& strPath)
{
    // A replace is asked for, as every save dialog of the system does, but only once the save
    // rule has taken the path: a file that will not be written is not offered for replacing.
    dlg.m_ofn.Flags |= OFN_OVERWRITEPROMPT;
    dlg.m_acceptChosen = AcceptSaveTarget;
    if (dlg.DoModal() != IDOK)
        return false;
    strPath = dlg.GetPathName();
    return true;
}

bool ChooseFileToSave(const char* pszFolder, const char* pszDefExt, const char* pszDefName, const char* pszFilter,
                      CString& strPath)
{
    if (!PathIsDirectory(pszFolder)) {
        AfxMessageBox(CString("[") + pszFolder + "] - " + g_strDirectoryDoesNotExist[g_nLanguage], MB_OK);
        return false;
    }
    CFileDialog dlg(FALSE, pszDefExt, pszDefName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, pszFilter);
    dlg.m_ofn.lpstrInitialDir = pszFolder;
    return RunSaveDialog(dlg, strPath);
}
