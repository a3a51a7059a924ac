#pragma once
// CFileDialog: the open and save dialogs. The filter is MFC's: pairs of description and
// patterns separated by '|' and ended by "||" ("CSV files(*.csv)|*.csv;*.txt|All files(*.*)|*.*||").
// m_ofn.lpstrInitialDir names the starting folder (Windows form allowed). The chosen path
// comes back in Windows form: "D:\..." inside the DriveD folder.
// OFN_OVERWRITEPROMPT asks (AfxMessageBox) before an existing file is replaced; answering No
// returns to the dialog. OFN_FILEMUSTEXIST accepts existing files only. The default
// extension is added to a name typed without one. The working directory stays as it is.
// The dialog looks the same whatever the size and style arguments say.

#include "platform/dialog.h"

#include <functional>

struct OPENFILENAME {
    DWORD Flags = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
};

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

class CFileDialog : public CDialog {
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;   // without the dot
    CString GetFileTitle() const; // the name without its extension
    CString GetFolderPath() const;

    // The chooser handles its own keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    OPENFILENAME m_ofn;
    // A save dialog's check of the chosen path (Windows form), before a replace is asked for:
    // false ends the dialog as Cancel, the check having told the operator why.
    std::function<bool(const CString& strPath)> m_acceptChosen;

protected:
    BOOL OnInitDialog() override;

private:
    void OnChosen();

    bool m_bOpen;
    CString m_strDefExt;
    CString m_strFileName;
    CString m_strFilter;
    CString m_strPath; // the Linux path chosen
    CString m_strInitialDir;
    CString m_strTitle;
};
