#include "screens/host/ink_refill_log.h"

#include "platform/files.h"

namespace {
constexpr char kInkRefillLogName[] = "InkRefillLog.txt";
} // namespace

int CInkRefillLog::OpenInkRefillLog(bool bAppend)
{
    m_strInkRefillLogPath = kInkRefillLogName;
    CloseInkRefillLog();
    m_pInkRefillLogFile = _tfopen(m_strInkRefillLogPath, bAppend ? "at+" : "rt");
    return m_pInkRefillLogFile ? 0 : -1;
}

void CInkRefillLog::CloseInkRefillLog()
{
    if (m_pInkRefillLogFile) {
        std::fclose(m_pInkRefillLogFile);
        m_pInkRefillLogFile = nullptr;
    }
}
