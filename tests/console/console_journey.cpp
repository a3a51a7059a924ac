#include "console_journey.h"

#include "app/tab_sets.h"
#include "link/async_gui_socket.h"
#include "link/async_pci_socket.h"
#include "platform/message_loop.h"
#include "platform/tab_ctrl.h"
#include "platform/window_core.h"
#include "ui/input/keypad_keys.h"
#include "ui/input/keypad_password_dlg.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <filesystem>

namespace pt = platform::test;
using platform::detail::WindowCore;

namespace {

// The start-up, from the main dialog's start to its running link.
constexpr qint64 kStartMs = 30000;

QWidget* WidgetOf(const CWnd* wnd)
{
    WindowCore* core = wnd ? WindowCore::FromHandle(wnd->m_hWnd) : nullptr;
    return core ? core->Widget() : nullptr;
}

QWidget* ControlOf(CWnd& parent, UINT nID)
{
    return WidgetOf(parent.GetDlgItem(static_cast<int>(nID)));
}

std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The screens folder beside the test program.
std::string ScreensFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path dir = (ec ? std::filesystem::current_path() : exe.parent_path()) / "screens";
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

} // namespace

void ConsoleJourney::SetUp()
{
    pt::App();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through run_on_screen.sh";
    pt::ClearModalAnswers();
    pt::TakeOpenedModals();
    pt::TakeUnansweredModals();
    SimConfig config;
    config.timings.actionDelayMs = 30;
    std::string error;
    ASSERT_TRUE(sim.StartOnFreePortOffset(config, 25, &error)) << error;
    CInstallationSettings& settings = CInstallationSettings::Instance();
    settings.SetString("ControllerAddress", "127.0.0.1");
    settings.SetString("PortOffset", CString(std::to_string(sim.Config().portOffset)));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(platform::SetAccessCode(kAccessCodeSettings[i].pszKey, kLevelCodes[i]));
    StoreDword("Model Name", 5);
    StoreDword("Language Select", GetParam());
    // No cleaning at start and end: a journey starts in a few seconds.
    for (const char* pszName : {"Head Cleaning At Power On", "Head Cleaning At Power Down", "Belt Cleanning At Power Down"})
        StoreDword(pszName, 0);
}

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
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                             nullptr),
              ERROR_SUCCESS);
    const auto v = static_cast<DWORD>(nValue);
    const BYTE bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
    RegSetValueEx(hKey, pszName, 0, REG_DWORD, bytes, 4);
    RegCloseKey(hKey);
}

void ConsoleJourney::Run(const std::function<void(CHelmoDlg&)>& journey)
{
    QTimer watch;
    QElapsedTimer since;
    since.start();
    bool bActed = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (bActed || !g_pMainDlg)
            return;
        if (since.elapsed() > kStartMs) {
            bActed = true;
            ADD_FAILURE() << "the link never ran";
            g_pMainDlg->CloseProgram(0);
            return;
        }
        if (g_pMainDlg->m_bLinkRun != 1 || pt::ActiveModal() != g_pMainDlg)
            return;
        bActed = true;
        // From here on the journey answers every dialog itself.
        pt::ClearModalAnswers();
        m_pDlg = g_pMainDlg;
        if (WaitShown(*m_pDlg))
            journey(*m_pDlg);
        else
            ADD_FAILURE() << "the main dialog never came on the screen";
        Screenshot();
        pt::ClearModalAnswers();
        m_pDlg->CloseProgram(0);
    });
    watch.start(20);
    // The main dialog's own loop takes the first answer; the dialogs of the start-up run their
    // course, its message boxes are confirmed.
    AnswerNext([](CDialog&) {});
    for (int i = 0; i < 32; ++i)
        AnswerNext([](CDialog& d) {
            if (d.GetTemplateID() == 0)
                pt::Click(d, IDOK);
        });
    CHelmoDlg dlg;
    AfxGetApp()->m_pMainWnd = &dlg;
    dlg.DoModal();
    AfxGetApp()->m_pMainWnd = nullptr;
    m_pDlg = nullptr;
    for (const CString& what : pt::TakeUnansweredModals())
        ADD_FAILURE() << "a dialog opened that the journey did not answer: " << what.GetString();
}

void ConsoleJourney::LetNextRun()
{
    AnswerNext([](CDialog&) {});
}

