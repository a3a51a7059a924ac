/*
 * Runs the file dialog and then a Yes/No question, and returns true only when both were confirmed.
 */
#include "screens/settings/file_load_prompt.h"

#include "platform/file_dialog.h"
#include "text/texts.h"
#include "screens/input/message_large_box.h"

bool ChooseFileToLoad(CWnd* pOwner, const char* pszDefExt, const char* pszFilter, const char* pszInitialDir,
                      CString& strPath)
{
    CFileDialog dlg(TRUE, pszDefExt, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, pszFilter, pOwner);
    dlg.m_ofn.lpstrInitialDir = pszInitialDir;
    if (dlg.DoModal() != IDOK)
        return false;
    // Set before the question, so after a No strPath already holds the new path; callers must go
    // by the return value.
    strPath = dlg.GetPathName();
    CMessageLargeBox ask;
    ask.m_strMessage.Format(g_strLoadFilePathLoadFile[g_nLanguage], dlg.GetFolderPath().GetString(),
                            dlg.GetFileName().GetString());
    ask.m_strOkCaption = g_strYes[g_nLanguage];
    ask.m_strCancelCaption = g_strNo[g_nLanguage];
    return ask.DoModal() == IDOK;
}
