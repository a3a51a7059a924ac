#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <atomic>

namespace {
std::atomic<int> g_nShown{0};
} // namespace

CWaitCursor::CWaitCursor()
{
    if (!qGuiApp)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The thread is held next, so the window system gets the cursor now.
    QGuiApplication::sync();
    ++g_nShown;
}

CWaitCursor::~CWaitCursor()
{
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

namespace platform::detail {
int WaitCursorsShown()
{
    return g_nShown;
}
} // namespace platform::detail
