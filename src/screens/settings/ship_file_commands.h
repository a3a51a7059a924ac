#pragma once
// The factory page's two files as its Load and Save use them: the management settings file,
// which holds applied factory settings, and the feed-step compensation table file, each read
// and written as a whole with its failures shown in plain message boxes.

#include "link/parameter_blocks.h"
#include "platform/cstring.h"
#include "screens/settings/management_file.h"

class CScreenHost;

constexpr const char* kManagementFileFolder = "D:\\PX-7362\\CONFIG";
// The feed-step files are chosen anywhere on the data drive.
constexpr const char* kFeedCompFileFolder = "D:\\";

// The entries from the applied settings.
ManagementFileValues AppliedManagementValues(CScreenHost& host);
// Entries 0 to nEntries - 1 into their applied settings, each within its setting's limits.
void StoreManagementValues(CScreenHost& host, const ManagementFileValues& values, int nEntries);

// Writes the applied settings. 0, or -1 after its message.
int WriteManagementFile(const CString& strPath, CScreenHost& host);
// Reads the file into the applied settings; the entries read before a failure stay stored.
// 0, or -1 after its message.
int ReadManagementFile(const CString& strPath, CScreenHost& host);

// Writes entries 0 to 176 of table. 0, or -1: a path where no save may write has shown its
// message, a failed write none (the caller says "Save Fail").
int WriteFeedCompFile(const CString& strPath, const BYTE (&table)[kFeedCompTableBytes]);
// Reads the whole file into table, which changes only when every entry was read. 0, or -1
// after its message.
int ReadFeedCompFile(const CString& strPath, BYTE (&table)[kFeedCompTableBytes]);
