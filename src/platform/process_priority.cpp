/*
 * Gives the threads of the process the nice value that stands for a Windows priority class.
 * SetPriorityClass checks the handle, has NiceOf translate the class, then applies the value to
 * each id from ThreadIds and reports through the last error.
 */
#include "platform/process_priority.h"

#include "platform/last_error.h"

#include <cerrno>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

// Only its address matters: GetCurrentProcess hands it out as the handle and SetPriorityClass
// compares with it.
int g_currentProcess = 0;

bool NiceOf(DWORD cls, int* nice)
{
    switch (cls) {
    case IDLE_PRIORITY_CLASS: *nice = 19; return true;
    case BELOW_NORMAL_PRIORITY_CLASS: *nice = 10; return true;
    case NORMAL_PRIORITY_CLASS: *nice = 0; return true;
    case ABOVE_NORMAL_PRIORITY_CLASS: *nice = -5; return true;
    case HIGH_PRIORITY_CLASS: *nice = -10; return true;
    case REALTIME_PRIORITY_CLASS: *nice = -20; return true;
    default: return false;
    }
}

// On Linux each thread has its own nice value; the process's are those of all its threads.
std::vector<int> ThreadIds()
{
    std::vector<int> ids;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                ids.push_back(std::atoi(e->d_name));
        closedir(d);
    }
    // Without a listing, id 0 makes setpriority act on the calling thread alone.
    if (ids.empty())
        ids.push_back(0);
    return ids;
}

} // namespace

HANDLE GetCurrentProcess()
{
    return &g_currentProcess;
}

BOOL SetPriorityClass(HANDLE hProcess, DWORD dwPriorityClass)
{
    if (hProcess != GetCurrentProcess()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    int nice = 0;
    if (!NiceOf(dwPriorityClass, &nice)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (int tid : ThreadIds()) {
        // ESRCH means that the thread ended after it was listed, which is no failure.
        if (setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) != 0 && errno != ESRCH) {
            SetLastError(errno == EPERM || errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
