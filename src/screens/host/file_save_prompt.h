#pragma once
// The save dialogs of the pages: each runs through RunSaveDialog, so a file is written only
// where the save rule (save_target.h) allows, and an existing file only after the operator
// agreed to replace it.

#include "platform/cstring.h"

class CFileDialog;

// Runs the save dialog: true with the chosen path when the operator chose one that the save
// rule allows; strPath unchanged otherwise (a refused path has been explained).
bool RunSaveDialog(CFileDialog& dlg, CString& strPath);

// The save dialog opened in pszFolder, as RunSaveDialog. Without the folder the operator is
// told so and no dialog opens.
bool ChooseFileToSave(const char* pszFolder, const char* pszDefExt, const char* pszDefName, const char* pszFilter,
                      CString& strPath);
