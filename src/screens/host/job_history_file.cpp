/*
 * Opens, closes and clears the job history file through one shared handle, returning -1 on
 * failure.
 */
#include "screens/host/job_history_file.h"

#include "platform/files.h"
#include "platform/record_file.h"
#include "screens/host/screen_host.h"

#include <cerrno>

int CJobHistoryFile::OpenJobHistoryFile(int bSeekEnd)
{
    m_strJobHistoryPath = kJobHistoryPath;
    CloseJobHistoryFile();
    // The failure text below is built from the errno of this call, so no other call that may
    // change it belongs in between.
    m_pJobHistoryFile = platform::OpenRecordFile(m_strJobHistoryPath, bSeekEnd != 0);
    // Its users say that it failed; the log keeps why (a link on its way, for one).
    if (!m_pJobHistoryFile && g_pScreenHost)
        g_pScreenHost->Log("%s was not opened: %s.\n", kJobHistoryPath,
                           platform::OpenFailureText(m_strJobHistoryPath, errno).c_str());
    return m_pJobHistoryFile ? 0 : -1;
}

void CJobHistoryFile::CloseJobHistoryFile()
{
    if (m_pJobHistoryFile) {
        std::fclose(m_pJobHistoryFile);
        m_pJobHistoryFile = nullptr;
    }
}

int CJobHistoryFile::ClearJobHistoryFile()
{
    // Closed first, so that no buffered data or old position of this handle outlives the clearing.
    CloseJobHistoryFile();
    return platform::ClearRecordFile(kJobHistoryPath) ? 0 : -1;
}
