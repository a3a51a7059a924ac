// The testing seam for pop-up menus: opening the system menu the operator's ways and choosing
// from the open menu.

#include "platform/input_messages.h"
#include "platform/test_seam.h"
#include "platform/window_core.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

using namespace platform::detail;

namespace platform::test {
namespace {

QMenu* OpenPopupMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

bool RightClickAt(CWnd& wnd, POINT client)
{
    // FromHandle finds no core when the CWnd has no window behind it; nothing is sent then and the
    // caller gets false.
    WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd);
    if (!core)
        return false;
    QWidget* window = core->Widget();
    const QPoint p(client.x, client.y);
    QWidget* target = window->childAt(p);
    // No child covers the point, so the window itself takes the event.
    if (!target)
        target = window;
    // The event carries the point in the target's own coordinates and on the screen: a direct
    // child at (10, 20) clicked at client (15, 30) sees (5, 10).
    QContextMenuEvent e(QContextMenuEvent::Mouse, target->mapFrom(window, p), window->mapToGlobal(p));
    QApplication::sendEvent(target, &e);
    return true;
}

bool PressAltKey(CWnd& wnd, UINT vk)
{
    WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd);
    int key = 0;
    Qt::KeyboardModifiers extra;
    QString text;
    if (!core || !QtKeyOf(vk, false, &key, &extra, &text))
        return false;
    QWidget* window = core->Widget()->window();
    // The press can destroy the focused widget. The guarded pointer turns null then, and the
    // key-up is left out unless a menu is open to take it.
    QPointer<QWidget> target(window->focusWidget() ? window->focusWidget() : window);
    const Qt::KeyboardModifiers mods = Qt::AltModifier | extra;
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &down);
    // The key-up goes where the focus is now: an opened menu has it.
    QWidget* upTarget = OpenPopupMenu() ? OpenPopupMenu() : target.data();
    if (upTarget) {
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(upTarget, &up);
    }
    return true;
}

bool ChoosePopupMenuItem(UINT nID)
{
    QMenu* menu = OpenPopupMenu();
    if (!menu)
        return false;
    // Only the open menu's own entries are searched, not those of its submenus.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->data().toUInt() != nID)
            continue;
        // Return triggers the active action, so the item is made active first. True means that the
        // item was found and the key sent, not that a command ran.
        menu->setActiveAction(a);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(menu, &enter);
        return true;
    }
    return false;
}

bool ClosePopupMenu()
{
    QMenu* menu = OpenPopupMenu();
    if (!menu)
        return false;
    menu->close();
    return true;
}

} // namespace platform::test
