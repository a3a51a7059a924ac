/*
 * Runs the real console program inside a test on an X screen against a controller simulated in the
 * same process, and gives tests the operator's actions and views. Run blocks in the main dialog's
 * modal loop, so the journey itself runs from a timer inside that loop once the link is up.
 * Answers to dialogs go into a queue and must be there before the click that opens the dialog.
 * Actions go two ways: through the test seam after a check that the control can be reached, or as
 * raw X events sent to a window. Global state such as the sockets, the main dialog pointer and the
 * answer queue is reset around each test.
 */
#include "console_journey.h"

#include "app/tab_sets.h"
#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "platform/message_loop.h"
#include "platform/tab_ctrl.h"
#include "platform/virtual_keys.h"
#include "support/registry_dword.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_password_dlg.h"
#include "screens/support/key_pad_typing.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyle>
#include <QPointer>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace pt = platform::test;

namespace {

// The start-up, from the main dialog's start to its running link.
constexpr qint64 kStartMs = 30000;

// Null passes through, so a missing window or control ends as a null widget that callers test
// once.
QWidget* WidgetOf(const CWnd* wnd)
{
    return wnd ? pt::WidgetOf(*wnd) : nullptr;
}

QWidget* ControlOf(CWnd& parent, UINT nID)
{
    return WidgetOf(parent.GetDlgItem(static_cast<int>(nID)));
}

// Gives "x,y WxH": a rectangle at 10,20 of 300 by 200 reads "10,20 300x200" in the failure
// messages.
std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// Null when Qt does not run on X11, so each user tests the result before the first request.
xcb_connection_t* XConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window manager puts a window into a frame of its own, a child of the root window: the
// frame's rectangle is what the operator sees of the window.
struct XFrame {
    QRect rect;
    bool framed = false;
};

// Climbs from the window towards the root and measures the last window below it. With client in
// frame in root, the first step moves to the frame and sets framed; the second finds the root as
// parent and stops. A window directly under the root keeps framed false, and a failed request
// gives an empty, unframed result.
XFrame XFrameOf(WId id)
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return {};
    auto window = static_cast<xcb_window_t>(id);
    bool framed = false;
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return {};
        // Both ids are copied out because the reply is freed before they are used.
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        window = parent;
        framed = true;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!g)
        return {};
    // The position is relative to the parent, here the root, so it is in screen pixels. X leaves
    // the border out of width and height: 800 wide with a border of 2 covers 804.
    const QRect rect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return {rect, framed};
}

xcb_atom_t XAtom(xcb_connection_t* c, const char* pszName)
{
    // The 0 asks the server to create the atom if it does not exist yet. A failed request gives a
    // null reply, which free accepts, and the result is XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(pszName)), pszName), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

// The key code that gives keysym on this screen's keyboard, 0 when none does.
xcb_keycode_t XKeyCodeOf(xcb_connection_t* c, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Both ends count: codes 8 to 255 are 248 codes, which still fits the request's 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t code = 0;
    // The symbols lie in one flat array, a row of keysyms_per_keycode for each key code. With a
    // first code of 8 and 7 symbols per code, index 15 is in row 2 and gives code 10. Any column
    // matches, including those reached with a modifier, and the first match ends the search.
    for (int i = 0; i < count * map->keysyms_per_keycode && code == 0; ++i)
        if (syms[i] == keysym)
            code = static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
    std::free(map);
    return code;
}

// The X key symbol of a virtual key: the keys of the tables below, a letter ('A' to 'Z', typed
// as the lower-case letter) or a digit; 0 for any other.
xcb_keysym_t XKeysymOf(UINT vk)
{
    struct KeySym {
        UINT vk;
        xcb_keysym_t keysym;
    };
    // clang-format off
    static constexpr KeySym kKeys[] = {
        {VK_ESCAPE, 0xff1b}, {VK_RETURN, 0xff0d}, {VK_SPACE, 0x20},
        {VK_HOME, 0xff50}, {VK_LEFT, 0xff51}, {VK_UP, 0xff52}, {VK_RIGHT, 0xff53}, {VK_DOWN, 0xff54},
        {VK_PRIOR, 0xff55}, {VK_NEXT, 0xff56}, {VK_END, 0xff57},
    };
    // clang-format on
    for (const KeySym& k : kKeys)
        if (k.vk == vk)
            return k.keysym;
    // Letter keysyms equal their Latin-1 codes, so 'B' (0x42) becomes 'b' (0x62), the symbol a key
    // gives without Shift.
    if (vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9')
        return vk;
    return 0;
}

// The deepest window at a point of the screen, the one a click there goes to, and the point in
// its coordinates.
xcb_window_t XWindowAt(xcb_connection_t* c, QPoint global, QPoint* pLocal)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_window_t window = root;
    QPoint local = global;
    // Each pass translates the same screen point into the current window and learns which child
    // lies under it, going one level deeper until there is no child.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
            c,
            xcb_translate_coordinates(c, root, window, static_cast<int16_t>(global.x()),
                                      static_cast<int16_t>(global.y())),
            nullptr);
        if (!r)
            return XCB_WINDOW_NONE;
        // Stored before the test for a child, so when the descent stops at the deepest window the
        // point is already in that window's coordinates.
        local = QPoint(r->dst_x, r->dst_y);
        const xcb_window_t child = r->child;
        std::free(r);
        if (child == XCB_WINDOW_NONE)
            break;
        window = child;
    }
    *pLocal = local;
    return window;
}

