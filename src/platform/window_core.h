#pragma once
// Inside the layer: what every window carries beside its Qt widget. A core is a child object
// of the widget and lives as long as it; HWND values point at cores. CWnd objects are
// handles onto a core: the permanent one (the screen's member or the dialog object), or a
// typed temporary made when code asks for a window that has none (GetDlgItem).

#include "platform/cstring.h"
#include "platform/messages.h"
#include "platform/notifications.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CWnd;
class CFont;
class QWidget;

namespace platform::detail {

enum class WindowKind { Dialog, Button, Static, Edit, ListBox, ComboBox, ListView, TabControl, Progress, Generic };

class WindowCore : public QObject {
public:
    WindowCore(QWidget* widget, WindowKind kind, UINT nID, DWORD dwStyle);
    ~WindowCore() override;
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;

    // The core of a live window, else nullptr.
    static WindowCore* FromHandle(HWND h);
    // The live core with that handle and serial (a posted message's target), else nullptr.
    static WindowCore* FromHandle(HWND h, std::uint64_t serial);
    // Serial of a live handle, 0 otherwise; safe from any thread.
    static std::uint64_t SerialOf(HWND h);
    static WindowCore* Of(const QWidget* w);
    // The core of w or of its nearest ancestor that has one.
    static WindowCore* Owning(const QWidget* w);

    HWND Handle() { return reinterpret_cast<HWND>(this); }
    QWidget* Widget() const { return m_widget; }
    WindowKind Kind() const { return m_kind; }
    UINT Id() const { return m_nID; }
    DWORD Style() const { return m_dwStyle; }
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    std::uint64_t Serial() const { return m_serial; }
    bool IsTopLevel() const;

    // The parent window of a child, the owner of a pop-up.
    WindowCore* Parent() const;
    WindowCore* Owner() const { return m_owner; }
    void SetOwner(WindowCore* owner);
    std::vector<WindowCore*> OwnedWindows() const;
    // Direct child window with that control id.
    WindowCore* Child(UINT nID) const;
    // The cores of all child windows below this one, parents before their children.
    std::vector<WindowCore*> Descendants() const;

    CWnd* Permanent() const { return m_pPermanent; }
    bool Attach(CWnd* pWnd);
    void Detach(CWnd* pWnd);
    // The permanent CWnd, else a temporary of the control's class; nullptr once destroyed.
    CWnd* Wrapper();

    // Caption of windows whose widget shows none of its own (bitmap buttons, pages, lists).
    CString m_strText;
    // The font given with SetFont (owned by its CFont), and the dialog's own font.
    CFont* m_pFont = nullptr;
    std::unique_ptr<CFont> m_pOwnFont;
    // Icons given with SetIcon: [0] small, [1] big.
    void* m_hIcon[2] = {nullptr, nullptr};
    // The bitmap handle last given to a bitmap static or button.
    void* m_hBitmap = nullptr;

    // Timers of this window by id; re-arming an id restarts it.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT_PTR nIDEvent);
    void KillAllTimers();
    bool HasTimer(UINT_PTR nIDEvent) const { return m_timers.count(nIDEvent) != 0; }

    // Lifetime. Busy: a message to this window is being handled further up the stack.
    int m_nBusy = 0;
    bool m_bDestroyPending = false;
    bool m_bDestroying = false;
    // Set while a modal loop runs for this window; ends it when the window is destroyed.
    std::function<void()> m_endModalLoop;
    bool IsDestroyed() const { return m_bDestroyed; }
    // Destroyed, being destroyed or waiting to be: takes no more timers or posted messages.
    bool IsDoomed() const { return m_bDestroyed || m_bDestroying || m_bDestroyPending; }
    void MarkDestroyed();

    // Close and Paint of the widget become WM_CLOSE and WM_PAINT.
    void RouteWindowEvents();

    // A modeless top-level window that was never placed: its first show puts it over its
    // owner (see PlaceOverOwner).
    bool m_bPlaceAtFirstShow = false;
    // Makes the window a transient of its owner's window, so that the window manager frames
    // it as the owner's dialog and a modal loop of the owner does not block its input, and
    // centres it on the owner.
    void PlaceOverOwner();

protected:
    void timerEvent(QTimerEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_widget;
    WindowKind m_kind;
    UINT m_nID;
    DWORD m_dwStyle;
    std::uint64_t m_serial;
    bool m_bDestroyed = false;
    CWnd* m_pPermanent = nullptr;
    std::unique_ptr<CWnd> m_pTemporary;
    QPointer<WindowCore> m_owner;
    std::vector<QPointer<WindowCore>> m_owned;
    std::map<UINT_PTR, int> m_timers;   // id -> Qt timer
    std::map<int, UINT_PTR> m_timerIds; // Qt timer -> id
};

// Marks a window busy while one of its messages is handled.
class DispatchGuard {
public:
    explicit DispatchGuard(WindowCore* core);
    ~DispatchGuard();
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;

private:
    QPointer<WindowCore> m_core;
};

// The window's WindowProc, guarded; 0 when the window is gone.
LRESULT Dispatch(WindowCore* core, UINT message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND with the code to the control's parent.
void SendCommand(WindowCore* control, UINT nCode);
// WM_NOTIFY to the control's parent; hwndFrom and idFrom are filled in. The handler's result.
LRESULT SendNotify(WindowCore* control, NMHDR* pHeader, UINT_PTR idFrom);
LRESULT SendNotify(WindowCore* control, NMHDR* pHeader);
// DefWindowProc of the window's class.
LRESULT DefaultProc(WindowCore* core, UINT message, WPARAM wParam, LPARAM lParam);

// Destroys the window and its children and owned pop-ups; a window busy further up the
// stack is hidden at once and destroyed when the last of those handlers has returned.
void DestroyWindowOf(WindowCore* core);
void ProcessPendingDestroys();

// True while Qt delivers an event (widgets are then deleted later, never under Qt's feet).
bool InsideQtEvent();

} // namespace platform::detail
