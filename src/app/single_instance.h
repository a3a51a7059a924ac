#pragma once
// One running instance of an application per user session. The guard is a lock on a file
// named after the application in the session's runtime folder ($XDG_RUNTIME_DIR, else a
// private folder under /tmp); it is held until the process ends.

namespace app {

// True when this process is the first instance of the named application; false when another
// holds the guard (or the guard cannot be taken).
bool ClaimSingleInstance(const char* pszAppName);

} // namespace app
