/*
 * Drives dialogs from test code, with queued answers for modal dialogs and synthetic Qt events for
 * input. App() has to run before the first dialog opens, because it creates the application and
 * installs OnModalLoop as the modal hook. That hook takes the front entry of g_answers and posts
 * it to run inside the dialog's own loop. The input helpers find the Qt widget through WindowCore
 * and send their events synchronously, so handlers have run by the time a helper returns.
 */
#include "platform/test_seam.h"

#include "platform/event_loop.h"
#include "platform/image_store.h"
#include "platform/input_messages.h"
#include "platform/list_view_widget.h"
#include "platform/message_loop.h"
#include "platform/modal_hook.h"
#include "platform/paths.h"
#include "platform/qt_text.h"
#include "platform/tab_ctrl.h"
#include "platform/tab_strip_widget.h"
#include "platform/wait_cursor.h"
#include "platform/window_core.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <filesystem>

using namespace platform::detail;

namespace platform::test {
namespace {

// These lists last for the whole test program. An answer that one test leaves unused goes to the
// next dialog opened, unless ClearModalAnswers drops it.
std::deque<std::function<void(CDialog&)>> g_answers;
std::vector<UINT> g_opened;
std::vector<CString> g_unanswered;

void OnModalLoop(CDialog& dlg)
{
    // Recorded before any return, so each dialog reported to the hook counts, answered or not.
    g_opened.push_back(dlg.GetTemplateID());
    WindowCore* core = WindowCore::FromHandle(dlg.m_hWnd);
    if (!core)
        return;
    // The timers below fire later, when the dialog may be gone. pDlg is a raw pointer, so it is
    // used only while the widget still exists.
    QPointer<QWidget> widget(core->Widget());
    CDialog* pDlg = &dlg;
    if (!g_answers.empty()) {
        auto action = std::move(g_answers.front());
        // Removed before it runs, so a dialog that the action itself opens takes the following
        // answer.
        g_answers.pop_front();
        QTimer::singleShot(0, widget, [widget, pDlg, action] {
            if (widget)
                action(*pDlg);
        });
        return;
    }
    CString what;
    // Template id 0 together with a control 0xFFFF marks a message box; another dialog with id 0
    // is reported as "template 0".
    if (dlg.GetTemplateID() == 0 && dlg.GetDlgItem(0xFFFF))
        what = MessageBoxText(dlg);
    else
        what.Format("template %u", dlg.GetTemplateID());
    g_unanswered.push_back(what);
    std::fprintf(stderr, "[test seam] modal dialog without an answer: %s\n", what.GetString());
    QTimer::singleShot(0, widget, [widget, pDlg] {
        if (widget)
            pDlg->EndDialog(-1);
    });
}

QWidget* ControlWidget(CWnd& parent, UINT nID)
{
    CWnd* ctl = parent.GetDlgItem(static_cast<int>(nID));
    WindowCore* core = ctl ? WindowCore::FromHandle(ctl->m_hWnd) : nullptr;
    return core ? core->Widget() : nullptr;
}

Qt::KeyboardModifiers ModifiersOf(WPARAM mk)
{
    Qt::KeyboardModifiers m;
    if (mk & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (mk & MK_CONTROL)
        m |= Qt::ControlModifier;
    return m;
}

void SendMouse(QWidget* target, QPoint local, QEvent::Type type, Qt::MouseButtons buttons, WPARAM mk)
{
    QPointer<QWidget> guard(target);
    const QPoint global = target->mapToGlobal(local);
    // The left button is the one that changes in each event, while buttons is the state after it:
    // left held for a press, none for a release.
    QMouseEvent e(type, QPointF(local), QPointF(global), Qt::LeftButton, buttons, ModifiersOf(mk));
    QApplication::sendEvent(target, &e);
}

// A press of the operator's on a list gives it the keyboard, as the window system's press
// does; a press sent from here is not the window system's, so Qt would not.
void PressFocus(QWidget* list)
{
    // A bit test, since Qt::StrongFocus and Qt::WheelFocus contain the ClickFocus bit too.
    if (list->focusPolicy() & Qt::ClickFocus)
        list->setFocus(Qt::MouseFocusReason);
}

void ClickAt(QWidget* target, QPoint local, WPARAM mk, bool bDouble)
{
    // A handler may destroy the target, for instance by closing its window, so the pointer is
    // checked before each further event. A double click is sent as press, release, double-click,
    // release, the order in which Qt delivers one.
    QPointer<QWidget> w(target);
    SendMouse(w, local, QEvent::MouseButtonPress, Qt::LeftButton, mk);
    if (w)
        SendMouse(w, local, QEvent::MouseButtonRelease, Qt::NoButton, mk);
    if (bDouble && w) {
        SendMouse(w, local, QEvent::MouseButtonDblClick, Qt::LeftButton, mk);
        if (w)
            SendMouse(w, local, QEvent::MouseButtonRelease, Qt::NoButton, mk);
    }
}

QFileDialog* ChooserOf(CDialog& d)
{
    WindowCore* core = WindowCore::FromHandle(d.m_hWnd);
    return core ? core->Widget()->findChild<QFileDialog*>() : nullptr;
}

} // namespace

CWinApp& App()
{
    // The initialiser runs once, on the first call; later calls return the same object.
    static CWinApp* app = [] {
        // Qt reads this variable when the application object is constructed, so it must be set
        // before CreateApplication. A value already present is kept.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        CWinApp* a = AfxGetApp();
        if (!a)
            a = new CWinApp("HelmoTest");
        if (!a->HasApplication()) {
            static char arg0[] = "helmo-test";
            char* argv[] = {arg0, nullptr};
            a->CreateApplication(1, argv);
        }
        SetModalHook(OnModalLoop);
        return a;
    }();
    return *app;
}

CDialog* ActiveModal()
{
    return InnermostModal();
}

std::vector<UINT> TakeOpenedModals()
{
    // The exchange hands over the list and leaves an empty one, so the next call reports only
    // dialogs opened since.
    return std::exchange(g_opened, {});
}

std::vector<CString> TakeUnansweredModals()
{
    return std::exchange(g_unanswered, {});
}

void OnNextModal(std::function<void(CDialog&)> action)
{
    g_answers.push_back(std::move(action));
}

void AnswerNextModal(UINT nIDButton)
{
    OnNextModal([nIDButton](CDialog& d) {
        // A dialog that lacks the button is ended with -1, as otherwise its loop would keep the
        // test waiting.
        if (!Click(d, nIDButton))
            d.EndDialog(-1);
    });
}

void AnswerNextFileDialog(const CString& path)
{
    OnNextModal([path](CDialog& d) {
        QFileDialog* chooser = ChooserOf(d);
        // A dialog without a Qt chooser in it is cancelled just as an empty path is.
        if (!chooser || path.IsEmpty()) {
            d.EndDialog(IDCANCEL);
            return;
        }
        chooser->selectFile(ToQ(platform::MapPath(path).c_str()));
        // accept is a protected slot of QFileDialog, so it is called by name; the direct
        // connection makes it run before this line returns.
        QMetaObject::invokeMethod(chooser, "accept", Qt::DirectConnection);
    });
}

void AnswerNextFolderDialog(const CString& path)
{
    OnNextModal([path](CDialog& d) {
        QFileDialog* chooser = ChooserOf(d);
        if (!chooser || path.IsEmpty()) {
            d.EndDialog(IDCANCEL);
            return;
        }
        // The folder is made the chooser's current directory and then accepted, where the file
        // version selects an entry.
        chooser->setDirectory(ToQ(platform::MapPath(path).c_str()));
        QMetaObject::invokeMethod(chooser, "accept", Qt::DirectConnection);
    });
}

void ClearModalAnswers()
{
    g_answers.clear();
}

bool EndRequested(const CDialog& dialog)
{
    return dialog.m_bModal && dialog.m_bEndRequested;
}

INT_PTR EndResult(const CDialog& dialog)
{
    // -1 is also what EndDialog(-1) leaves, so only EndRequested tells the two cases apart.
    return EndRequested(dialog) ? dialog.m_nResult : -1;
}

CString MessageBoxText(CWnd& box)
{
    CString text;
    box.GetDlgItemText(0xFFFF, text);
    return text;
}

bool Click(CWnd& parent, UINT nID, WPARAM mkFlags)
{
    QWidget* w = ControlWidget(parent, nID);
    if (!w)
        return false;
    // The result true means that the events were sent, not that the control acted on them.
    ClickAt(w, w->rect().center(), mkFlags, false);
    return true;
}

bool MouseDown(CWnd& parent, UINT nID, WPARAM mkFlags)
{
    QWidget* w = ControlWidget(parent, nID);
    if (!w)
        return false;
    // Only the press is sent, so a test can act while the button is held and then call MouseUp.
    SendMouse(w, w->rect().center(), QEvent::MouseButtonPress, Qt::LeftButton, mkFlags);
    return true;
}

bool MouseUp(CWnd& parent, UINT nID, WPARAM mkFlags)
{
    QWidget* w = ControlWidget(parent, nID);
    if (!w)
        return false;
    SendMouse(w, w->rect().center(), QEvent::MouseButtonRelease, Qt::NoButton, mkFlags);
    return true;
}

bool ClickListItem(CWnd& parent, UINT nID, int nItem, int nSubItem, bool bDoubleClick)
{
    auto* list = dynamic_cast<ListViewWidget*>(ControlWidget(parent, nID));
    if (!list || nItem < 0 || nItem >= list->Model()->rowCount())
        return false;
    const QModelIndex idx = list->Model()->index(nItem, nSubItem);
    // The row must be scrolled in before visualRect is read, because that rectangle is in viewport
    // coordinates and changes with scrolling.
    list->scrollTo(idx);
    PressFocus(list);
    ClickAt(list->viewport(), list->visualRect(idx).center(), 0, bDoubleClick);
    return true;
}

bool ClickListAt(CWnd& parent, UINT nID, POINT client, bool bDoubleClick)
{
    auto* list = dynamic_cast<ListViewWidget*>(ControlWidget(parent, nID));
    if (!list)
        return false;
    PressFocus(list);
    // The point counts from the list's own corner, but the event goes to the viewport inside it:
    // with the viewport at (1, 24), the point (10, 30) becomes (9, 6).
    ClickAt(list->viewport(), list->viewport()->mapFrom(list, QPoint(client.x, client.y)), 0, bDoubleClick);
    return true;
}

bool ClickListHeader(CWnd& parent, UINT nID, int nColumn)
{
    auto* list = dynamic_cast<ListViewWidget*>(ControlWidget(parent, nID));
    if (!list || nColumn < 0 || nColumn >= list->ColumnCount())
        return false;
    QHeaderView* h = list->header();
    // The position already allows for horizontal scrolling; a section at 100 that is 60 wide is
    // clicked at 130.
    const int x = h->sectionViewportPosition(nColumn) + h->sectionSize(nColumn) / 2;
    ClickAt(h->viewport(), QPoint(x, h->height() / 2), 0, false);
    return true;
}

bool ClickTab(CWnd& parent, UINT nID, int nItem)
{
    auto* tab = static_cast<CTabCtrl*>(parent.GetDlgItem(static_cast<int>(nID)));
    auto* strip = dynamic_cast<TabStripWidget*>(ControlWidget(parent, nID));
    RECT r;
    // The static_cast above checks nothing. It is the dynamic_cast of the widget that proves the
    // control a tab strip, so strip is tested before tab is used.
    if (!tab || !strip || !tab->GetItemRect(nItem, &r))
        return false;
    // A tab out of view is scrolled into it first, with the strip's buttons.
    for (int i = 0; i < tab->GetItemCount() && (r.left < 0 || r.right > strip->VisibleWidth()); ++i) {
        // Each click scrolls by one tab at most, and the loop makes no more clicks than there are
        // tabs, so a tab wider than the view cannot keep it running.
        if (!ClickTabScroll(parent, nID, r.right > strip->VisibleWidth()))
            break;
        // The scroll has moved the tabs, so the rectangle is read again.
        tab->GetItemRect(nItem, &r);
    }
    ClickAt(strip, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), 0, false);
    return true;
}

bool ClickTabScroll(CWnd& parent, UINT nID, bool bForward)
{
    auto* strip = dynamic_cast<TabStripWidget*>(ControlWidget(parent, nID));
    // A control that is no tab strip and a strip without buttons both give an empty rectangle, so
    // one test covers them.
    const QRect r = strip ? strip->ScrollButtonRect(bForward) : QRect();
    if (r.isEmpty())
        return false;
    ClickAt(strip, r.center(), 0, false);
    return true;
}

RECT TabStripView(CWnd& parent, UINT nID)
{
    auto* strip = dynamic_cast<TabStripWidget*>(ControlWidget(parent, nID));
    if (!strip)
        return RECT{};
    // The height is that of the whole widget, framed area included, not of the row of tabs.
    return RECT{0, 0, strip->VisibleWidth(), strip->height()};
}

bool CloseBox(CWnd& wnd)
{
    WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd);
    if (!core)
        return false;
    QCloseEvent e;
    // The event goes to the top-level window that holds wnd, even when wnd is a child. True is
    // returned whether or not the window accepts the close.
    QApplication::sendEvent(core->Widget()->window(), &e);
    return true;
}

