#pragma once
// Files and folders with the Windows names; every path may be in Windows form (see paths.h).

#include "platform/ctime.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

BOOL CreateDirectory(const char* pszPath, void* pSecurity = nullptr);
BOOL RemoveDirectory(const char* pszPath);
BOOL DeleteFile(const char* pszPath);
BOOL MoveFile(const char* pszFrom, const char* pszTo);
BOOL CopyFile(const char* pszFrom, const char* pszTo, BOOL bFailIfExists);
BOOL PathFileExists(const char* pszPath);
BOOL PathIsDirectory(const char* pszPath);
// Free bytes for the caller, total bytes and free bytes of the volume holding the folder.
BOOL GetDiskFreeSpaceEx(const char* pszFolder, ULONGLONG* pFreeToCaller, ULONGLONG* pTotal, ULONGLONG* pTotalFree);

// C run-time streams. Without "b" in the mode the stream is in text mode as on Windows:
// "\n" is written as CR LF, and CR LF reads back as "\n" (a lone LF reads as "\n" too).
FILE* _tfopen(const char* pszPath, const char* pszMode);
// _tfopen for a fixed file of the console: a symbolic link at the path is refused (nullptr,
// errno ELOOP), so the stream never reads or writes somewhere else.
FILE* OpenStreamNoFollow(const char* pszPath, const char* pszMode);
int _fseeki64(FILE* fp, long long offset, int origin);
long long _ftelli64(FILE* fp);

namespace platform {

struct FileEntry {
    CString name;
    ULONGLONG size = 0;
    bool isDirectory = false;
    FILETIME creationTime;
    FILETIME lastWriteTime;
};

// The entries of a folder whose names match a wildcard pattern ("*.rtl", "log_*.txt"),
// case-insensitively as on Windows, sorted by name; "." and ".." are not listed.
std::vector<FileEntry> ListFolder(const CString& pattern);

bool CreateDirectories(const CString& path);

// Removes what a replace (WriteFileAtomic) cut short by a crash left in the folder (a Linux
// path): its temporary files. The number removed.
int RemoveReplaceLeftovers(const std::string& folder);
// The same in the folder and every folder below it, wherever a save may have been: links are
// not followed, and hidden folders (a name that begins with a dot), which no save dialog
// offers, are passed over.
int RemoveReplaceLeftoversBelow(const std::string& folder);

// How a load of a file went. Missing: nothing is there. Unreadable: something is there that
// could not be read (no permission, a folder or a symbolic link in its place, an input error).
// A file that could not be read is never written over: whatever it holds would be lost unseen,
// so its owner keeps it aside or refuses to save.
enum class LoadResult { Read, Missing, Unreadable };

// Opens a file for a load, binary: a plain file, never through a symbolic link at the path.
// nullptr when there is nothing to load, with result Missing or Unreadable (errno tells why).
FILE* OpenFileForLoad(const CString& path, LoadResult& result);
// The whole file, at most nMaxBytes of it, read as OpenFileForLoad opens it; data is left as
// it was unless the result is Read.
LoadResult LoadFile(const CString& path, std::string& data, std::size_t nMaxBytes);
// What a load of the file would meet now, without reading it.
LoadResult ProbeLoad(const CString& path);
// Why a file could not be opened, for the log: a symbolic link or a folder in its place, a
// link of a folder that leads the path out of the drive folder, or the system's words for nErrno.
std::string OpenFailureText(const CString& path, int nErrno);

// Text as the Windows text mode writes it.
std::string ToCrLf(std::string_view text);
// Reads a text file's lines, accepting CR LF and LF; false when it cannot be read.
bool ReadTextLines(const CString& path, std::vector<CString>& lines);
bool ReadWholeFile(const CString& path, std::string& data);

// A fixed file of the console created or truncated for binary writing without following a
// symbolic link: a link at the path is refused (nullptr), so the file is never written
// somewhere else.
FILE* OpenNewFileNoFollow(const CString& path);
// The same with the open flags (O_NOFOLLOW and O_CLOEXEC are added) and the stream mode given.
FILE* OpenFileNoFollow(const CString& path, int nFlags, const char* pszMode);

// Who may read a file that is written anew: everyone the umask lets, or its owner only
// (mode 0600, for files that hold secrets such as hashes).
enum class FileAccess { Shared, OwnerOnly };

// Replaces a file as a whole: the content goes to a temporary file in the same folder,
// which is flushed and renamed over the old one. On any failure the old file is kept. A file
// there that cannot be read (ProbeLoad) is never replaced, nor a file whose path leads out of
// the D: tree (LeadsOutOfDriveD).
bool WriteFileAtomic(const CString& path, const void* pData, std::size_t nBytes,
                     FileAccess access = FileAccess::Shared);
// The same, with the content written by a callback onto a stream (binary mode unless
// bText, in which case it is a text-mode stream as _tfopen gives).
bool WriteFileAtomic(const CString& path, const std::function<bool(FILE*)>& writer, bool bText = false,
                     FileAccess access = FileAccess::Shared);

} // namespace platform

// The MFC folder search: FindFile, then FindNextFile until it returns FALSE; after each
// FindNextFile, even the last, the getters describe one entry.
class CFileFind {
public:
    BOOL FindFile(const char* pszPattern = "*.*");
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const { return m_root; }
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const { return FALSE; }
    BOOL GetCreationTime(CTime& t) const;
    BOOL GetLastWriteTime(CTime& t) const;
    BOOL GetCreationTime(FILETIME* pft) const;
    BOOL GetLastWriteTime(FILETIME* pft) const;

private:
    const platform::FileEntry* Current() const;

    std::vector<platform::FileEntry> m_entries;
    CString m_root;
    std::size_t m_next = 0;
    bool m_bHasCurrent = false;
};
