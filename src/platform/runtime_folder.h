#pragma once
// The folder of the files that live as long as a run (the single-instance guard, Qt's own):
// $XDG_RUNTIME_DIR, else ~/.cache/helmo/runtime. The fallback lies in the user's home, where no
// other user can make it first, as anyone can with a name in /tmp.

#include <string>

namespace platform {

// $XDG_RUNTIME_DIR when it is set; else the fallback, made (mode 0700) when it is missing.
std::string RuntimeFolder();

// True when folder is a folder of this user that no one else can enter; else false and why not.
bool IsPrivateFolder(const std::string& folder, std::string& reason);

// Without $XDG_RUNTIME_DIR, sets it to the fallback when that is private, so that Qt and the
// programs the console starts keep their runtime files there too.
void UsePrivateRuntimeFolder();

} // namespace platform
