/*
 * Keeps files of fixed-size records aligned by their length alone: counting ignores a torn piece
 * at the end, and appending removes it before it writes.
 */
#include "platform/record_file.h"

#include "platform/files.h"
#include "platform/message_box.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FILE* OpenRecordFile(const char* pszPath, bool bSeekToEnd)
{
    FILE* fp = OpenFileNoFollow(pszPath, O_RDWR | O_CREAT | O_APPEND, "ab+");
    if (!fp)
        return nullptr;
    if (bSeekToEnd && _fseeki64(fp, 0, SEEK_END) != 0)
        AfxMessageBox("_fseeki64() - 2 - error", MB_OK);
    return fp;
}

std::size_t CountWholeRecords(FILE* fp, std::size_t nSize)
{
    struct stat st {};
    if (!fp || nSize == 0 || ::fstat(fileno(fp), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
        return 0;
    // The division drops a torn end: 250 bytes of 100-byte records count as 2.
    return static_cast<std::size_t>(st.st_size) / nSize;
}

bool ClearRecordFile(const char* pszPath)
{
    FILE* fp = OpenNewFileNoFollow(pszPath);
    return fp && std::fclose(fp) == 0;
}

bool AppendWholeRecord(FILE* fp, const void* pRecord, std::size_t nSize)
{
    if (_fseeki64(fp, 0, SEEK_END) != 0)
        return false;
    const long long nLength = _ftelli64(fp);
    if (nLength < 0)
        return false;
    // With 100-byte records a length of 250 gives nTorn 50, and the file is cut to 200. The stream
    // appends, so the record then lands at the new end. nSize must not be 0.
    const long long nTorn = nLength % static_cast<long long>(nSize);
    if (nTorn != 0 && ::ftruncate(fileno(fp), nLength - nTorn) != 0)
        return false;
    return std::fwrite(pRecord, nSize, 1, fp) == 1 && std::fflush(fp) == 0;
}

} // namespace platform
