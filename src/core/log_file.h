#pragma once
// The run-time log: one text file per start day in ".\log\", a time-stamped line per Write.
// Each line reaches the file in one write before Write returns, so a kill, a crash or a power
// cut after it loses nothing of it and never leaves half a line. A line that cannot be written
// (a full disk, a folder or an unreadable file in place of the day's file) is counted: the
// first one of such a stretch is said on standard error, and once the log can be written
// again the count goes into it before the next line. A file that could not be opened is tried
// again at the next line, unless another process holds it.
//
// A log begins (its file named by the day, opened, the start banner written) when it is made,
// or, made with kAtFirstLine, at Begin or its first line: a run of the program that writes no
// line (a command-line use) leaves no log behind.

#include "platform/cstring.h"
#include "platform/ctime.h"
#include "platform/threads.h"

#include <atomic>
#include <string>

class CLogFile {
public:
    enum BeginAt { kAtOnce, kAtFirstLine };

    explicit CLogFile(BeginAt begin = kAtOnce);
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Every message is a format: a literal "%" is written "%%". The caller supplies "\n".
    template <class... Args>
    void Write(const char* pszFormat, const Args&... args)
    {
        m_lock.Lock();
        BeginLocked();
        if (ReadyLocked()) {
            GetLocalTime(&m_time);
            m_strMessage.Format(pszFormat, args...);
            WriteLineLocked();
        }
        m_lock.Unlock();
    }

    // Has the log begin now, unless it has.
    void Begin();

    bool IsOpen() const { return m_fd.load(std::memory_order_acquire) >= 0; }
    const CString& GetFileName() const { return m_strFileName; }

private:
    enum class OpenResult { Opened, Failed, Held, Link };

    void BeginLocked();
    // One line of the log's own, under the lock.
    void WriteOwnLineLocked(const CString& strMessage);
    OpenResult OpenLocked();
    // True when a line can be tried: the file is open (opened again if it had failed), and the
    // count of lines lost before is in it. Otherwise the line is counted as lost.
    bool ReadyLocked();
    void WriteLineLocked();
    // The line of m_time and m_strMessage onto the file, whole, or nothing of it where the file
    // allows; false with errno when it could not be written.
    bool PutLineLocked();
    void LoseLineLocked(const char* pszWhy);

    bool m_bBegun = false;
    CString m_strFileName;
    std::string m_strPath; // absolute: the log stays where it started whatever the working folder
    // Opened for appending: every line lands at the end, whole, whoever else writes.
    std::atomic<int> m_fd{-1};
    bool m_bRetryOpen = false; // the open failed for a reason that may pass
    bool m_bLosing = false;    // the last line tried was lost; said on standard error
    int m_nLostLines = 0;
    CCriticalSection m_lock{2000};
    SYSTEMTIME m_time;
    CString m_strLine;
    CString m_strMessage;
    std::string m_buffer; // the line as it reaches the disk (CR LF line ends)
};

extern CLogFile g_logFile;
