/*
 * Asks the operator for a file to load or for a folder, both starting in the working directory.
 * Either function returns an empty text when nothing was chosen, so callers test for that before
 * using the path.
 */
#include "calibration/calib_file_prompts.h"

#include "platform/file_dialog.h"
#include "platform/folder_browser.h"
#include "text/texts.h"
#include "ui/input/message_large_box.h"

#include <unistd.h>

namespace {

// The working directory, or an empty text when it does not fit the buffer.
void WorkingDirectory(char (&szFolder)[MAX_PATH])
{
    if (!getcwd(szFolder, sizeof szFolder))
        szFolder[0] = '\0';
}

// Preselects the start folder once the dialog's window exists. TRUE tells the dialog that lpData
// is a path text and not an item list.
int BrowseFolderCallback(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED)
        ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, lpData);
    return 0;
}

} // namespace

CString ChooseFileToLoad(CWnd* pOwner, const char* pszDefExt, const char* pszFilter)
{
    char szStart[MAX_PATH];
    WorkingDirectory(szStart);
    CFileDialog dlg(TRUE, pszDefExt, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, pszFilter, pOwner);
    dlg.m_ofn.lpstrInitialDir = szStart;
    if (dlg.DoModal() != IDOK)
        return {};
    // The choice counts only after a second question that names the folder and the file; No gives
    // the same empty result as cancelling the file dialog.
    CMessageLargeBox ask;
    ask.m_strMessage.Format(g_strLoadFilePathLoadFile[g_nLanguage], dlg.GetFolderPath().GetString(),
                            dlg.GetFileName().GetString());
    ask.m_strOkCaption = g_strYes[g_nLanguage];
    ask.m_strCancelCaption = g_strNo[g_nLanguage];
    if (ask.DoModal() != IDOK)
        return {};
    return dlg.GetPathName();
}

CString ChooseFolder(CWnd* pOwner, const char* pszTitle)
{
    // The callback reads the start folder while the dialog runs.
    char szStart[MAX_PATH];
    WorkingDirectory(szStart);
    char szDisplayName[MAX_PATH] = "";
    BROWSEINFO bi;
    bi.hwndOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = pszTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = BrowseFolderCallback;
    bi.lParam = reinterpret_cast<LPARAM>(szStart);
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolder(&bi);
    // Null when the operator cancels; there is then no list to free.
    if (!pidl)
        return {};
    char szFolder[MAX_PATH] = "";
    const BOOL bPath = SHGetPathFromIDList(pidl, szFolder);
    // The shell allocated the list and the caller must free it, whether or not it could be turned
    // into a path.
    CoTaskMemFree(pidl);
    return bPath ? CString(szFolder) : CString();
}
