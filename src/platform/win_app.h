#pragma once
// CWinApp: the application object. It owns the Qt application; AfxWinMain (called by the
// program's main) creates that, runs InitInstance and, when InitInstance returns TRUE,
// the outermost message loop (Run) until a quit request, then ExitInstance.

#include "platform/gdi_objects.h"
#include "platform/wnd.h"

#include <memory>

class CWinApp {
public:
    // Without a name the application is named after its executable file, less extension.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // The outermost message loop; returns ExitInstance's result once a quit request came.
    virtual int Run();
    // The exit code: the code of the quit request, 0 without one.
    virtual int ExitInstance();

    HICON LoadIcon(UINT nIDResource) const;

    // Creates the Qt application (once); the message-box handler is installed with it.
    bool CreateApplication(int argc, char** argv);
    bool HasApplication() const;
    // Ends the Qt application after the last window; AfxWinMain calls it before it returns,
    // so nothing of Qt is left for the destruction of the global objects.
    void DestroyApplication();

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();

// The program's entry: main(argc, argv) returns AfxWinMain(argc, argv).
int AfxWinMain(int argc, char** argv);