// The screens folder beside the test program.
std::string ScreensFolder()
{
    // The error codes keep the filesystem calls that take them from throwing. If the link to the
    // program cannot be read, the current directory is used; a folder that could not be created
    // shows up later, when a screenshot fails to save.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path dir = (ec ? std::filesystem::current_path() : exe.parent_path()) / "screens";
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

} // namespace

// Prepares everything the console reads at its start, so it must be complete before Run creates
// the dialog. A failed ASSERT leaves at once and the test body is then skipped, while TearDown
// still runs.
void ConsoleJourney::SetUp()
{
    pt::App();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through run_on_screen.sh";
    // The modal answers and records live in the seam, outside this fixture, so leftovers are
    // dropped before the test queues its own.
    pt::ClearModalAnswers();
    pt::TakeOpenedModals();
    pt::TakeUnansweredModals();
    SimConfig config;
    config.timings.actionDelayMs = 30;
    std::string error;
    // The simulator starts first because it picks the free port offset; the settings below pass
    // that offset on to the console.
    ASSERT_TRUE(sim.StartOnFreePortOffset(config, 25, &error)) << error;
    CInstallationSettings& settings = CInstallationSettings::Instance();
    settings.SetString("ControllerAddress", "127.0.0.1");
    settings.SetString("PortOffset", CString(std::to_string(sim.Config().portOffset)));
    ASSERT_TRUE(helmo_test::StoreLevelCodes());
    StoreDword("Model Name", 5);
    StoreDword("Language Select", GetParam());
    // No cleaning at start and end: a journey starts in a few seconds.
    for (const char* pszName :
         {"Head Cleaning At Power On", "Head Cleaning At Power Down", "Belt Cleanning At Power Down"})
        StoreDword(pszName, 0);
}

// The sockets are closed and the global pointers cleared before the simulator stops, so the
// console's side of the link is gone before its peer. The socket flags are set here because the
// globals outlive the fixture.
void ConsoleJourney::TearDown()
{
    pt::ClearModalAnswers();
    g_guiSocket.HardClose();
    g_guiSocket.m_bAutoConnect = 1;
    g_guiSocket.m_bPeerClosed = 0;
    g_pciSocket.HardClose();
    g_pLinkHost = nullptr;
    g_pMainDlg = nullptr;
    sim.Stop();
}

void ConsoleJourney::StoreDword(const char* pszName, int nValue)
{
    helmo_test::StoreRegistryDword(pszName, nValue);
}

