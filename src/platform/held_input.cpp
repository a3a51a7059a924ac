#include "platform/held_input.h"

#include "platform/event_loop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace platform::detail {
namespace {

bool IsMouse(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick
           || type == QEvent::MouseMove;
}

bool IsKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

// A window that a modal dialog shown since then blocks does not get it, as it would not have.
bool Reachable(const QWindow* pWindow)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    return pWindow && pWindow->isVisible() && (!modal || modal == pWindow);
}

} // namespace

struct HeldInput::Event {
    QPointer<QWindow> target;
    QEvent::Type type = QEvent::None;
    // A mouse event as data: a pointer event's points are shared with its device and change
    // with the events that come after it.
    QPointF global;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    const QPointingDevice* device = nullptr;
    std::unique_ptr<QEvent> key;
};

HeldInput::HeldInput() = default;

HeldInput::~HeldInput()
{
    if (m_bHolding && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void HeldInput::Start(const CDialog* pDialog, QWindow* pEnding)
{
    if (m_bHolding || !QCoreApplication::instance())
        return;
    m_bHolding = true;
    m_pDialog = pDialog;
    m_pEnding = pEnding;
    QCoreApplication::instance()->installEventFilter(this);
}

void HeldInput::Release()
{
    if (!m_bHolding)
        return;
    m_bHolding = false;
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_held.empty())
        return;
    // One turn delivers them all, so that nothing else comes between a press and its release.
    auto held = std::make_shared<std::vector<Event>>(std::move(m_held));
    m_held.clear();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [held, ending = m_pEnding] { Deliver(*held, ending); }, Qt::QueuedConnection);
}

void HeldInput::Deliver(const std::vector<Event>& held, const QPointer<QWindow>& ending)
{
    // The window system aimed a click at the window under the pointer when it was made,
    // which may have been the dialog now gone: it goes to the window there now. Every event
    // is placed before any is handled, as a handler may move the windows.
    std::vector<std::pair<QPointer<QWindow>, std::unique_ptr<QEvent>>> placed;
    for (const Event& e : held) {
        if (e.key) {
            if (e.target != ending && Reachable(e.target))
                placed.emplace_back(e.target, std::unique_ptr<QEvent>(e.key->clone()));
            continue;
        }
        QWindow* under = QGuiApplication::topLevelAt(e.global.toPoint());
        if (Reachable(under))
            placed.emplace_back(under, std::make_unique<QMouseEvent>(e.type, under->mapFromGlobal(e.global), e.global,
                                                                     e.button, e.buttons, e.modifiers, e.device));
    }
    for (const auto& [window, event] : placed)
        if (window)
            QCoreApplication::sendEvent(window, event.get());
}

bool HeldInput::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The window system's input reaches a window before its widgets: holding it there keeps
    // it whole, and leaves the testing seam's events, sent to widgets, alone. A touch is left
    // to pass: the mouse events made of it are held. A modal dialog opened since then, still
    // inside the ended one's loop, takes what comes for it.
    if (!m_bHolding || !pWatched->isWindowType() || InnermostModal() != m_pDialog)
        return false;
    Event held;
    held.target = static_cast<QWindow*>(pWatched);
    held.type = pEvent->type();
    if (IsMouse(held.type)) {
        const auto& mouse = static_cast<const QMouseEvent&>(*pEvent);
        held.global = mouse.globalPosition();
        held.button = mouse.button();
        held.buttons = mouse.buttons();
        held.modifiers = mouse.modifiers();
        held.device = mouse.pointingDevice();
    } else if (IsKey(held.type)) {
        held.key.reset(pEvent->clone());
    } else {
        return false;
    }
    m_held.push_back(std::move(held));
    return true;
}

} // namespace platform::detail
