// Destroying windows. A window whose message (or a message of one of its children or owned
// pop-ups) is still being handled further up the stack, for example by a handler that waits
// in a nested loop, is hidden at once and destroyed when the last such handler returns:
// nothing of it is freed under a running handler.

#include "platform/window_core.h"

#include "platform/wnd.h"

#include <QWidget>

#include <vector>

namespace platform::detail {
namespace {

std::vector<QPointer<WindowCore>> g_pending;
bool g_processing = false;

bool SubtreeBusy(WindowCore* core)
{
    if (core->m_nBusy > 0)
        return true;
    for (WindowCore* c : core->Descendants())
        if (c->m_nBusy > 0)
            return true;
    for (WindowCore* owned : core->OwnedWindows())
        if (SubtreeBusy(owned))
            return true;
    return false;
}

void DoDestroy(WindowCore* root)
{
    root->m_bDestroying = true;
    for (WindowCore* owned : root->OwnedWindows())
        DestroyWindowOf(owned);

    // WM_DESTROY goes to the window first, then to its children, while all still exist.
    std::vector<QPointer<WindowCore>> cores{QPointer<WindowCore>(root)};
    for (WindowCore* c : root->Descendants())
        cores.emplace_back(c);
    for (auto& c : cores) {
        c->m_bDestroying = true;
        c->KillAllTimers();
    }
    for (auto& c : cores)
        if (c && !c->IsDestroyed())
            Dispatch(c, WM_DESTROY, 0, 0);
    if (!root)
        return;
    for (auto& c : cores)
        if (c)
            c->MarkDestroyed();

    root->SetOwner(nullptr);
    QWidget* widget = root->Widget();
    widget->hide();
    if (InsideQtEvent())
        widget->deleteLater();
    else
        delete widget;
}

} // namespace

DispatchGuard::DispatchGuard(WindowCore* core) : m_core(core)
{
    if (core)
        ++core->m_nBusy;
}

DispatchGuard::~DispatchGuard()
{
    if (m_core && --m_core->m_nBusy == 0 && !g_pending.empty())
        ProcessPendingDestroys();
}

void DestroyWindowOf(WindowCore* core)
{
    if (!core || core->IsDestroyed() || core->m_bDestroying || core->m_bDestroyPending)
        return;
    if (core->m_endModalLoop) {
        // A modal window ends its loop; DoModal then destroys it.
        auto end = core->m_endModalLoop;
        end();
    }
    if (SubtreeBusy(core)) {
        core->m_bDestroyPending = true;
        core->KillAllTimers();
        core->Widget()->hide();
        g_pending.emplace_back(core);
        return;
    }
    DoDestroy(core);
}

void ProcessPendingDestroys()
{
    if (g_processing)
        return;
    g_processing = true;
    for (bool again = true; again;) {
        again = false;
        for (auto it = g_pending.begin(); it != g_pending.end(); ++it) {
            QPointer<WindowCore> core = *it;
            if (!core || core->IsDestroyed()) {
                g_pending.erase(it);
                again = true;
                break;
            }
            if (!SubtreeBusy(core)) {
                g_pending.erase(it);
                core->m_bDestroyPending = false;
                DoDestroy(core);
                again = true;
                break;
            }
        }
    }
    g_processing = false;
}

} // namespace platform::detail