// Queues answers for the start-up, then blocks in DoModal until the console ends. The timer polls
// from inside that loop, waits for the link, runs the journey and closes the program. Dialogs left
// unanswered are reported only after DoModal returns, so those that open while closing count too.
void ConsoleJourney::Run(const std::function<void(CHelmoDlg&)>& journey, Ending ending)
{
    QTimer watch;
    QElapsedTimer since;
    since.start();
    bool bActed = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The journey pumps events itself, so this timer fires again while the journey is still
        // running. Without bActed, set before the journey starts, a second journey would begin
        // inside the first.
        if (bActed || !g_pMainDlg)
            return;
        if (since.elapsed() > kStartMs) {
            bActed = true;
            ADD_FAILURE() << "the link never ran";
            g_pMainDlg->CloseProgram(0);
            return;
        }
        // A running link is not enough: a start-up dialog may still be on top, and the journey's
        // clicks need the main dialog to be the active one.
        if (g_pMainDlg->m_bLinkRun != 1 || pt::ActiveModal() != g_pMainDlg)
            return;
        bActed = true;
        // From here on the journey answers every dialog itself.
        pt::ClearModalAnswers();
        m_pDlg = g_pMainDlg;
        // An ASSERT that fails in the journey returns only from the journey's own function, so the
        // screenshot and the ending below still happen.
        if (WaitShown(*m_pDlg))
            journey(*m_pDlg);
        else
            ADD_FAILURE() << "the main dialog never came on the screen";
        Screenshot();
        // Returns without clearing the queue, because the dialogs on the way out use the answers
        // the journey left there. The normal exit below drops them first.
        if (ending == Ending::QuitSignal) {
            ::raise(SIGTERM);
            return;
        }
        pt::ClearModalAnswers();
        m_pDlg->CloseProgram(0);
    });
    // Started before DoModal, since nothing after that call runs until the dialog has closed.
    watch.start(20);
    // The main dialog's own loop takes the first answer; the dialogs of the start-up run their
    // course, its message boxes are confirmed.
    AnswerNext([](CDialog&) {});
    for (int i = 0; i < 32; ++i)
        AnswerNext([](CDialog& d) {
            if (d.GetTemplateID() == 0)
                pt::Click(d, IDOK);
        });
    // The dialog lives on this stack frame, so the application's pointer and m_pDlg are reset
    // below before it goes out of scope.
    CHelmoDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    dlg.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    m_pDlg = nullptr;
    // The quit stands for the rest of the run otherwise, and no later wait would wait.
    if (ending == Ending::QuitSignal)
        pt::ResetQuitSignal();
    // Taking the list also empties it; each entry becomes one failure with the dialog's
    // description.
    for (const CString& what : pt::TakeUnansweredModals())
        ADD_FAILURE() << "a dialog opened that the journey did not answer: " << what.GetString();
}

// An empty action still uses up one place in the queue, so the dialog counts as answered and ends
// in its own way.
void ConsoleJourney::LetNextRun()
{
    AnswerNext([](CDialog&) {});
}

// Clicks first and then checks where the tab lies, because the click may scroll the strip. The
// result is the strip's own selection, so a click that did not change it gives false.
bool ConsoleJourney::ChooseTab(int nIndex)
{
    CTabCtrl& tab = Dlg().m_ctrlTab;
    QWidget* strip = WidgetOf(&tab);
    if (!strip || nIndex < 0 || nIndex >= tab.GetItemCount()) {
        ADD_FAILURE() << "tab " << nIndex << " is not on the strip";
        return false;
    }
    // The seam scrolls a tab out of view into it with the strip's buttons, then clicks it.
    if (!pt::ClickTab(Dlg(), IDC_MAIN_TAB, nIndex))
        return false;
    // Read after the click, as scrolling moves the tab's rectangle. Right and bottom are exclusive
    // in a RECT, so left 100 and right 180 give a width of 80.
    RECT r{};
    tab.GetItemRect(nIndex, &r);
    const RECT view = pt::TabStripView(Dlg(), IDC_MAIN_TAB);
    const QRect shown(strip->mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top));
    if (r.left < view.left || r.right > view.right || !IsOnScreen(shown)) {
        ADD_FAILURE() << "tab " << nIndex << " lies outside the strip's view or the screen at " << Describe(shown);
        return false;
    }
    pt::Pump(0);
    return tab.GetCurSel() == nIndex;
}

