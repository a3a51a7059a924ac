#pragma once
// The file choosers of the calibration screens' Load and Save, both started in the program's
// working directory.

#include "platform/cstring.h"

class CWnd;

// The Load buttons' file dialog and question: the file's full path once the operator said
// Yes, empty when any step was cancelled.
CString ChooseCalibFileToLoad(CWnd* pOwner, const char* pszDefExt, const char* pszFilter);
// The folder dialog titled pszTitle: the chosen folder, empty when cancelled.
CString ChooseFolder(CWnd* pOwner, const char* pszTitle);
