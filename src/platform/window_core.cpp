/*
 * Ties each Qt widget to its window record and turns handles, widgets and control ids back into
 * that record. Construction stores the core in a property of its widget and enters it in a locked
 * table of live windows; MarkDestroyed takes it out again and cuts the CWnd objects loose. Handle
 * lookups go through the table, widget lookups through the property. Parent, child and owner
 * searches build on the widget lookups, and CWnd objects are bound last, through Attach or on
 * demand through Wrapper.
 */
#include "platform/window_core.h"

#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/font.h"
#include "platform/list_box.h"
#include "platform/list_ctrl.h"
#include "platform/progress_ctrl.h"
#include "platform/static_ctrl.h"
#include "platform/tab_ctrl.h"
#include "platform/wnd.h"

#include <QWidget>
#include <QWindow>

#include <mutex>
#include <unordered_map>

namespace platform::detail {
namespace {

// Live windows and their serials; PostMessage reads it from any thread.
std::mutex g_liveLock;
std::unordered_map<const WindowCore*, std::uint64_t> g_live;
// Starts at 1 so that 0 can mean "no live window" in SerialOf. Read and advanced only under
// g_liveLock.
std::uint64_t g_nextSerial = 1;

const char* const kCoreProperty = "helmoWindowCore";

// The temporary's class must match the control, because callers cast the CWnd they get to the
// control's own class. Dialogs and generic windows get a plain CWnd.
std::unique_ptr<CWnd> MakeTemporary(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Button: return std::make_unique<CButton>();
    case WindowKind::Static: return std::make_unique<CStatic>();
    case WindowKind::Edit: return std::make_unique<CEdit>();
    case WindowKind::ListBox: return std::make_unique<CListBox>();
    case WindowKind::ComboBox: return std::make_unique<CComboBox>();
    case WindowKind::ListView: return std::make_unique<CListCtrl>();
    case WindowKind::TabControl: return std::make_unique<CTabCtrl>();
    case WindowKind::Progress: return std::make_unique<CProgressCtrl>();
    case WindowKind::Dialog:
    case WindowKind::Generic: break;
    }
    return std::make_unique<CWnd>();
}

} // namespace

// Passing the widget as QObject parent makes Qt delete the core along with it.
WindowCore::WindowCore(QWidget* widget, WindowKind kind, UINT nID, DWORD dwStyle)
    : QObject(widget), m_widget(widget), m_kind(kind), m_nID(nID), m_dwStyle(dwStyle)
{
    widget->setProperty(kCoreProperty, QVariant::fromValue(static_cast<void*>(this)));
    std::lock_guard lock(g_liveLock);
    m_serial = g_nextSerial++;
    g_live.emplace(this, m_serial);
}

WindowCore::~WindowCore()
{
    MarkDestroyed();
}

// Runs once, whether called ahead of deletion or from the destructor. The widget is left alone;
// only timers, table entry and CWnd links go.
void WindowCore::MarkDestroyed()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    KillAllTimers();
    {
        std::lock_guard lock(g_liveLock);
        g_live.erase(this);
    }
    // The CWnd belongs to someone else and may outlive the window, so its handle is cleared, not
    // the object deleted.
    if (m_pPermanent)
        m_pPermanent->m_hWnd = nullptr;
    m_pPermanent = nullptr;
    // The temporary stays allocated until the core itself goes, so pointers handed out by Wrapper
    // remain valid but carry a null handle.
    if (m_pTemporary)
        m_pTemporary->m_hWnd = nullptr;
    m_endModalLoop = nullptr;
}

WindowCore* WindowCore::FromHandle(HWND h)
{
    auto* core = reinterpret_cast<WindowCore*>(h);
    std::lock_guard lock(g_liveLock);
    // The handle is only compared as a table key, never dereferenced, so a stale or made-up value
    // gives nullptr.
    return h && g_live.count(core) ? core : nullptr;
}

// An address can be reused: if a window with serial 7 is deleted and a new one at the same address
// gets 12, a message queued for 7 finds nothing instead of reaching the newcomer.
WindowCore* WindowCore::FromHandle(HWND h, std::uint64_t serial)
{
    auto* core = reinterpret_cast<WindowCore*>(h);
    std::lock_guard lock(g_liveLock);
    auto it = g_live.find(core);
    return it != g_live.end() && it->second == serial ? core : nullptr;
}

