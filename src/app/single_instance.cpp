#include "app/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

std::string RuntimeFolder()
{
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir)
        return dir;
    std::string dir = "/tmp/helmo-runtime-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    return dir;
}

// Another user who could write into the folder could hold or replace the guard.
bool IsPrivateFolder(const std::string& folder, std::string& reason)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        reason = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode))
        reason = folder + " is not a folder";
    else if (st.st_uid != getuid())
        reason = folder + " belongs to another user";
    else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        reason = folder + " is open to other users (its mode must be 0700)";
    else
        return true;
    return false;
}

} // namespace

InstanceClaim ClaimSingleInstance(const char* pszAppName, std::string* pReason)
{
    std::string reason;
    const std::string folder = RuntimeFolder();
    InstanceClaim result = InstanceClaim::NoGuard;
    if (IsPrivateFolder(folder, reason)) {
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
