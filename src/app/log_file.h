#pragma once
// The run-time log: one text file per start day in ".\log\", a time-stamped line per Write.

#include "platform/cstring.h"
#include "platform/ctime.h"
#include "platform/threads.h"

#include <cstdio>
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
        if (!m_pFile)
            return;
        m_lock.Lock();
        GetLocalTime(&m_time);
        m_strMessage.Format(pszFormat, args...);
        WriteLineLocked();
        m_lock.Unlock();
    }

    bool IsOpen() const { return m_pFile != nullptr; }
    const CString& GetFileName() const { return m_strFileName; }

private:
    void WriteLineLocked();

    CString m_strFileName;
    FILE* m_pFile = nullptr;
    CCriticalSection m_lock{2000};
    SYSTEMTIME m_time;
    CString m_strLine;
    CString m_strMessage;
    std::string m_buffer;  // the line as it reaches the disk (CR LF line ends)
};

extern CLogFile g_logFile;
