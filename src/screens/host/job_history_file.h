#pragma once
// The main dialog's one handle of the job history file "JobHistory.lst", shared by the job
// end's append and the job history page: each operation opens it, works and closes it, and
// an open first closes a handle still open, so no two users ever hold it at once.

#include "platform/cstring.h"

#include <cstddef>
#include <cstdio>

inline constexpr char kJobHistoryPath[] = "D:\\PX-7362\\LISTFILE\\JobHistory.lst";
inline constexpr std::size_t kJobHistoryRecordSize = 3416;

class CJobHistoryFile {
public:
    CJobHistoryFile() = default;
    ~CJobHistoryFile() { CloseJobHistoryFile(); }
    CJobHistoryFile(const CJobHistoryFile&) = delete;
    CJobHistoryFile& operator=(const CJobHistoryFile&) = delete;

    // Open for reading from the start and appending, created when missing; with bSeekEnd
    // positioned at the end. 0, or -1 with the handle left null.
    int OpenJobHistoryFile(int bSeekEnd);
    void CloseJobHistoryFile();
    // The file cut to zero length (created when missing): 0, or -1 when it cannot be opened.
    int ClearJobHistoryFile();

    FILE* m_pJobHistoryFile = nullptr;
    CString m_strJobHistoryPath;
};
