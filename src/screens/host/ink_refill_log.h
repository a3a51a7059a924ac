#pragma once
// The ink refill log stream that the main dialog holds for the ink code dialog:
// "InkRefillLog.txt" in the working directory, open only while one read or one append runs,
// and the moment of the last refill line.

#include "platform/cstring.h"
#include "platform/ctime.h"

#include <cstdio>

class CInkRefillLog {
public:
    CInkRefillLog() = default;
    ~CInkRefillLog() { CloseInkRefillLog(); }
    CInkRefillLog(const CInkRefillLog&) = delete;
    CInkRefillLog& operator=(const CInkRefillLog&) = delete;

    // Closes an open stream, then opens the log in text mode for appending (created when
    // missing) or for reading: 0, or -1 with the stream left null and errno telling why.
    int OpenInkRefillLog(bool bAppend);
    void CloseInkRefillLog();

    FILE* m_pInkRefillLogFile = nullptr;
    CString m_strInkRefillLogPath;
    CTime m_ctInkRefillTime;
};
