#pragma once
// Opening and writing the settings text files of the pages (settings, management and feed-step
// files), each refusal shown in its plain message box. A file the operator picked is read
// wherever it is; a file is written only where the save rule allows (save_target.h).

#include "platform/cstring.h"
#include "screens/settings/setting_file.h"

#include <cstdio>
#include <functional>

// The file for reading in text mode, or null after "File Open Error ! (path)".
FILE* OpenSettingsFileForRead(const CString& strPath);
// Reads the file in text mode through reader, which tells how the words went. 0, or -1 after
// "File Open Error ! (path)" when it cannot be opened, "File Format Error !" or "File Error !".
int ReadSettingsFile(const CString& strPath, const std::function<SettingFileResult(FILE*)>& reader);
// Writes the file in text mode through a temporary file renamed over the old one, so a
// failure keeps the old file whole. 0, or -1 after "File Open Error ! (path)" when it cannot
// be created, or "File Error !" when the writer refused. A path that the save rule refuses
// is refused with the rule's message whatever bShowFailure says; bShowFailure false
// leaves the messages of a failed write to the caller.
int WriteSettingsFile(const CString& strPath, const std::function<bool(FILE*)>& writer, bool bShowFailure = true);
