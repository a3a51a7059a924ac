/*
 * Lets a CPaintDC draw only on the widget that the innermost PaintScope has marked; for another
 * window it gets no painter and DrawIcon returns FALSE.
 */
#include "platform/paint_dc.h"

#include "platform/image_store.h"
#include "platform/window_core.h"
#include "platform/wnd.h"

#include <QPainter>
#include <QWidget>

namespace {
QWidget* g_painting = nullptr;
} // namespace

namespace platform::detail {

PaintScope::PaintScope(QWidget* widget) : m_previous(g_painting)
{
    g_painting = widget;
}

PaintScope::~PaintScope()
{
    // Brings back the outer scope's mark, so nested scopes must end in reverse order.
    g_painting = m_previous;
}

} // namespace platform::detail

CDC::~CDC() = default;

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    const QImage img = platform::detail::IconImage(hIcon);
    if (!m_painter || img.isNull())
        return FALSE;
    m_painter->drawImage(QPoint(x, y), img);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd)
{
    auto* core = pWnd ? platform::detail::WindowCore::FromHandle(pWnd->m_hWnd) : nullptr;
    if (core && core->Widget() == g_painting)
        m_painter = new QPainter(g_painting);
}

CPaintDC::~CPaintDC()
{
    // Ends the painting on the widget; null, and so a no-op, when none was made.
    delete m_painter;
}

int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    default: return 0;
    }
}
