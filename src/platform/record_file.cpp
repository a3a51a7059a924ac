#include "platform/record_file.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

FILE* OpenRecordFile(const char* pszPath, bool bSeekToEnd)
{
    const int fd = ::open(MapPath(pszPath).c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    FILE* fp = ::fdopen(fd, "ab+");
    if (!fp) {
        ::close(fd);
        return nullptr;
    }
    if (bSeekToEnd && _fseeki64(fp, 0, SEEK_END) != 0)
        AfxMessageBox("_fseeki64() - 2 - error", MB_OK);
    return fp;
}

bool ClearRecordFile(const char* pszPath)
{
    const int fd = ::open(MapPath(pszPath).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

bool AppendWholeRecord(FILE* fp, const void* pRecord, std::size_t nSize)
{
    if (_fseeki64(fp, 0, SEEK_END) != 0)
        return false;
    const long long nLength = _ftelli64(fp);
    if (nLength < 0)
        return false;
    const long long nTorn = nLength % static_cast<long long>(nSize);
    if (nTorn != 0 && ::ftruncate(fileno(fp), nLength - nTorn) != 0)
        return false;
    return std::fwrite(pRecord, nSize, 1, fp) == 1 && std::fflush(fp) == 0;
}

} // namespace platform
