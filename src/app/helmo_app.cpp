#include "app/helmo_app.h"

#include "app/helmo_dlg.h"
#include "core/log_file.h"
#include "app/single_instance.h"
#include "platform/installation.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/parallel_workers.h"
#include "text/texts.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The guard is named after the application, whatever name the executable was started by.
constexpr const char* kInstanceName = "Helmo";
constexpr int kExitNotStarted = 1;

} // namespace

CHelmoApp::CHelmoApp() : CWinApp(nullptr)
{
}

BOOL CHelmoApp::InitInstance()
{
    CWinApp::InitInstance();
    // The parallel loops' workers start now, while memory is to be had: no job ever has to.
    concurrency::StartWorkers();
    // Refused installation values were told on standard error when the file was read.
    for (const std::string& strProblem : CInstallationSettings::Instance().Problems())
        g_logFile.Write("%s\n", strProblem.c_str());
    std::string strReason;
    switch (app::ClaimSingleInstance(kInstanceName, &strReason)) {
    case app::InstanceClaim::First: break;
    case app::InstanceClaim::AlreadyRunning:
        // The language is not loaded yet, so the text is English.
        AfxMessageBox(g_strAlreadyRunning[g_nLanguage], MB_OK);
        PostQuitMessage(kExitNotStarted);
        return FALSE;
    case app::InstanceClaim::NoGuard: {
        CString strText;
        strText.Format("Cannot make sure that no other console runs: %s", strReason.c_str());
        std::fprintf(stderr, "Helmo: %s\n", strText.GetString());
        AfxMessageBox(strText, MB_OK);
        PostQuitMessage(kExitNotStarted);
        return FALSE;
    }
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
