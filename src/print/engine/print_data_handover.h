#pragma once
// The buffer handed from the user-interface thread to a print-data sender thread: written
// before the sender is told to start, read by it afterwards.

#include "platform/win_types.h"

#include <atomic>

extern std::atomic<BYTE*> g_pPrintDataPtr;
extern std::atomic<DWORD> g_nPrintDataLen;
