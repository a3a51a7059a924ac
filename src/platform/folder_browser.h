#pragma once
// The shell's folder dialog: SHBrowseForFolder with a title, file-system folders only and a
// callback that, when told BFFM_INITIALIZED, may send BFFM_SETSELECTION with a folder path
// to start in. The result is freed with CoTaskMemFree; SHGetPathFromIDList gives its path in
// Windows form ("D:\..." inside the DriveD folder).

#include "platform/messages.h"

constexpr int MAX_PATH = 260;

struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;

using BFFCALLBACK = int (*)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    LPCITEMIDLIST pidlRoot = nullptr; // nullptr: the whole file system
    LPTSTR pszDisplayName = nullptr;  // MAX_PATH bytes: the chosen folder's name
    LPCTSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BFFM_INITIALIZED = 1;
// wParam TRUE: lParam is a path (const char*).
constexpr UINT BFFM_SETSELECTION = WM_USER + 103;

// nullptr when the operator cancels.
PIDLIST_ABSOLUTE SHBrowseForFolder(BROWSEINFO* lpbi);
// Copies the folder's path into pszPath (MAX_PATH bytes); FALSE when it does not fit.
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPTSTR pszPath);
void CoTaskMemFree(void* pv);
