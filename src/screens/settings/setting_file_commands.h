#pragma once
// The user settings file as the page's Load and Save use it: which applied settings it holds,
// and the file read and written as a whole, each failure shown in its plain message box.

#include "platform/cstring.h"
#include "screens/settings/setting_file.h"

class CScreenHost;

// The folder of the settings files; a file outside it is neither read nor written.
constexpr const char* kSettingFileFolder = "D:\\PX-7362\\CONFIG";

// The sixteen entries from the applied user settings and the factory page's maximum drop.
SettingFileValues AppliedSettingFileValues(CScreenHost& host);
// A whole loaded file into the same settings, each value within the limits of its setting;
// the wing sensor entry is read but never stored.
void StoreSettingFileValues(CScreenHost& host, const SettingFileValues& values);

// Writes the file through a temporary file renamed over the old one, so a failure keeps the
// old file whole. 0, or -1 after its message.
int WriteSettingFile(const CString& strPath, const SettingFileValues& values);
// Reads the whole file into values, which change only when every entry was read. 0, or -1
// after its message.
int ReadSettingFile(const CString& strPath, SettingFileValues& values);
