/*
 * Implements window objects as thin wrappers: a CWnd holds a handle, and its methods look up the
 * WindowCore behind it and act on that core's Qt widget. Messages come in through WindowProc,
 * which tries OnWndMsg (message map first, then the virtual handlers) and falls back to
 * DefWindowProc. State that Qt tracks itself, such as visibility and enabling, is read from the
 * widget rather than stored twice. Calls on an object without a window do nothing or return a
 * zero, null or empty result.
 */
#include "platform/wnd.h"

#include "platform/data_exchange.h"
#include "platform/event_loop.h"
#include "platform/font.h"
#include "platform/image_store.h"
#include "platform/window_core.h"
#include "platform/window_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>

using platform::detail::WindowCore;

const CWnd CWnd::wndTop;
// Recognised by its address in SetWindowPos, so a copy of it would not work as the marker.
const CWnd CWnd::wndBottom;

namespace {

QWidget* WidgetOf(HWND h)
{
    WindowCore* core = WindowCore::FromHandle(h);
    return core ? core->Widget() : nullptr;
}

// Screen rectangle of a widget: with the frame for a top-level window, without one for a child,
// whose position must first be mapped from its own coordinates.
QRect GlobalRect(QWidget* w)
{
    if (w->isWindow())
        return w->frameGeometry();
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    WindowCore* core = Core();
    // Only the permanent object takes its window down with it; another wrapper for the same window
    // leaves it alone. Detaching comes first because the derived part of this object is already
    // gone, so its overrides could no longer receive WM_DESTROY.
    if (core && core->Permanent() == this) {
        // The object goes away: the window is destroyed without it.
        core->Detach(this);
        platform::detail::DestroyWindowOf(core);
    }
    m_hWnd = nullptr;
}

// Looks the handle up on each call instead of keeping a pointer, and callers must expect null.
WindowCore* CWnd::Core() const
{
    return WindowCore::FromHandle(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    WindowCore* core = WindowCore::FromHandle(hWnd);
    return core ? core->Wrapper() : nullptr;
}

// Unlike FromHandle, which returns whatever object receives the messages, this gives only the one
// whose destructor destroys the window.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    WindowCore* core = WindowCore::FromHandle(hWnd);
    return core ? core->Permanent() : nullptr;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    WindowCore* parent = pParent ? pParent->Core() : nullptr;
    WindowCore* child = parent ? parent->Child(nID) : nullptr;
    return child && child->Attach(this) ? TRUE : FALSE;
}

// TRUE means that the window existed, not that it is gone: if one of its handlers is still
// running, it is hidden now and destroyed when the last of them returns.
BOOL CWnd::DestroyWindow()
{
    WindowCore* core = Core();
    if (!core)
        return FALSE;
    platform::detail::DestroyWindowOf(core);
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    WindowCore* core = Core();
    WindowCore* child = core ? core->Child(static_cast<UINT>(nID)) : nullptr;
    return child ? child->Wrapper() : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    WindowCore* core = Core();
    return core ? static_cast<int>(core->Id()) : 0;
}

CWnd* CWnd::GetParent() const
{
    WindowCore* core = Core();
    WindowCore* parent = core ? core->Parent() : nullptr;
    return parent ? parent->Wrapper() : nullptr;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    if (WindowCore* core = Core())
        platform::detail::SetWindowTextOf(core, CString(lpszString));
}

void CWnd::GetWindowText(CString& rString) const
{
    WindowCore* core = Core();
    rString = core ? platform::detail::GetWindowTextOf(core) : CString();
}

int CWnd::GetWindowTextLength() const
{
    CString s;
    GetWindowText(s);
    return s.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* w = GetDlgItem(nID))
        w->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and length 0 rather than the
    // caller's old text.
    rString.Empty();
    if (CWnd* w = GetDlgItem(nID))
        w->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    // Sent as a message, so the control's own message map can handle it before DefaultProc sets
    // the Qt button.
    if (CWnd* w = GetDlgItem(nIDButton))
        w->SendMessage(BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* w = GetDlgItem(nIDButton);
    return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

// Both ends are included and ids without a control are skipped. With 10, 12 and 11, the buttons 10
// and 12 are sent BST_UNCHECKED and 11 BST_CHECKED.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!w)
        return FALSE;
    // The attribute records that this widget itself was disabled, whereas isEnabled() would also
    // be false under a disabled parent. The return value is the earlier disabled state, not
    // success: enabling a disabled control returns TRUE.
    const BOOL wasDisabled = w->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
    w->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* w = WidgetOf(m_hWnd);
    return w && !w->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!w)
        return FALSE;
    // isHidden() is the widget's own state, so a control in a dialog not yet shown still counts as
    // visible here.
    const BOOL wasVisible = w->isHidden() ? FALSE : TRUE;
    if (nCmdShow == SW_HIDE) {
        w->hide();
    } else {
        // Placed before show(), or the window would appear in one spot and then jump.
        if (WindowCore* core = Core(); core && core->m_bPlaceAtFirstShow)
            core->PlaceOverOwner();
        w->show();
        if (w->isWindow() && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
            w->activateWindow();
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* w = WidgetOf(m_hWnd);
    // Unlike the WS_VISIBLE bit of GetStyle, this is also false while a parent is hidden.
    return w && w->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    QWidget* w = WidgetOf(m_hWnd);
    return w && w->window()->isMinimized() ? TRUE : FALSE;
}

DWORD CWnd::GetStyle() const
{
    WindowCore* core = Core();
    if (!core)
        return 0;
    // ShowWindow and EnableWindow change the widget and not the stored style, so these two bits
    // are dropped and rebuilt from the widget.
    DWORD s = core->Style() & ~(WS_VISIBLE | WS_DISABLED);
    if (!core->Widget()->isHidden())
        s |= WS_VISIBLE;
    if (core->Widget()->testAttribute(Qt::WA_ForceDisabled))
        s |= WS_DISABLED;
    return s;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    WindowCore* core = Core();
    if (!core)
        return FALSE;
    const DWORD old = GetStyle();
    // Removal comes before adding, so a bit in both arguments ends up set. From 0x50000000,
    // removing WS_VISIBLE and adding WS_DISABLED gives 0x48000000.
    const DWORD now = (old & ~dwRemove) | dwAdd;
    if (now == old)
        return FALSE;
    // Must come before ApplyStyle, which reads the new style from the core and compares it with
    // old.
    core->SetStyle(now);
    platform::detail::ApplyStyle(core, old);
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL)
{
    if (QWidget* w = WidgetOf(m_hWnd))
        w->setGeometry(x, y, std::max(0, nWidth), std::max(0, nHeight));
}

void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint)
{
    // Right and bottom lie just outside the rectangle: {10, 20, 110, 70} becomes position 10, 20
    // and size 100 by 50.
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!w)
        return FALSE;
    if (!(nFlags & SWP_NOMOVE)) {
        w->move(x, y);
        if (WindowCore* core = Core())
            core->m_bPlaceAtFirstShow = false;
    }
    if (!(nFlags & SWP_NOSIZE))
        w->resize(std::max(0, cx), std::max(0, cy));
    if (!(nFlags & SWP_NOZORDER)) {
        // Stacking under another widget works only between siblings. Null, wndTop and windows with
        // a different parent all end in raise().
        if (pWndInsertAfter == &wndBottom)
            w->lower();
        else if (QWidget* after = pWndInsertAfter ? WidgetOf(pWndInsertAfter->m_hWnd) : nullptr;
                 after && after->parentWidget() == w->parentWidget())
            w->stackUnder(after);
        else
            w->raise();
    }
    // Showing comes after moving and resizing, so the window appears in its final place.
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (nFlags & SWP_HIDEWINDOW)
        w->hide();
    return TRUE;
}

