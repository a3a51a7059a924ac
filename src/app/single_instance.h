#pragma once
// One running instance of an application per user. The guard is a lock on a file named after
// the application in the user's private runtime folder (platform/runtime_folder.h); it is held
// until the process ends.

#include <string>

namespace app {

enum class InstanceClaim {
    First,          // this process holds the guard
    AlreadyRunning, // another process holds it
    NoGuard,        // the guard cannot be taken; the reason is given
};

InstanceClaim ClaimSingleInstance(const char* pszAppName, std::string* pReason = nullptr);

} // namespace app
