/*
 * Picks a per-user folder from the environment or below the home folder, and checks it before
 * exporting it to the process. RuntimeFolder only returns a path, so a caller that needs privacy
 * has to ask IsPrivateFolder itself. UsePrivateRuntimeFolder joins the two, and later
 * RuntimeFolder calls then read the variable it set.
 */
#include "platform/runtime_folder.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Parents stand before children, because mkdir makes one level at a time.
constexpr const char* kFallbackBelowHome[] = {"/.cache", "/.cache/helmo", "/.cache/helmo/runtime"};

const char* RuntimeVariable()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty counts as unset.
    return dir && *dir ? dir : nullptr;
}

} // namespace

std::string RuntimeFolder()
{
    if (const char* dir = RuntimeVariable())
        return dir;
    const std::string home = HomeFolder();
    std::string folder;
    for (const char* pszBelow : kFallbackBelowHome) {
        folder = home + pszBelow;
        // A folder that is there already keeps its mode: the callers check the last one.
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

bool IsPrivateFolder(const std::string& folder, std::string& reason)
{
    struct stat st {};
    // lstat does not follow links, so a symbolic link fails the folder test below even when it
    // points to a folder.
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

void UsePrivateRuntimeFolder()
{
    if (RuntimeVariable())
        return;
    const std::string folder = RuntimeFolder();
    std::string reason;
    if (IsPrivateFolder(folder, reason))
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

} // namespace platform
