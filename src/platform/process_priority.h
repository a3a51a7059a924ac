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

namespace platform {
// The main dialog's start-up step: raises the process to the class and, when that fails,
// shows "SetPriorityClass() error : %d" with the error code in a message box. The program
// goes on either way; true when the priority was raised.
bool RaiseProcessPriority(DWORD dwPriorityClass = HIGH_PRIORITY_CLASS);
} // namespace platform
