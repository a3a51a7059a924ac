#pragma once
// The Load buttons' way to an existing file: the file dialog, then the question naming the
// chosen folder and file.

#include "platform/cstring.h"

class CWnd;

// The file dialog started in pszInitialDir for an existing file; strPath takes the chosen
// file's full path once the dialog is confirmed. True only once the operator then said Yes.
bool ChooseFileToLoad(CWnd* pOwner, const char* pszDefExt, const char* pszFilter, const char* pszInitialDir,
                      CString& strPath);
