#pragma once
// One running instance of an application per user. The guard is a lock on a file named after
// the application in a folder private to the user ($XDG_RUNTIME_DIR, else
// /tmp/helmo-runtime-<uid>, made 0700); it is held until the process ends.

#include <string>

namespace app {

enum class InstanceClaim {
    First,          // this process holds the guard
    AlreadyRunning, // another process holds it
    NoGuard,        // the guard cannot be taken; the reason is given
};

InstanceClaim ClaimSingleInstance(const char* pszAppName, std::string* pReason = nullptr);

} // namespace app
