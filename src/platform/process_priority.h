#pragma once
// The process priority classes as nice values of all the process's threads: high is -10.
// Raising needs the right to (root, or a nice limit that allows it); a failure leaves the
// priority as it was and sets the last error.

#include "platform/gdi_objects.h"

constexpr DWORD IDLE_PRIORITY_CLASS = 0x00000040;
constexpr DWORD BELOW_NORMAL_PRIORITY_CLASS = 0x00004000;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
constexpr DWORD ABOVE_NORMAL_PRIORITY_CLASS = 0x00008000;
constexpr DWORD HIGH_PRIORITY_CLASS = 0x00000080;
constexpr DWORD REALTIME_PRIORITY_CLASS = 0x00000100;

HANDLE GetCurrentProcess();
BOOL SetPriorityClass(HANDLE hProcess, DWORD dwPriorityClass);