void CWnd::GetClientRect(RECT* lpRect) const
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!lpRect)
        return;
    *lpRect = RECT{};
    if (w) {
        lpRect->right = w->width();
        lpRect->bottom = w->height();
    }
}

void CWnd::GetWindowRect(RECT* lpRect) const
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!lpRect)
        return;
    *lpRect = RECT{};
    if (w) {
        // QRect::right() is the last pixel inside, while RECT wants the one after it. For left 100
        // and width 50 right() is 149, so left + width is used to get 150.
        const QRect r = GlobalRect(w);
        *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
}

void CWnd::ClientToScreen(POINT* lpPoint) const
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!w || !lpPoint)
        return;
    const QPoint p = w->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ClientToScreen(RECT* lpRect) const
{
    if (!lpRect)
        return;
    // The two corners are converted separately through the point overload; without a window both
    // come back unchanged.
    POINT a{lpRect->left, lpRect->top};
    POINT b{lpRect->right, lpRect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *lpRect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(POINT* lpPoint) const
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!w || !lpPoint)
        return;
    const QPoint p = w->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ScreenToClient(RECT* lpRect) const
{
    if (!lpRect)
        return;
    POINT a{lpRect->left, lpRect->top};
    POINT b{lpRect->right, lpRect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *lpRect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    WindowCore* core = Core();
    if (!core || !core->IsTopLevel())
        return;
    QWidget* w = core->Widget();
    QWidget* owner = pAlternateOwner ? WidgetOf(pAlternateOwner->m_hWnd) : nullptr;
    // The real owner steps in when no alternate was given or it has no widget. If the result is
    // hidden, the primary screen is used instead.
    if (!owner && core->Owner())
        owner = core->Owner()->Widget();
    QRect area;
    if (owner && owner->isVisible())
        area = GlobalRect(owner->window());
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize size = w->frameGeometry().size();
    QPoint at = area.center() - QPoint(size.width() / 2, size.height() / 2);
    // Kept on the owner's screen, as the framework keeps it in the work area: a window larger
    // than the screen shows its top left, where its title bar and first controls are.
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect work = screen->availableGeometry();
        // The inner min pulls the window back from the right edge, and the outer max then gives
        // the left edge priority. On a work area from 0 to 1920, a 400 wide window at 1700 moves
        // to 1520; one 2000 wide gets -80 from min and 0 from max.
        at.setX(std::max(work.left(), std::min(at.x(), work.right() + 1 - size.width())));
        at.setY(std::max(work.top(), std::min(at.y(), work.bottom() + 1 - size.height())));
    }
    w->move(at);
}

CWnd* CWnd::SetFocus()
{
    // Read before anything changes, as activating the window may already move the focus.
    CWnd* previous = GetFocus();
    if (QWidget* w = WidgetOf(m_hWnd)) {
        if (w->window()->isVisible() && !w->window()->isActiveWindow())
            w->window()->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    QWidget* f = QApplication::focusWidget();
    // Qt reports no focus widget while the application is inactive; the active top-level window
    // still remembers which of its children would have it.
    if (!f)
        if (QWidget* top = platform::detail::ActiveTopLevelWidget())
            f = top->focusWidget();
    WindowCore* core = f ? WindowCore::Owning(f) : nullptr;
    return core ? core->Wrapper() : nullptr;
}

void CWnd::Invalidate(BOOL)
{
    if (QWidget* w = WidgetOf(m_hWnd))
        w->update();
}

void CWnd::UpdateWindow()
{
    // repaint() paints before it returns, so WM_PAINT handlers run inside this call; update() in
    // Invalidate only schedules the painting.
    if (QWidget* w = WidgetOf(m_hWnd))
        w->repaint();
}

void CWnd::SetFont(CFont* pFont, BOOL)
{
    WindowCore* core = Core();
    if (!core || !pFont)
        return;
    // Only the pointer is kept, and GetFont hands it out again, so the CFont must outlive its use
    // by this window.
    core->m_pFont = pFont;
    core->Widget()->setFont(pFont->Font());
}

CFont* CWnd::GetFont() const
{
    // Climbs from the window through its parents to the first font found, preferring one given to
    // SetFont over the core's own. The climb ends at the top-level window, so a pop-up does not
    // take its font from beyond itself.
    for (WindowCore* core = Core(); core; core = core->IsTopLevel() ? nullptr : core->Parent()) {
        if (core->m_pFont)
            return core->m_pFont;
        if (core->m_pOwnFont)
            return core->m_pOwnFont.get();
    }
    return nullptr;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    WindowCore* core = Core();
    if (!core)
        return nullptr;
    HICON previous = static_cast<HICON>(core->m_hIcon[bBigIcon ? 1 : 0]);
    core->m_hIcon[bBigIcon ? 1 : 0] = hIcon;
    const QImage img = platform::detail::IconImage(hIcon);
    // A big icon always replaces the widget's icon, a null one clearing it. A small icon is used
    // only while the widget has none, so it does not displace a big one.
    if (bBigIcon || core->Widget()->windowIcon().isNull())
        core->Widget()->setWindowIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
    return previous;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, std::nullptr_t)
{
    WindowCore* core = Core();
    // A doomed window gets no new timer; its WM_TIMER would be dropped by timerEvent anyway.
    return core && !core->IsDoomed() ? core->SetTimer(nIDEvent, nElapse) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    WindowCore* core = Core();
    return core ? core->KillTimer(nIDEvent) : FALSE;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers that want the standard behaviour call this. An OnClose override that does not
    // leaves the window open.
    return platform::detail::DefaultProc(Core(), message, wParam, lParam);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    if (!Core())
        return FALSE;
    // The flag gives the direction: TRUE reads the controls into the members, FALSE fills the
    // controls. A failed check is recorded in dx and reported only after DoDataExchange returns.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

const MessageMap* CWnd::GetMessageMap() const
{
    // The root map has no entries, so a class without a map of its own falls through to the
    // virtual handlers in OnWndMsg.
    static const MessageMap map(nullptr, {});
    return &map;
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Entries are found by code and id: 0x00020005 looks up code 2 for control 5. Returning FALSE
    // passes the command on to DefWindowProc. The handler's result r is discarded, so a handled
    // command answers 0.
    const MessageMapEntry* e = GetMessageMap()->Find(WM_COMMAND, HIWORD(wParam), LOWORD(wParam));
    if (!e)
        return FALSE;
    LRESULT r = 0;
    e->pfnCall(this, wParam, lParam, &r);
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!hdr)
        return FALSE;
    // Code and id come from the header, which SendNotify has filled in; the result is zeroed
    // before the call for handlers that never set it.
    const MessageMapEntry* e = GetMessageMap()->Find(WM_NOTIFY, hdr->code, static_cast<UINT>(hdr->idFrom));
    if (!e)
        return FALSE;
    *pResult = 0;
    e->pfnCall(this, 0, lParam, pResult);
    return TRUE;
}

// clang-format off
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnDestroy() {}
// Draws nothing; the event filter lets Qt go on to paint the widget after WM_PAINT.
void CWnd::OnPaint() {}
// clang-format on

void CWnd::OnClose()
{
    // Destroys an ordinary window, but turns into an IDCANCEL command for a dialog.
    DefWindowProc(WM_CLOSE, 0, 0);
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_NOTIFY: return OnNotify(wParam, lParam, pResult);
    default: break;
    }
    // A map entry takes precedence, and the virtual handler below is then not called unless the
    // entry's function does so itself.
    if (const MessageMapEntry* e = GetMessageMap()->Find(message, 0, 0)) {
        *pResult = e->pfnCall(this, wParam, lParam, pResult);
        return TRUE;
    }
    switch (message) {
    // TRUE here keeps WindowProc from running the default as well; OnClose and OnSysCommand call
    // it themselves.
    case WM_TIMER: OnTimer(wParam); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(wParam), lParam); return TRUE;
    default: return FALSE;
    }
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return platform::detail::PostWindowMessage(hWnd, message, wParam, lParam) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Qt widgets may be used only on the UI thread, so a call from another thread is handed over
    // instead of dispatched here.
    if (!platform::detail::IsUiThread())
        return platform::detail::SendFromOtherThread(hWnd, message, wParam, lParam);
    return platform::detail::Dispatch(WindowCore::FromHandle(hWnd), message, wParam, lParam);
}

BOOL IsWindow(HWND hWnd)
{
    return WindowCore::FromHandle(hWnd) ? TRUE : FALSE;
}
