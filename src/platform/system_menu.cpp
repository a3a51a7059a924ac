// The system menu of a top-level window whose style has WS_SYSMENU. On Linux the window
// manager owns the title bar, so the operator opens it with Alt+Space, as on Windows, or with
// a right-click on the window's background; it pops up as a Qt menu, and a chosen item comes
// to the window as WM_SYSCOMMAND with the item's id.

#include "platform/menu.h"
#include "platform/qt_text.h"
#include "platform/window_core.h"
#include "platform/wnd.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform::detail {
namespace {

constexpr const char* kSystemMenuProperty = "helmoSystemMenu";

// The window's copy of the system menu; it lives as long as the window's widget.
class SystemMenuHolder : public QObject {
public:
    explicit SystemMenuHolder(QObject* parent) : QObject(parent) { Revert(); }
    void Revert()
    {
        m_menu = CMenu();
        m_menu.AppendMenu(MF_STRING, SC_CLOSE, "&Close");
    }
    CMenu m_menu;
};

bool HasSystemMenu(const WindowCore* core)
{
    return core && !core->IsDoomed() && core->IsTopLevel() && (core->Style() & WS_SYSMENU);
}

SystemMenuHolder* HolderOf(WindowCore* core)
{
    if (!HasSystemMenu(core))
        return nullptr;
    QWidget* w = core->Widget();
    auto* holder = static_cast<SystemMenuHolder*>(w->property(kSystemMenuProperty).value<void*>());
    if (!holder) {
        holder = new SystemMenuHolder(w);
        w->setProperty(kSystemMenuProperty, QVariant::fromValue<void*>(holder));
    }
    return holder;
}

void PopUpSystemMenu(WindowCore* core, const QPoint& globalPos)
{
    const CMenu& menu = HolderOf(core)->m_menu;
    // Without a parent widget: the keys of the open menu are its own and do not pass the
    // window's PreTranslateMessage (which may swallow Enter and Escape).
    auto* popup = new QMenu;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<WindowCore> target(core);
    for (const CMenu::Item& item : menu.Items()) {
        if (item.nFlags == MF_SEPARATOR) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(ToQ(item.strText));
        action->setData(item.nID);
        const UINT nID = item.nID;
        // Posted: the command runs once the menu has closed, as on Windows.
        QObject::connect(action, &QAction::triggered, popup, [target, nID] {
            if (target && !target->IsDoomed())
                ::PostMessage(target->Handle(), WM_SYSCOMMAND, nID, 0);
        });
    }
    QObject::connect(core->Widget(), &QObject::destroyed, popup, &QWidget::close);
    popup->popup(globalPos);
}

bool IsAltSpace(const QKeyEvent* k)
{
    constexpr auto kHeld = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return k->key() == Qt::Key_Space && (k->modifiers() & kHeld) == Qt::AltModifier;
}

// A right-click on a dialog or page itself, where no control is.
bool IsOnBackground(QWidget* w, const QPoint& pos)
{
    WindowCore* at = WindowCore::Of(w);
    if (!at || at->Kind() != WindowKind::Dialog)
        return false;
    QWidget* hit = w->childAt(pos);
    WindowCore* hitCore = hit ? WindowCore::Owning(hit) : at;
    return hitCore && hitCore->Kind() == WindowKind::Dialog;
}

// Sees every event before its receiver; a control's own context menu comes first, and what
// it leaves passes here again for its parent.
class SystemMenuFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        WindowCore* top = WindowCore::Of(w->window());
        if (e->type() == QEvent::KeyPress && IsAltSpace(static_cast<QKeyEvent*>(e))) {
            if (!HasSystemMenu(top))
                return false;
            PopUpSystemMenu(top, top->Widget()->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        if (e->type() == QEvent::ContextMenu) {
            auto* c = static_cast<QContextMenuEvent*>(e);
            if (!HasSystemMenu(top) || !IsOnBackground(w, c->pos()))
                return false;
            PopUpSystemMenu(top, c->globalPos());
            return true;
        }
        return false;
    }
};

} // namespace

void InstallSystemMenus(QObject* pApplication)
{
    pApplication->installEventFilter(new SystemMenuFilter(pApplication));
}

} // namespace platform::detail

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    using namespace platform::detail;
    SystemMenuHolder* holder = HolderOf(WindowCore::FromHandle(m_hWnd));
    if (!holder)
        return nullptr;
    if (bRevert) {
        holder->Revert();
        return nullptr;
    }
    return &holder->m_menu;
}
