#include "core/log_file.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CLogFile::CLogFile(BeginAt begin)
{
    if (begin == kAtOnce)
        Begin();
}

void CLogFile::Begin()
{
    m_lock.Lock();
    BeginLocked();
    m_lock.Unlock();
}

void CLogFile::BeginLocked()
{
    if (m_bBegun)
        return;
    m_bBegun = true;
    GetLocalTime(&m_time);
    m_strFileName.Format(".\\log\\log_%04d%02d%02d.txt", m_time.wYear, m_time.wMonth, m_time.wDay);
    std::error_code ec;
    m_strPath = std::filesystem::absolute(platform::MapPath(m_strFileName), ec).string();
    if (ec)
        m_strPath = platform::MapPath(m_strFileName);

    switch (OpenLocked()) {
    case OpenResult::Opened: break;
    case OpenResult::Link: {
        std::fprintf(stderr, "Helmo: %s is a symbolic link; the run-time log goes to standard error.\n",
                     m_strPath.c_str());
        m_fd.store(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0), std::memory_order_release);
        CString strLink;
        strLink.Format("%s is a symbolic link and was not opened.\n", m_strPath.c_str());
        WriteOwnLineLocked(strLink);
        WriteOwnLineLocked("Software start.\n");
        return;
    }
    // Counted with the lines that follow until the log can be written.
    case OpenResult::Failed: m_bRetryOpen = true; break;
    case OpenResult::Held: break;
    }
    WriteOwnLineLocked("========================================\n");
    WriteOwnLineLocked("Software start.\n");
}

void CLogFile::WriteOwnLineLocked(const CString& strMessage)
{
    if (!ReadyLocked())
        return;
    GetLocalTime(&m_time);
    m_strMessage = strMessage;
    WriteLineLocked();
}

CLogFile::~CLogFile()
{
    if (IsOpen()) {
        Write("Software end.\n");
        Write("****************************************\n\n");
    }
    m_lock.Lock();
    if (m_fd.load(std::memory_order_relaxed) >= 0)
        ::close(m_fd.exchange(-1));
    if (m_nLostLines > 0)
        std::fprintf(stderr, "Helmo: %d lines were not written to the run-time log %s.\n", m_nLostLines,
                     m_strPath.c_str());
    m_lock.Unlock();
}

CLogFile::OpenResult CLogFile::OpenLocked()
{
    const std::string folder = std::filesystem::path(m_strPath).parent_path().string();
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        ::mkdir(folder.c_str(), 0777); // a failure shows in the open below
    // A link planted in its place would have the log appended to another file; a FIFO must
    // not hold the console.
    const int fd = ::open(m_strPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == ELOOP ? OpenResult::Link : OpenResult::Failed;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return OpenResult::Failed;
    }
    // Held by this process alone while it runs, as the day's file is on Windows.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return OpenResult::Held;
    }
    m_fd.store(fd, std::memory_order_release);
    return OpenResult::Opened;
}

bool CLogFile::ReadyLocked()
{
    if (m_fd.load(std::memory_order_relaxed) < 0) {
        if (!m_bRetryOpen) {
            LoseLineLocked("another process holds it");
            return false;
        }
        switch (OpenLocked()) {
        case OpenResult::Opened: break;
        case OpenResult::Held:
            m_bRetryOpen = false;
            LoseLineLocked("another process holds it");
            return false;
        case OpenResult::Link:
        case OpenResult::Failed:
            LoseLineLocked(platform::OpenFailureText(CString(m_strPath), errno).c_str());
            return false;
        }
    }
    if (m_nLostLines == 0)
        return true;
    GetLocalTime(&m_time);
    if (m_nLostLines == 1)
        m_strMessage = "1 line was not written\n";
    else
        m_strMessage.Format("%d lines were not written\n", m_nLostLines);
    if (!PutLineLocked()) {
        LoseLineLocked(std::strerror(errno));
        return false;
    }
    m_nLostLines = 0;
    return true;
}

void CLogFile::WriteLineLocked()
{
    if (PutLineLocked())
        m_bLosing = false;
    else
        LoseLineLocked(std::strerror(errno));
}

bool CLogFile::PutLineLocked()
{
    m_strLine.Format("%04d.%02d.%02d-%02d:%02d:%02d-%03d : %s", m_time.wYear, m_time.wMonth, m_time.wDay, m_time.wHour,
                     m_time.wMinute, m_time.wSecond, m_time.wMilliseconds, m_strMessage);
    // Text mode: every "\n" reaches the disk as CR LF. The whole line is written, however long.
    m_buffer.clear();
    for (char c : m_strLine.str()) {
        if (c == '\n')
            m_buffer += '\r';
        m_buffer += c;
    }
    const int fd = m_fd.load(std::memory_order_relaxed);
    // A signal may cut the write short; the rest follows at once, before any other line.
    std::size_t nDone = 0;
    while (nDone < m_buffer.size()) {
        const ssize_t n = ::write(fd, m_buffer.data() + nDone, m_buffer.size() - nDone);
        if (n > 0) {
            nDone += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        const int nErrno = n == 0 ? EIO : errno;
        // Half a line would run into the next one: what went in is cut off again, where the
        // file allows it (standard error does not).
        const off_t nEnd = nDone > 0 ? ::lseek(fd, 0, SEEK_END) : -1;
        const off_t nPart = static_cast<off_t>(nDone);
        const bool bCut = nEnd >= nPart && ::ftruncate(fd, nEnd - nPart) == 0;
        static_cast<void>(bCut);
        errno = nErrno;
        return false;
    }
    return true;
}

void CLogFile::LoseLineLocked(const char* pszWhy)
{
    if (!m_bLosing) {
        m_bLosing = true;
        std::fprintf(stderr,
                     "Helmo: the run-time log %s cannot be written (%s); the lines it misses are counted, and "
                     "the count goes into it once it can be written again.\n",
                     m_strPath.c_str(), pszWhy);
    }
    ++m_nLostLines;
}
