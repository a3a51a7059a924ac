#pragma once
// Inside the layer: the stack of nested loops, the posted-message queue and the modal stack.

#include "platform/messages.h"

#include <functional>

class CDialog;
class QEventLoop;
class QWidget;

namespace platform::detail {

// Creates the object that carries posted messages; with the application, on its thread.
void InitMessageQueue();
bool IsUiThread();
bool PostWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendFromOtherThread(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Runs fn on the user-interface thread and waits for it (called from another thread).
void RunOnUiThread(const std::function<void()>& fn);
// Runs fn on the user-interface thread once it next handles events, without waiting.
void PostToUiThread(std::function<void()> fn);

// Runs loop.exec() as one loop of the stack; true when it ended for a quit request.
bool ExecLoop(QEventLoop& loop);
bool QuitPending();
int QuitCode();
// A quit signal: every loop running ends, innermost first, and so does every loop or wait
// begun afterwards, so the program goes down in its normal order from any depth.
void QuitEveryLoop(int nExitCode);
// What a quit signal does: every loop ends, and the outermost runs the program's last steps
// (SetQuitSignalSteps) unless the signal came while the program was ending already.
void QuitOnSignal();
// For tests that raise a quit signal: loops run normally again.
void ResetQuitEveryLoop();

// Running modal dialogs, innermost last.
void PushModal(CDialog* pDialog);
void PopModal(CDialog* pDialog);
CDialog* InnermostModal();
// The innermost modal dialog's window, else the active window, else the main window.
QWidget* ActiveTopLevelWidget();

} // namespace platform::detail
