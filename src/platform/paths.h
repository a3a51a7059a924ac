#pragma once
// The console keeps Windows paths ("D:\PX-7362\RIPFILE\a.rtl", ".\log\"); the layer maps
// them to Linux paths whenever a file is opened. "D:\" is the DriveD installation folder.

#include "platform/cstring.h"

#include <string>

namespace platform {

// The user's home folder: $HOME, else the account's, else /tmp.
std::string HomeFolder();

// The folder that stands for "D:\" (installation setting DriveD, default the home folder).
std::string DriveDFolder();

// Windows form to the Linux path. Backslashes become slashes; "D:\" maps to DriveDFolder();
// ".\" and plain relative paths stay relative to the working directory; a Linux absolute
// path is returned unchanged.
std::string MapPath(const CString& path);

// Linux path to the Windows form kept in the system's own files: inside DriveDFolder()
// it becomes "D:\..."; any other path is returned unchanged.
CString ToWindowsPath(const std::string& linuxPath);

// A name an operator typed for a file inside a folder: not empty, no separators, not "." or "..".
bool IsPlainFileName(const CString& name);

// True when path (either form) lies inside folder (either form) once both are resolved:
// ".." steps and symbolic links of the existing part are followed.
bool IsInsideFolder(const CString& path, const CString& folder);

// A path of the console's own D: tree ("D:\...") whose folder resolves outside DriveD, through
// a symbolic link of one of its folders. The console never creates or replaces a file there:
// its writers refuse such a path (errno ELOOP). A path that an operator picked is held to the
// save rule when it is picked.
bool LeadsOutOfDriveD(const CString& path);

// The last component and the folder part of a Windows or Linux path.
CString FileNameOf(const CString& path);
CString FolderOf(const CString& path);

} // namespace platform
