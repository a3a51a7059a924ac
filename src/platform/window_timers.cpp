// Timers per window and id, on Qt timers of the window's core. WM_TIMER is dispatched to the
// window from whatever loop runs, nested ones included.

#include "platform/window_core.h"

#include <QTimerEvent>

namespace platform::detail {
namespace {
// The shortest period a window timer has, as on Windows.
constexpr UINT kMinimumPeriod = 10;
} // namespace

UINT_PTR WindowCore::SetTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    if (IsDestroyed())
        return 0;
    KillTimer(nIDEvent);
    const int qtId = startTimer(static_cast<int>(std::max(nElapse, kMinimumPeriod)), Qt::PreciseTimer);
    if (qtId == 0)
        return 0;
    m_timers[nIDEvent] = qtId;
    m_timerIds[qtId] = nIDEvent;
    return nIDEvent == 0 ? 1 : nIDEvent;
}

BOOL WindowCore::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end())
        return FALSE;
    killTimer(it->second);
    m_timerIds.erase(it->second);
    m_timers.erase(it);
    return TRUE;
}

void WindowCore::KillAllTimers()
{
    for (const auto& [id, qtId] : m_timers)
        killTimer(qtId);
    m_timers.clear();
    m_timerIds.clear();
}

void WindowCore::timerEvent(QTimerEvent* e)
{
    auto it = m_timerIds.find(e->timerId());
    if (it == m_timerIds.end() || IsDoomed())
        return;
    Dispatch(this, WM_TIMER, it->second, 0);
}

} // namespace platform::detail
