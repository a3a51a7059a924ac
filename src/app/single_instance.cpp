#include "app/single_instance.h"

#include "platform/runtime_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

InstanceClaim ClaimSingleInstance(const char* pszAppName, std::string* pReason)
{
    std::string reason;
    const std::string folder = platform::RuntimeFolder();
    InstanceClaim result = InstanceClaim::NoGuard;
    // Another user who could write into the folder could hold or replace the guard.
    if (platform::IsPrivateFolder(folder, reason)) {
        const std::string path = folder + "/" + pszAppName + ".instance";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            reason = path + ": " + std::strerror(errno);
        } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Kept open: the lock goes with the process.
            result = InstanceClaim::First;
        } else {
            const int nError = errno;
            ::close(fd);
            if (nError == EWOULDBLOCK)
                result = InstanceClaim::AlreadyRunning;
            else
                reason = path + ": " + std::strerror(nError);
        }
    }
    if (pReason)
        *pReason = reason;
    return result;
}

} // namespace app
