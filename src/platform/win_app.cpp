#include "platform/win_app.h"

#include "platform/bitmap.h"
#include "platform/event_loop.h"
#include "platform/image_store.h"
#include "platform/input_messages.h"
#include "platform/message_loop.h"
#include "platform/qt_text.h"
#include "platform/runtime_folder.h"
#include "platform/window_core.h"

#include <QApplication>

#include <clocale>
#include <QEventLoop>
#include <QFont>
#include <QStyleFactory>

#include <cstdio>
#include <string>
#include <vector>

namespace platform::detail {

void InstallMessageBoxHandler();
void InstallSystemMenus(QObject* pApplication);
void InstallQuitSignals(QObject* pOwner);
void RemoveQuitSignals();
QFont SubstituteFont(const char* pszFace, int nPixelHeight);

namespace {

// Qt delivers events on every thread that runs an event loop (the simulated controller's among
// them), through the one notify: each thread counts its own.
thread_local int t_nQtEventDepth = 0;

// Every event passes here first: key and mouse-button events go through PreTranslateMessage,
// and a quit from Qt becomes a quit request of the message loop.
class HelmoApplication : public QApplication {
public:
    HelmoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* e) override
    {
        ++t_nQtEventDepth;
        struct Leave {
            ~Leave() { --t_nQtEventDepth; }
        } leave;
        if (e->type() == QEvent::Quit && receiver == this) {
            PostQuitMessage(0);
            return true;
        }
        if (FilterInputEvent(receiver, e))
            return true;
        return QApplication::notify(receiver, e);
    }
};

CWinApp* g_pApp = nullptr;

} // namespace

bool InsideQtEvent()
{
    return t_nQtEventDepth > 0;
}

} // namespace platform::detail

struct CWinApp::State {
    int argc = 0;
    std::vector<std::string> args;
    std::vector<char*> argv;
    std::unique_ptr<QApplication> app;
    std::string name;
    std::string exe;
};

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_state(std::make_unique<State>())
{
    if (lpszAppName) {
        m_state->name = lpszAppName;
        m_pszAppName = m_state->name.c_str();
    }
    platform::detail::g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (platform::detail::g_pApp == this)
        platform::detail::g_pApp = nullptr;
}

bool CWinApp::CreateApplication(int argc, char** argv)
{
    if (m_state->app || QCoreApplication::instance())
        return m_state->app != nullptr;
    for (int i = 0; i < argc; ++i)
        m_state->args.emplace_back(argv[i]);
    if (m_state->args.empty())
        m_state->args.emplace_back("helmo");
    for (auto& a : m_state->args)
        m_state->argv.push_back(a.data());
    m_state->argv.push_back(nullptr);
    m_state->argc = static_cast<int>(m_state->args.size());

    std::string exe = m_state->args.front();
    if (const auto slash = exe.find_last_of('/'); slash != std::string::npos)
        exe = exe.substr(slash + 1);
    if (const auto dot = exe.find_last_of('.'); dot != std::string::npos && dot > 0)
        exe = exe.substr(0, dot);
    m_state->exe = exe;
    m_pszExeName = m_state->exe.c_str();
    if (!m_pszAppName)
        m_pszAppName = m_pszExeName;

    // Before Qt looks for its runtime folder: without one it would take /tmp/runtime-<user>,
    // which another user can make first.
    platform::UsePrivateRuntimeFolder();
    m_state->app = std::make_unique<platform::detail::HelmoApplication>(m_state->argc, m_state->argv.data());
    // Qt takes the system locale; numbers are formatted and parsed as in the C locale
    // everywhere ("0.29", never "0,29").
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    // One look on every machine and in every test picture.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(platform::detail::SubstituteFont("Microsoft Sans Serif", 12));
    platform::detail::InitMessageQueue();
    platform::detail::InstallMessageBoxHandler();
    platform::detail::InstallSystemMenus(m_state->app.get());
    platform::detail::InstallQuitSignals(m_state->app.get());
    return true;
}

bool CWinApp::HasApplication() const
{
    return m_state->app != nullptr;
}

void CWinApp::DestroyApplication()
{
    if (!m_state->app)
        return;
    // Windows closed inside a nested loop wait for a loop that no longer runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::detail::RemoveQuitSignals();
    m_state->app.reset();
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    QEventLoop loop;
    platform::detail::ExecLoop(loop);
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return platform::detail::QuitCode();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return platform::detail::StoreIcon(platform::LoadResourceImage(nIDResource));
}

CWinApp* AfxGetApp()
{
    return platform::detail::g_pApp;
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    // The program's own resources; there is one module.
    static int module = 0;
    return reinterpret_cast<HINSTANCE>(&module);
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "no application object\n");
        return 1;
    }
    if (!app->CreateApplication(argc, argv))
        return 1;
    int nResult;
    if (!app->InitInstance()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        nResult = app->ExitInstance();
    } else {
        nResult = app->Run();
    }
    app->DestroyApplication();
    return nResult;
}
