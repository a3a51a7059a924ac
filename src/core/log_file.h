#pragma once
// The run-time log: one text file per start day in ".\log\", a time-stamped line per Write.
// Each line reaches the file in one write before Write returns, so a kill, a crash or a power
// cut after it loses nothing of it and never leaves half a line.

#include "platform/cstring.h"
#include "platform/ctime.h"
#include "platform/threads.h"

#include <atomic>
#include <string>

class CLogFile {
public:
    CLogFile();
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Every message is a format: a literal "%" is written "%%". The caller supplies "\n".
    template <class... Args>
    void Write(const char* pszFormat, const Args&... args)
    {
        if (m_fd.load(std::memory_order_acquire) < 0)
            return;
        m_lock.Lock();
        GetLocalTime(&m_time);
        m_strMessage.Format(pszFormat, args...);
        WriteLineLocked();
        m_lock.Unlock();
    }

    bool IsOpen() const { return m_fd.load(std::memory_order_acquire) >= 0; }
    const CString& GetFileName() const { return m_strFileName; }

private:
    void WriteLineLocked();

    CString m_strFileName;
    // Opened for appending: every line lands at the end, whole, whoever else writes.
    std::atomic<int> m_fd{-1};
    CCriticalSection m_lock{2000};
    SYSTEMTIME m_time;
    CString m_strLine;
    CString m_strMessage;
    std::string m_buffer; // the line as it reaches the disk (CR LF line ends)
};

extern CLogFile g_logFile;
