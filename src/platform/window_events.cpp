// The window events of a top-level or page widget that become window messages: the close
// box gives WM_CLOSE (the window decides), a paint gives WM_PAINT.

#include "platform/paint_dc.h"
#include "platform/window_core.h"

#include <QCloseEvent>
#include <QWidget>

namespace platform::detail {

void WindowCore::RouteWindowEvents()
{
    m_widget->installEventFilter(this);
}

bool WindowCore::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_widget)
        return false;
    switch (e->type()) {
    case QEvent::Close:
        // Only the window's own handling closes it.
        e->ignore();
        if (!IsDoomed())
            Dispatch(this, WM_CLOSE, 0, 0);
        return true;
    case QEvent::Paint:
        if (!IsDoomed()) {
            PaintScope scope(m_widget);
            Dispatch(this, WM_PAINT, 0, 0);
        }
        return false;
    default: return false;
    }
}

} // namespace platform::detail
