#include "app/helmo_app.h"

#include "app/helmo_dlg.h"
#include "app/single_instance.h"
#include "text/texts.h"


#include <chrono>
#include <thread>

CHelmoApp::CHelmoApp() : CWinApp(nullptr)
{
}

BOOL CHelmoApp::InitInstance()
{
    CWinApp::InitInstance();
    // The language is not loaded yet, so the text is English.
    if (!app::ClaimSingleInstance(AfxGetAppName())) {
        AfxMessageBox(g_strAlreadyRunning[g_nLanguage], MB_OK);
        return FALSE;
    }
    CHelmoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CHelmoApp::ExitInstance()
{
    g_appEvent.SetEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return CWinApp::ExitInstance();
}
