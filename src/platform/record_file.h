#pragma once
// Files of fixed-size binary records with no header, oldest first (the alarm log, the job
// history). Such a file is open only while one operation runs. A piece shorter than a record
// at the end (a write cut short) is never a record: readers stop before it and an append
// cuts it off first, so every later record stays aligned. The files are the console's own:
// a symbolic link in their place is never followed, nor a linked folder that leads a path of
// the D: tree out of it.

#include <cstddef>
#include <cstdio>
#include <vector>

namespace platform {

// Opened for reading from the start and writing at the end ("ab+"), created when missing;
// with bSeekToEnd positioned at the end ("_fseeki64() - 2 - error" is shown when that fails,
// and the stream is still returned). nullptr when it cannot be opened.
FILE* OpenRecordFile(const char* pszPath, bool bSeekToEnd);
// Cut to zero length, created when missing: false when it cannot be opened.
bool ClearRecordFile(const char* pszPath);
// One record after the last whole one of a stream from OpenRecordFile, flushed: false when
// any step failed.
bool AppendWholeRecord(FILE* fp, const void* pRecord, std::size_t nSize);

// The whole records of an open record file, from its length alone (the stream does not
// move); 0 for anything but a regular file.
std::size_t CountWholeRecords(FILE* fp, std::size_t nSize);

// Each whole record from the stream's position to its end, in order.
template <class Fn>
std::size_t ForEachWholeRecord(FILE* fp, std::size_t nSize, Fn&& fn)
{
    std::vector<unsigned char> record(nSize);
    std::size_t nCount = 0;
    while (std::fread(record.data(), 1, nSize, fp) == nSize) {
        fn(static_cast<const unsigned char*>(record.data()));
        ++nCount;
    }
    return nCount;
}

} // namespace platform
