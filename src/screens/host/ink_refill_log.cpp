/*
 * Manages the one ink refill log stream and refuses a symbolic link at its path, reporting that on
 * standard error and, when a screen host exists, in its log.
 */
#include "screens/host/ink_refill_log.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "screens/host/screen_host.h"

#include <cerrno>

namespace {
constexpr char kInkRefillLogName[] = "InkRefillLog.txt";
} // namespace

int CInkRefillLog::OpenInkRefillLog(bool bAppend)
{
    m_strInkRefillLogPath = kInkRefillLogName;
    // An open stream is closed first, as the assignment below would lose its handle.
    CloseInkRefillLog();
    // A link planted in its place would have the refill lines read from or appended to
    // another file.
    m_pInkRefillLogFile = OpenStreamNoFollow(m_strInkRefillLogPath, bAppend ? "at+" : "rt");
    if (m_pInkRefillLogFile)
        return 0;
    // Saved at once, because the printing and logging below may change errno, and restored before
    // the return for the caller.
    const int nError = errno;
    if (nError == ELOOP) {
        const std::string path = platform::MapPath(m_strInkRefillLogPath);
        std::fprintf(stderr, "Helmo: %s is a symbolic link; the ink refill log was not opened.\n", path.c_str());
        if (g_pScreenHost)
            g_pScreenHost->Log("%s is a symbolic link; the ink refill log was not opened.\n", path.c_str());
    }
    errno = nError;
    return -1;
}

void CInkRefillLog::CloseInkRefillLog()
{
    if (m_pInkRefillLogFile) {
        std::fclose(m_pInkRefillLogFile);
        m_pInkRefillLogFile = nullptr;
    }
}
