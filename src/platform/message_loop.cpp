#include "platform/message_loop.h"

#include "platform/cross_thread_call.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/tsan_annotations.h"
#include "platform/win_app.h"
#include "platform/window_core.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace platform::detail {
namespace {

struct LoopFrame {
    QEventLoop* loop = nullptr; // null for a WaitUntil
    bool endedForQuit = false;
};

std::vector<LoopFrame*> g_frames;
bool g_quitPending = false;
int g_quitCode = 0;
// A quit signal ends every loop, and every loop begun after it, for the rest of the run.
bool g_quitEveryLoop = false;
std::function<void()> g_quitSignalSteps;
std::vector<CDialog*> g_modals;

const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::User + 0x4D);

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(HWND h, std::uint64_t serial, UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(kPostedMessage), hwnd(h), serial(serial), message(message), wParam(wParam), lParam(lParam)
    {
    }
    HWND hwnd;
    std::uint64_t serial;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageQueue : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != kPostedMessage)
            return QObject::event(e);
        auto* m = static_cast<PostedMessageEvent*>(e);
        tsan::Acquire(m);
        // A window destroyed, or about to be, since the post takes nothing more.
        WindowCore* core = WindowCore::FromHandle(m->hwnd, m->serial);
        if (core && !core->IsDoomed())
            Dispatch(core, m->message, m->wParam, m->lParam);
        return true;
    }
};

// Set once with the application; read by PostMessage from any thread.
std::atomic<MessageQueue*> g_queue{nullptr};

// The outermost loop ends for a pending quit request; a loop already outermost at once.
void HonourQuit()
{
    if (!g_quitPending || g_frames.empty())
        return;
    LoopFrame* outer = g_frames.front();
    if (outer->loop && !outer->endedForQuit) {
        outer->endedForQuit = true;
        outer->loop->exit(0);
    }
}

// A quit request is used up by the loop it ended; one that ends every loop stays.
void EndFrame(const LoopFrame& frame)
{
    if (!frame.endedForQuit)
        HonourQuit();
    else if (!g_quitEveryLoop)
        g_quitPending = false;
}

// The outermost loop has ended for a quit signal: the last steps run with loops working, and
// the quit stands again after them.
void RunQuitSignalSteps()
{
    const std::function<void()> steps = std::exchange(g_quitSignalSteps, {});
    if (!steps)
        return;
    g_quitEveryLoop = false;
    g_quitPending = false;
    steps();
    g_quitEveryLoop = true;
    g_quitPending = true;
}

} // namespace

void InitMessageQueue()
{
    if (!g_queue)
        g_queue = new MessageQueue;
}

bool IsUiThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

bool PostWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::uint64_t serial = WindowCore::SerialOf(hWnd);
    if (!serial || !g_queue)
        return false;
    // Qt hands the event over and reads it on the way (its type) before the queue takes it.
    const tsan::CUnrecorded qtsOwn;
    auto* pEvent = new PostedMessageEvent(hWnd, serial, message, wParam, lParam);
    tsan::Release(pEvent);
    QCoreApplication::postEvent(g_queue.load(), pEvent);
    return true;
}

LRESULT SendFromOtherThread(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (g_queue)
        platform::CallBlocking(g_queue.load(),
                               [&] { result = Dispatch(WindowCore::FromHandle(hWnd), message, wParam, lParam); });
    return result;
}

void RunOnUiThread(const std::function<void()>& fn)
{
    if (IsUiThread())
        fn();
    else if (g_queue)
        platform::CallBlocking(g_queue.load(), fn);
}

void PostToUiThread(std::function<void()> fn)
{
    if (g_queue)
        platform::CallQueued(g_queue.load(), std::move(fn));
}

bool ExecLoop(QEventLoop& loop)
{
    if (g_quitEveryLoop)
        return true;
    if (g_frames.empty() && g_quitPending) {
        g_quitPending = false;
        return true;
    }
    LoopFrame frame{&loop};
    g_frames.push_back(&frame);
    loop.exec();
    g_frames.pop_back();
    if (frame.endedForQuit && g_quitEveryLoop && g_frames.empty())
        RunQuitSignalSteps();
    EndFrame(frame);
    return frame.endedForQuit;
}

