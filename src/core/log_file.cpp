#include "core/log_file.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CLogFile::CLogFile()
{
    if (!PathIsDirectory(".\\log"))
        CreateDirectory(".\\log");

    GetLocalTime(&m_time);
    m_strFileName.Format(".\\log\\log_%04d%02d%02d.txt", m_time.wYear, m_time.wMonth, m_time.wDay);

    // Held by this process alone while it runs, as the day's file is on Windows.
    const std::string path = platform::MapPath(m_strFileName);
    // A link planted in its place would have the log appended to another file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP) {
        std::fprintf(stderr, "Helmo: %s is a symbolic link; the run-time log goes to standard error.\n", path.c_str());
        m_fd.store(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0), std::memory_order_release);
        Write("%s is a symbolic link and was not opened.\n", path.c_str());
        Write("Software start.\n");
        return;
    }
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd.store(fd, std::memory_order_release);
    Write("========================================\n");
    Write("Software start.\n");
}

CLogFile::~CLogFile()
{
    if (IsOpen()) {
        Write("Software end.\n");
        Write("****************************************\n\n");
        m_lock.Lock();
        ::close(m_fd.exchange(-1));
        m_lock.Unlock();
    }
}

void CLogFile::WriteLineLocked()
{
    // Checked again under the lock: the end of the run may have closed the file meanwhile.
    const int fd = m_fd.load(std::memory_order_relaxed);
    if (fd < 0)
        return;
    m_strLine.Format("%04d.%02d.%02d-%02d:%02d:%02d-%03d : %s", m_time.wYear, m_time.wMonth, m_time.wDay, m_time.wHour,
                     m_time.wMinute, m_time.wSecond, m_time.wMilliseconds, m_strMessage);
    // Text mode: every "\n" reaches the disk as CR LF. The whole line is written, however long.
    m_buffer.clear();
    for (char c : m_strLine.str()) {
        if (c == '\n')
            m_buffer += '\r';
        m_buffer += c;
    }
    // A signal may cut the write short; the rest follows at once, before any other line.
    std::size_t nDone = 0;
    while (nDone < m_buffer.size()) {
        const ssize_t n = ::write(fd, m_buffer.data() + nDone, m_buffer.size() - nDone);
        if (n > 0)
            nDone += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
}
