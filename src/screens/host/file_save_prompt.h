#pragma once
// The save dialog of the pages that write a file into one of the console's folders.

#include "platform/cstring.h"

// The save dialog opened in pszFolder: true with the chosen path after OK, strPath unchanged
// otherwise. Without the folder the operator is told so and no dialog opens.
bool ChooseFileToSave(const char* pszFolder, const char* pszDefExt, const char* pszDefName, const char* pszFilter,
                      CString& strPath);
