#pragma once
// The calling thread's last error code, as the layer's Windows-named calls set it.

// The codes the registry store shares (ERROR_SUCCESS, ERROR_ACCESS_DENIED, ...) come from there.
#include "platform/registry.h"
#include "platform/win_types.h"

constexpr DWORD ERROR_INVALID_HANDLE = 6;

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
