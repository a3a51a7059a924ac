#pragma once
// The message loop's nested forms. Modal dialogs, the register link's waits and the pump
// below all run the one Qt event loop of the user-interface thread, so timers, socket
// notifications and posted messages go on inside them, and they may nest. A quit request
// made inside a nested loop is kept until control is back in the outermost loop, which
// then ends (a modal dialog there returns -1).

#include "platform/win_types.h"

#include <functional>

// Handles the messages waiting, or waits for the next one and handles it. FALSE once a
// quit request is pending (the request stays for the outermost loop); after a quit signal
// FALSE at once, without handling anything.
BOOL AfxPumpMessage();

// Asks the outermost loop to end; the program's exit code.
void PostQuitMessage(int nExitCode);

namespace platform {

constexpr DWORD kWaitForever = 0xFFFFFFFFu;

// Runs the message loop until done() holds (true) or the time has passed (false). Re-entrant:
// a handler run inside may wait again. done() is also polled every few milliseconds, so a
// flag set by a worker thread is seen too.
bool WaitUntil(const std::function<bool()>& done, DWORD dwTimeoutMs = kWaitForever);

// Loops running now, the outermost first; 0 outside any.
int MessageLoopDepth();

// Runs fn on the user-interface thread when it next handles events, without waiting: how a
// worker hands over what belongs to that thread.
void PostToUiThread(std::function<void()> fn);

// True once a quit signal (SIGINT, SIGTERM, SIGHUP) came: every loop and wait ends at once
// from then on, and a wait of the caller's own around AfxPumpMessage must end too. False
// while the program's last steps run.
bool QuitSignalled();

// The program's last steps after a quit signal. Once the signal has ended every loop, the
// outermost loop runs fn, with loops and waits working again, before it ends too: fn may wait
// for a peer. fn runs once; a further quit signal skips it or, while it runs, ends its loops
// at once. Empty: the signal ends every loop and nothing more.
void SetQuitSignalSteps(std::function<void()> fn);

} // namespace platform