bool PressKey(CWnd& wnd, UINT vk, WPARAM mkFlags, int nRepeat)
{
    WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd);
    if (!core)
        return false;
    int key = 0;
    Qt::KeyboardModifiers extra;
    QString text;
    if (!QtKeyOf(vk, (mkFlags & MK_SHIFT) != 0, &key, &extra, &text))
        return false;
    QWidget* window = core->Widget()->window();
    // Without a focused child the window itself gets the key.
    QPointer<QWidget> target(window->focusWidget() ? window->focusWidget() : window);
    const Qt::KeyboardModifiers mods = ModifiersOf(mkFlags) | extra;
    // A count of 0 or less still sends one press, and 3 sends one plain press and two marked as
    // auto-repeat. The presses stop, and no release follows, once a handler has destroyed the
    // target.
    for (int i = 0; i < std::max(1, nRepeat) && target; ++i) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text, i > 0);
        QApplication::sendEvent(target, &down);
    }
    if (target) {
        QKeyEvent up(QEvent::KeyRelease, key, mods, text, false);
        QApplication::sendEvent(target, &up);
    }
    return true;
}

QWidget* WidgetOf(const CWnd& wnd)
{
    WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd);
    return core ? core->Widget() : nullptr;
}

std::optional<UINT> WindowIdOf(const QWidget& w)
{
    WindowCore* core = WindowCore::Of(&w);
    if (!core)
        return std::nullopt;
    return core->Id();
}