// Queues the typing of the code first, then opens the key pad with Ctrl+click. The queued action
// runs inside the pad's loop and reports back through bPadShown and padEntry, which are judged
// only after the level was reached or the wait ran out.
bool ConsoleJourney::EnterLevel(int nLevel)
{
    if (nLevel < 1 || nLevel > 3)
        return false;
    // Levels count from 1 and the table from 0, so level 3 reads entry 2; the range check above
    // keeps the index valid.
    const std::string code = kLevelCodes[nLevel - 1];
    bool bPadShown = false;
    QRect padEntry;
    AnswerNext([&, code](CDialog& pad) {
        bPadShown = WaitShown(pad) && ShownOnScreen(pad, IDC_KEYPAD_ENTRY);
        padEntry = ShownRect(pad, IDC_KEYPAD_ENTRY);
        for (char c : code)
            PressIn(pad, screentest::ButtonOfDigit(c));
        // Every typed digit shows in the field, masked.
        if (auto* field = qobject_cast<QLineEdit*>(Widget(pad, IDC_KEYPAD_ENTRY))) {
            EXPECT_EQ(field->text().size(), static_cast<int>(code.size()));
            const QChar mask(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field));
            // Measures the text as painted, one mask character per digit, since the mask can be
            // wider than a digit. A field 200 wide with a frame of 1 leaves 200 - 2 - 4 = 194
            // pixels for it.
            const int nNeeded = field->fontMetrics().horizontalAdvance(QString(static_cast<int>(code.size()), mask));
            // The line edit's frame and its margin of 2 pixels on either side.
            const int nRoom = field->width() - 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            EXPECT_LE(nNeeded, nRoom) << "the " << code.size() << " masked digits do not fit the password field";
        }
        PressIn(pad, IDOK);
    });
    // The count is cumulative, so it is taken before the click; exactly one more is expected
    // afterwards.
    const int nWaitCursors = pt::WaitCursorsShown();
    if (!PressIn(Dlg(), IDC_EXIT_BUTTON, MK_CONTROL))
        return false;
    // Both conditions are needed: the level alone could already be set while another dialog is
    // still on top of the main one, and the next click would come too early.
    const bool bAtLevel = WaitUntil([&] { return Dlg().m_nAccessLevel == nLevel && pt::ActiveModal() == &Dlg(); });
    // The code's check showed the busy cursor and took it away again.
    EXPECT_EQ(pt::WaitCursorsShown(), nWaitCursors + 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(bPadShown) << "the password key pad was not on the screen: its entry field at " << Describe(padEntry);
    EXPECT_TRUE(bAtLevel) << "level " << nLevel << " was not entered";
    return bAtLevel && bPadShown;
}

// Queues no answer, so a dialog that opened on the way down would be recorded as unanswered.
bool ConsoleJourney::LeaveLevel()
{
    if (!PressIn(Dlg(), IDC_EXIT_BUTTON, MK_CONTROL))
        return false;
    const bool bDone = WaitUntil([&] { return Dlg().m_nAccessLevel == 0 && pt::ActiveModal() == &Dlg(); });
    EXPECT_TRUE(bDone) << "level 0 did not come back";
    return bDone;
}

// A change between raised levels goes through 0: from level 2 to 3 it leaves 2, then enters 3.
// Each step stops the rest when it fails. At the right level nothing is pressed, and a tab already
// selected is not clicked again.
bool ConsoleJourney::ReachPage(int nLevel, int nIndex)
{
    if (Dlg().m_nAccessLevel != nLevel) {
        if (Dlg().m_nAccessLevel != 0 && !LeaveLevel())
            return false;
        if (nLevel != 0 && !EnterLevel(nLevel))
            return false;
    }
    return nIndex < 0 || Dlg().m_ctrlTab.GetCurSel() == nIndex || ChooseTab(nIndex);
}

bool ConsoleJourney::Press(UINT nID, WPARAM mkFlags)
{
    // Looked up at each press, because the active page changes with the tab.
    CWnd* page = Dlg().m_pActiveTab;
    if (!page) {
        ADD_FAILURE() << "no page is shown";
        return false;
    }
    return PressIn(*page, nID, mkFlags);
}

// The checks come before the click so that a control the operator could not reach fails the
// journey instead of being pressed by the program.
bool ConsoleJourney::PressIn(CWnd& wnd, UINT nID, WPARAM mkFlags)
{
    QWidget* w = ControlOf(wnd, nID);
    if (!w) {
        ADD_FAILURE() << "no control " << nID << " to press";
        return false;
    }
    if (!ShownOnScreen(wnd, nID) || !w->isEnabled()) {
        ADD_FAILURE() << "control " << nID << " is not shown on the screen, or not enabled";
        return false;
    }
    return pt::Click(wnd, nID, mkFlags);
}

