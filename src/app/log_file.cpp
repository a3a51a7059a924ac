#include "app/log_file.h"

#include "platform/files.h"
#include "platform/paths.h"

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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_pFile = ::fdopen(fd, "a");
    if (!m_pFile) {
        ::close(fd);
        return;
    }
    Write("========================================\n");
    Write("Software start.\n");
}

CLogFile::~CLogFile()
{
    if (m_pFile) {
        Write("Software end.\n");
        Write("****************************************\n\n");
        m_lock.Lock();
        std::fclose(m_pFile);
        m_pFile = nullptr;
        m_lock.Unlock();
    }
}

void CLogFile::WriteLineLocked()
{
    // Checked again under the lock: the end of the run may have closed the file meanwhile.
    if (!m_pFile)
        return;
    m_strLine.Format("%04d.%02d.%02d-%02d:%02d:%02d-%03d : %s", m_time.wYear, m_time.wMonth, m_time.wDay,
                     m_time.wHour, m_time.wMinute, m_time.wSecond, m_time.wMilliseconds, m_strMessage);
    // Text mode: every "\n" reaches the disk as CR LF. The whole line is written, however long.
    m_buffer.clear();
    for (char c : m_strLine.str()) {
        if (c == '\n')
            m_buffer += '\r';
        m_buffer += c;
    }
    std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_pFile);
}