std::uint64_t WindowCore::SerialOf(HWND h)
{
    std::lock_guard lock(g_liveLock);
    auto it = g_live.find(reinterpret_cast<WindowCore*>(h));
    return it != g_live.end() ? it->second : 0;
}

// Consults the widget's property, not the live table, so a core already marked destroyed is still
// returned; callers that care test IsDestroyed.
WindowCore* WindowCore::Of(const QWidget* w)
{
    if (!w)
        return nullptr;
    const QVariant v = w->property(kCoreProperty);
    return v.isValid() ? static_cast<WindowCore*>(v.value<void*>()) : nullptr;
}

WindowCore* WindowCore::Owning(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (WindowCore* c = Of(w))
            return c;
    return nullptr;
}

bool WindowCore::IsTopLevel() const
{
    return m_widget->isWindow();
}

// For a child, widgets without a core, such as plain layout containers, are skipped on the way up.
WindowCore* WindowCore::Parent() const
{
    if (IsTopLevel())
        return m_owner;
    return Owning(m_widget->parentWidget());
}

void WindowCore::PlaceOverOwner()
{
    m_bPlaceAtFirstShow = false;
    if (!IsTopLevel())
        return;
    if (WindowCore* owner = Owner()) {
        // Asking for winId makes Qt create the native window; before that windowHandle may be null
        // and no transient parent could be set.
        m_widget->winId();
        QWidget* ownerWindow = owner->Widget()->window();
        ownerWindow->winId();
        if (m_widget->windowHandle() && ownerWindow->windowHandle())
            m_widget->windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
    if (CWnd* wnd = Permanent())
        wnd->CenterWindow();
}

void WindowCore::SetOwner(WindowCore* owner)
{
    if (m_owner == owner)
        return;
    // The old owner's list is also cleared of entries whose windows were deleted meanwhile, since
    // QPointer turns those null.
    if (m_owner)
        std::erase_if(m_owner->m_owned, [this](const QPointer<WindowCore>& p) { return p == this || !p; });
    m_owner = owner;
    if (owner)
        owner->m_owned.emplace_back(this);
}

std::vector<WindowCore*> WindowCore::OwnedWindows() const
{
    std::vector<WindowCore*> v;
    for (const auto& p : m_owned)
        if (p && !p->IsDestroyed())
            v.push_back(p);
    return v;
}

// Looks one level down only, and the first match wins when ids repeat. Separate windows parented
// to this widget are not its controls.
WindowCore* WindowCore::Child(UINT nID) const
{
    for (QObject* o : m_widget->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        WindowCore* c = Of(w);
        // Control ids are 16 bits, as in a template; -1 finds 0xFFFF.
        if (c && !c->IsDestroyed() && (c->Id() & 0xFFFF) == (nID & 0xFFFF))
            return c;
    }
    return nullptr;
}

// Widgets without a core are not listed but are still searched below. A separate window is skipped
// with everything under it.
std::vector<WindowCore*> WindowCore::Descendants() const
{
    std::vector<WindowCore*> out;
    // Depth first, parents before children, children in creation order.
    std::function<void(const QWidget*)> walk = [&](const QWidget* w) {
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (!child || child->isWindow())
                continue;
            if (WindowCore* c = Of(child))
                out.push_back(c);
            walk(child);
        }
    };
    walk(m_widget);
    return out;
}

// Refuses a null CWnd, a destroyed window or one bound to a different CWnd; attaching the same one
// again succeeds. The core does not own pWnd.
bool WindowCore::Attach(CWnd* pWnd)
{
    if (!pWnd || m_bDestroyed || (m_pPermanent && m_pPermanent != pWnd))
        return false;
    m_pPermanent = pWnd;
    pWnd->m_hWnd = Handle();
    return true;
}

void WindowCore::Detach(CWnd* pWnd)
{
    if (m_pPermanent == pWnd) {
        m_pPermanent = nullptr;
        pWnd->m_hWnd = nullptr;
    }
}

// The temporary is made once and kept, so repeated calls return the same pointer until a permanent
// CWnd is attached, which then takes precedence.
CWnd* WindowCore::Wrapper()
{
    if (m_bDestroyed)
        return nullptr;
    if (m_pPermanent)
        return m_pPermanent;
    if (!m_pTemporary) {
        m_pTemporary = MakeTemporary(m_kind);
        m_pTemporary->m_hWnd = Handle();
    }
    return m_pTemporary.get();
}

} // namespace platform::detail