void ConsoleJourney::AnswerNext(UINT nIDButton)
{
    pt::AnswerNextModal(nIDButton);
}

void ConsoleJourney::AnswerNext(std::function<void(CDialog&)> action)
{
    pt::OnNextModal(std::move(action));
}

bool ConsoleJourney::WaitUntil(const std::function<bool()>& pred, DWORD dwMs)
{
    return platform::WaitUntil(pred, dwMs);
}

bool ConsoleJourney::WaitShown(CWnd& wnd, DWORD dwMs)
{
    QWidget* w = WidgetOf(&wnd);
    if (!w)
        return false;
    // The predicate runs while events are handled, and the window may be deleted meanwhile. The
    // guarded pointer then turns null and the wait ends with false instead of reading freed
    // memory.
    QPointer<QWidget> top(w->window());
    // Mapped, exposed and inside the frame that the window manager gave it.
    return WaitUntil(
        [&] {
            // The order matters: the native handle is tested before it is used, and the X tree is
            // queried last, once the window is exposed. A window without a frame keeps the wait
            // going until the time runs out.
            return top && top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed()
                   && XFrameOf(top->winId()).framed;
        },
        dwMs);
}

QRect ConsoleJourney::FrameOnScreen(CWnd& wnd)
{
    QWidget* w = WidgetOf(&wnd);
    return w ? XFrameOf(w->window()->winId()).rect : QRect();
}

// Qt counts a widget as visible only when its ancestors are too, so a control on a hidden page
// gives the empty rectangle. With nID 0 the result is the client area, without the window
// manager's frame.
QRect ConsoleJourney::ShownRect(CWnd& parent, UINT nID)
{
    QWidget* w = nID ? ControlOf(parent, nID) : WidgetOf(&parent);
    if (!w || !w->isVisible())
        return QRect();
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

bool ConsoleJourney::ShownOnScreen(CWnd& parent, UINT nID)
{
    const QRect r = ShownRect(parent, nID);
    return !r.isEmpty() && IsOnScreen(r);
}

// After the wait, each check records its own failure and goes on, so one run can report several
// faults of the same window.
bool ConsoleJourney::ExpectOnScreen(CWnd& wnd, UINT nIDWayOut)
{
    if (!WaitShown(wnd)) {
        ADD_FAILURE() << "the window did not come on the screen";
        return false;
    }
    const QRect frame = FrameOnScreen(wnd);
    const QRect client = ShownRect(wnd, 0);
    bool bOk = true;
    if (!IsOnScreen(frame)) {
        ADD_FAILURE() << "the window with its frame lies at " << Describe(frame) << ", not on the screen";
        bOk = false;
    }
    // A frame that starts above the client area leaves room for a title bar, as with tops of 100
    // and 124. QRect's right edge is the last pixel inside, so a frame ending at 1279 still
    // passes.
    if (nIDWayOut == 0 && !(frame.top() < client.top() && frame.top() >= 0 && frame.right() < kScreenWidth)) {
        ADD_FAILURE() << "the title bar with the close box is not on the screen: frame " << Describe(frame)
                      << ", client " << Describe(client);
        bOk = false;
    }
    if (nIDWayOut != 0 && !ShownOnScreen(wnd, nIDWayOut)) {
        ADD_FAILURE() << "the way out " << nIDWayOut
                      << " is not shown on the screen: " << Describe(ShownRect(wnd, nIDWayOut));
        bOk = false;
    }
    return bOk;
}

// Sends the WM_DELETE_WINDOW message that a window manager sends for the close box, so the window
// takes its normal close path and may still refuse or ask.
void ConsoleJourney::CloseBox(CWnd& wnd)
{
    xcb_connection_t* c = XConnection();
    QWidget* w = WidgetOf(&wnd);
    if (!c || !w) {
        ADD_FAILURE() << "no window to close";
        return;
    }
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(w->window()->winId());
    e.type = XAtom(c, "WM_PROTOCOLS");
    e.data.data32[0] = XAtom(c, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask, X delivers the event to the client that created the window, which
    // is this process.
    xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    // Requests wait in a buffer of the connection until flushed; the pump afterwards gives Qt time
    // to receive and handle the event.
    xcb_flush(c);
    pt::Pump(100);
}

bool ConsoleJourney::PressKeyOnScreen(CWnd& wnd, UINT vk)
{
    xcb_connection_t* c = XConnection();
    QWidget* w = WidgetOf(&wnd);
    const xcb_keysym_t keysym = XKeysymOf(vk);
    // Both tests come first, so without a connection or for a key outside the table no request is
    // made and the failure below is recorded.
    const xcb_keycode_t code = c && keysym ? XKeyCodeOf(c, keysym) : 0;
    if (!w || code == 0) {
        ADD_FAILURE() << "no window or no key code for key " << vk;
        return false;
    }
    const auto window = static_cast<xcb_window_t>(w->window()->winId());
    // The press goes out before the release, with no modifier state set, so a letter arrives in
    // lower case.
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t e{};
        e.response_type = type;
        e.detail = code;
        e.time = XCB_CURRENT_TIME;
        e.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        e.event = window;
        e.same_screen = 1;
        xcb_send_event(c, 0, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&e));
    }
    xcb_flush(c);
    pt::Pump(100);
    return true;
}