// clang-format off
bool QuitPending() { return g_quitPending; }
int QuitCode() { return g_quitCode; }
// clang-format on

void QuitOnSignal()
{
    // A second signal before the last steps began: the program ends without them.
    if (g_quitEveryLoop)
        g_quitSignalSteps = nullptr;
    QuitEveryLoop(0);
}

void QuitEveryLoop(int nExitCode)
{
    g_quitPending = true;
    g_quitCode = nExitCode;
    g_quitEveryLoop = true;
    // Each loop ends once control is back in it, the innermost first.
    for (LoopFrame* frame : g_frames) {
        frame->endedForQuit = true;
        if (frame->loop)
            frame->loop->exit(0);
    }
}

void ResetQuitEveryLoop()
{
    g_quitEveryLoop = false;
    g_quitSignalSteps = nullptr;
    if (g_frames.empty())
        g_quitPending = false;
}

void PushModal(CDialog* pDialog)
{
    g_modals.push_back(pDialog);
}

void PopModal(CDialog* pDialog)
{
    auto it = std::find(g_modals.rbegin(), g_modals.rend(), pDialog);
    if (it != g_modals.rend())
        g_modals.erase(std::next(it).base());
}

CDialog* InnermostModal()
{
    return g_modals.empty() ? nullptr : g_modals.back();
}

QWidget* ActiveTopLevelWidget()
{
    if (CDialog* d = InnermostModal())
        if (WindowCore* core = WindowCore::FromHandle(d->m_hWnd))
            return core->Widget();
    if (QWidget* w = QApplication::activeWindow())
        return w;
    if (CWnd* main = AfxGetMainWnd())
        if (WindowCore* core = WindowCore::FromHandle(main->m_hWnd))
            return core->Widget();
    return nullptr;
}

} // namespace platform::detail

using namespace platform::detail;

BOOL AfxPumpMessage()
{
    // Nothing is waited for any more: the caller is to give up.
    if (g_quitEveryLoop)
        return FALSE;
    if (qApp)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return g_quitPending ? FALSE : TRUE;
}

void PostQuitMessage(int nExitCode)
{
    g_quitPending = true;
    g_quitCode = nExitCode;
    HonourQuit();
}

namespace platform {

bool WaitUntil(const std::function<bool()>& done, DWORD dwTimeoutMs)
{
    if (done())
        return true;
    if (!qApp || g_quitEveryLoop)
        return false;
    if (g_frames.empty() && g_quitPending) {
        g_quitPending = false;
        return false;
    }
    LoopFrame frame;
    g_frames.push_back(&frame);
    // Wakes the wait for flags set by other threads and for the end of the time.
    QTimer poll;
    poll.start(5);
    QTimer deadline;
    deadline.setSingleShot(true);
    if (dwTimeoutMs != kWaitForever)
        deadline.start(static_cast<int>(std::min<DWORD>(dwTimeoutMs, 0x7FFFFFFF)));
    QElapsedTimer clock;
    clock.start();
    bool result = false;
    for (;;) {
        if (done()) {
            result = true;
            break;
        }
        if (dwTimeoutMs != kWaitForever && clock.elapsed() >= static_cast<qint64>(dwTimeoutMs))
            break;
        if (frame.endedForQuit || (g_quitPending && g_frames.front() == &frame)) {
            frame.endedForQuit = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    g_frames.pop_back();
    EndFrame(frame);
    return result;
}

int MessageLoopDepth()
{
    return static_cast<int>(g_frames.size());
}

bool QuitSignalled()
{
    return g_quitEveryLoop;
}

void PostToUiThread(std::function<void()> fn)
{
    detail::PostToUiThread(std::move(fn));
}

void SetQuitSignalSteps(std::function<void()> fn)
{
    g_quitSignalSteps = std::move(fn);
}

} // namespace platform
