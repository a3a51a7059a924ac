#include "screens/host/job_history_file.h"

#include "platform/record_file.h"

int CJobHistoryFile::OpenJobHistoryFile(int bSeekEnd)
{
    m_strJobHistoryPath = kJobHistoryPath;
    CloseJobHistoryFile();
    m_pJobHistoryFile = platform::OpenRecordFile(m_strJobHistoryPath, bSeekEnd != 0);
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
    CloseJobHistoryFile();
    return platform::ClearRecordFile(kJobHistoryPath) ? 0 : -1;
}