bool HasTimer(const CWnd& wnd, UINT_PTR nIDEvent)
{
    WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd);
    return core && core->HasTimer(nIDEvent);
}

QImage BitmapImage(HBITMAP h)
{
    // The qualification is needed: the bare name would find this function first.
    return platform::detail::BitmapImage(h);
}

bool RenderToPng(CWnd& wnd, const std::string& path)
{
    WindowCore* core = WindowCore::FromHandle(wnd.m_hWnd);
    if (!core)
        return false;
    std::error_code ec;
    // An error here is ignored, since a folder that could not be made shows up as a failed save.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return core->Widget()->grab().save(QString::fromStdString(path), "PNG");
}

std::string OutputFolder()
{
    char buf[4096];
    // readlink adds no terminating zero, so n is the only length there is; on failure it is -1 and
    // the current folder is used. A program /build/bin/tests gives /build/bin/ui-png.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::filesystem::path dir = n > 0
                                    ? std::filesystem::path(std::string(buf, static_cast<std::size_t>(n))).parent_path()
                                    : std::filesystem::current_path();
    dir /= "ui-png";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

int WaitCursorsShown()
{
    return platform::detail::WaitCursorsShown();
}

void Pump(DWORD dwMilliseconds)
{
    // The condition is never met, so it cannot cut the wait short.
    platform::WaitUntil([] { return false; }, dwMilliseconds);
}

void ResetQuitSignal()
{
    ResetQuitEveryLoop();
}

} // namespace platform::test
