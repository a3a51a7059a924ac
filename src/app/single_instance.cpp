#include "app/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

std::string RuntimeFolder()
{
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir)
        return dir;
    const std::string dir = "/tmp/helmo-runtime-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    return dir;
}

} // namespace

bool ClaimSingleInstance(const char* pszAppName)
{
    const std::string path = RuntimeFolder() + "/" + pszAppName + ".instance";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // Kept open: the lock goes with the process.
    return true;
}

} // namespace app