bool ConsoleJourney::ChooseTab(int nIndex)
{
    CTabCtrl& tab = Dlg().m_ctrlTab;
    QWidget* strip = WidgetOf(&tab);
    RECT r{};
    if (!strip || !tab.GetItemRect(nIndex, &r)) {
        ADD_FAILURE() << "tab " << nIndex << " is not on the strip";
        return false;
    }
    // A tab out of view is scrolled into it with the strip's buttons, as the operator does.
    const RECT view = pt::TabStripView(Dlg(), IDC_MAIN_TAB);
    for (int i = 0; i < tab.GetItemCount() && tab.GetItemRect(nIndex, &r) && (r.left < view.left || r.right > view.right); ++i)
        if (!pt::ClickTabScroll(Dlg(), IDC_MAIN_TAB, r.right > view.right))
            break;
    const QRect item(r.left, r.top, r.right - r.left, r.bottom - r.top);
    const QRect shown(strip->mapToGlobal(item.topLeft()), item.size());
    if (r.left < view.left || r.right > view.right || !IsOnScreen(shown)) {
        ADD_FAILURE() << "tab " << nIndex << " lies outside the strip's view or the screen at " << Describe(shown);
        return false;
    }
    if (!pt::ClickTab(Dlg(), IDC_MAIN_TAB, nIndex))
        return false;
    pt::Pump(0);
    return tab.GetCurSel() == nIndex;
}

bool ConsoleJourney::EnterLevel(int nLevel)
{
    if (nLevel < 1 || nLevel > 3)
        return false;
    const std::string code = kLevelCodes[nLevel - 1];
    bool bPadShown = false;
    QRect padEntry;
    AnswerNext([&, code](CDialog& pad) {
        bPadShown = WaitShown(pad) && ShownOnScreen(pad, IDC_KEYPAD_ENTRY);
        padEntry = ShownRect(pad, IDC_KEYPAD_ENTRY);
        for (char c : code)
            PressIn(pad, c == '0' ? IDC_KEYPAD_DIGIT0 : IDC_KEYPAD_DIGIT1 + UINT(c - '1'));
        PressIn(pad, IDOK);
    });
    if (!PressIn(Dlg(), IDC_EXIT_BUTTON, MK_CONTROL))
        return false;
    const bool bAtLevel = WaitUntil([&] { return Dlg().m_nAccessLevel == nLevel && pt::ActiveModal() == &Dlg(); });
    EXPECT_TRUE(bPadShown) << "the password key pad was not on the screen: its entry field at "
                           << Describe(padEntry);
    EXPECT_TRUE(bAtLevel) << "level " << nLevel << " was not entered";
    return bAtLevel && bPadShown;
}

bool ConsoleJourney::LeaveLevel()
{
    if (!PressIn(Dlg(), IDC_EXIT_BUTTON, MK_CONTROL))
        return false;
    const bool bDone = WaitUntil([&] { return Dlg().m_nAccessLevel == 0 && pt::ActiveModal() == &Dlg(); });
    EXPECT_TRUE(bDone) << "level 0 did not come back";
    return bDone;
}

bool ConsoleJourney::Press(UINT nID, WPARAM mkFlags)
{
    CWnd* page = Dlg().m_pActiveTab;
    if (!page) {
        ADD_FAILURE() << "no page is shown";
        return false;
    }
    return PressIn(*page, nID, mkFlags);
}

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
    QWidget* top = w->window();
    // Mapped, exposed and given its frame: the frame reaches past the client area.
    return WaitUntil(
        [&] {
            return top->isVisible() && top->windowHandle() && top->windowHandle()->isExposed() &&
                   (top->frameGeometry() != top->geometry() || top->geometry().topLeft() == QPoint(0, 0));
        },
        dwMs);
}

QRect ConsoleJourney::FrameOnScreen(CWnd& wnd)
{
    QWidget* w = WidgetOf(&wnd);
    return w ? w->window()->frameGeometry() : QRect();
}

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

std::vector<CWnd*> ConsoleJourney::ShownPages()
{
    std::vector<CWnd*> shown;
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
    test = test.substr(0, test.find('/'));
    const std::string file = ScreensFolder() + "/" + test + (name.empty() ? "" : "_" + name) + "_" + Lang() + ".png";
    pt::Pump(50);
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_TRUE(screen && screen->grabWindow(0).save(QString::fromStdString(file), "PNG")) << "cannot write " << file;
}
