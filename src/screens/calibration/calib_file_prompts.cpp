/*
 * Asks the operator for a file to load or for a folder, starting in the working directory. Both
 * choosers return an empty text when nothing was chosen, so callers test only for that.
 */
#include "screens/calibration/calib_file_prompts.h"

#include "platform/folder_browser.h"
#include "platform/wnd.h"
#include "screens/settings/file_load_prompt.h"

#include <unistd.h>

namespace {

// The working directory, or an empty text when it does not fit the buffer.
void WorkingDirectory(char (&szFolder)[MAX_PATH])
{
    if (!getcwd(szFolder, sizeof szFolder))
        szFolder[0] = '\0';
}

// The start folder can be selected only once the dialog window exists, which BFFM_INITIALIZED
// reports. TRUE says that lpData is a path text and not an item id list.
int BrowseFolderCallback(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED)
        ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, lpData);
    return 0;
}

} // namespace

CString ChooseCalibFileToLoad(CWnd* pOwner, const char* pszDefExt, const char* pszFilter)
{
    char szStart[MAX_PATH];
    WorkingDirectory(szStart);
    CString strPath;
    return ChooseFileToLoad(pOwner, pszDefExt, pszFilter, szStart, strPath) ? strPath : CString();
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
    if (!pidl)
        return {};
    char szFolder[MAX_PATH] = "";
    const BOOL bPath = SHGetPathFromIDList(pidl, szFolder);
    // The caller owns the returned id list, so it is freed whether or not it gave a path.
    CoTaskMemFree(pidl);
    return bPath ? CString(szFolder) : CString();
}