// Finds the window under the control's centre and sends it a press and a release. If another
// window covers that point, the click goes there, as it would with a mouse.
bool ConsoleJourney::ClickOnScreen(CWnd& parent, UINT nID)
{
    xcb_connection_t* c = XConnection();
    // A dialog just opened is not on the screen before the window manager has framed it; on a
    // loaded machine that takes a while, and a click before it would go to the window below.
    WaitShown(parent);
    const QRect shown = ShownRect(parent, nID);
    if (!c || shown.isEmpty() || !IsOnScreen(shown)) {
        ADD_FAILURE() << "control " << nID << " is not shown on the screen to click: " << Describe(shown);
        return false;
    }
    const QPoint global = shown.center();
    QPoint local;
    const xcb_window_t window = XWindowAt(c, global, &local);
    if (window == XCB_WINDOW_NONE) {
        ADD_FAILURE() << "no window at " << global.x() << "," << global.y();
        return false;
    }
    // The press holds no button, the release the first.
    for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
        xcb_button_press_event_t e{};
        e.response_type = type;
        e.detail = 1;
        e.time = XCB_CURRENT_TIME;
        e.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // The event names the window found and carries the point twice, in screen and in window
        // coordinates; both must describe the same spot for Qt to find the right widget.
        e.event = window;
        e.root_x = static_cast<int16_t>(global.x());
        e.root_y = static_cast<int16_t>(global.y());
        e.event_x = static_cast<int16_t>(local.x());
        e.event_y = static_cast<int16_t>(local.y());
        e.state = type == XCB_BUTTON_PRESS ? 0 : XCB_BUTTON_MASK_1;
        e.same_screen = 1;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    }
    xcb_flush(c);
    pt::Pump(100);
    return true;
}

QWidget* ConsoleJourney::Widget(CWnd& parent, UINT nID)
{
    return nID ? ControlOf(parent, nID) : WidgetOf(&parent);
}

std::vector<CWnd*> ConsoleJourney::ShownPages()
{
    std::vector<CWnd*> shown;
    // Walks the functions that give each page from the main dialog; a page without a widget is
    // skipped, and the result keeps the creation order.
    for (CScreenPage& (*pfnPage)(CHelmoDlg&) : PageCreationOrder()) {
        CScreenPage& page = pfnPage(Dlg());
        if (QWidget* w = WidgetOf(&page); w && w->isVisible())
            shown.push_back(&page);
    }
    return shown;
}

void ConsoleJourney::Screenshot(const std::string& name)
{
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test is named "Name/ko", and the slash would act as a folder in the path.
    // With name "step" the file becomes "Name_step_ko.png"; a second shot with the same name
    // replaces the first.
    test = test.substr(0, test.find('/'));
    const std::string file = ScreensFolder() + "/" + test + (name.empty() ? "" : "_" + name) + "_" + Lang() + ".png";
    // Lets outstanding repaints reach the screen before it is copied.
    pt::Pump(50);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window 0 stands for the whole screen, so other dialogs and frames are in the picture too. A
    // missing screen or a failed save is recorded without stopping the journey.
    EXPECT_TRUE(screen && screen->grabWindow(0).save(QString::fromStdString(file), "PNG")) << "cannot write " << file;
}
