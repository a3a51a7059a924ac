// helmo-console-driver: the console as a process for the end-to-end tests. It is the program
// Helmo with the operator scripted: every message box and confirmation is answered with its
// first button (message boxes stay open with --leave-boxes-open), and each is reported on
// standard output, as are the moments of interest.
//
//   helmo-console-driver [--screenshot PATH] [--decline-exit] [--leave-boxes-open]

#include "app/helmo_dlg.h"
#include "platform/test_seam.h"
#include "platform/win_app.h"
#include "screens/input/message_dlg.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

// fontconfig keeps its configuration until the process ends, as in the test programs.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

QElapsedTimer g_clock;
std::string g_strScreenshot;
bool g_bDeclineExit = false;
bool g_bLeaveBoxesOpen = false;

void Report(const char* pszWhat, const CString& strText)
{
    std::string text = strText.str();
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    std::printf("[%s] %s\n", pszWhat, text.c_str());
    std::fflush(stdout);
}

void Answer(CDialog& dlg)
{
    const UINT nID = dlg.GetTemplateID();
    if (nID == 0) {
        Report("box", platform::test::MessageBoxText(dlg));
        if (!g_bLeaveBoxesOpen)
            platform::test::Click(dlg, IDOK);
    } else if (nID == IDD_MESSAGE_DLG) {
        CString strText;
        dlg.GetDlgItemText(1009, strText);
        Report(g_bDeclineExit ? "declined" : "confirmed", strText);
        platform::test::Click(dlg, g_bDeclineExit ? IDCANCEL : IDOK);
    } else {
        CString strID;
        strID.Format("%u", nID);
        Report("dialog", strID);
    }
}

// Once the link runs: when it came up, the main dialog's size and, if asked, its picture.
void WatchLinkRun(QTimer* pTimer)
{
    QObject::connect(pTimer, &QTimer::timeout, [pTimer] {
        if (!g_pMainDlg || g_pMainDlg->m_bLinkRun != 1)
            return;
        pTimer->stop();
        CString strRun;
        strRun.Format("%lld ms", static_cast<long long>(g_clock.elapsed()));
        Report("run", strRun);
        CRect rc;
        g_pMainDlg->GetWindowRect(&rc);
        CString strSize;
        strSize.Format("%ld x %ld", static_cast<long>(rc.Width()), static_cast<long>(rc.Height()));
        Report("size", strSize);
        if (!g_strScreenshot.empty())
            Report("screenshot", platform::test::RenderToPng(*g_pMainDlg, g_strScreenshot) ? "written" : "failed");
    });
    pTimer->start(20);
}

} // namespace

int main(int argc, char** argv)
{
    g_clock.start();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc)
            g_strScreenshot = argv[++i];
        else if (arg == "--decline-exit")
            g_bDeclineExit = true;
        else if (arg == "--leave-boxes-open")
            g_bLeaveBoxesOpen = true;
    }
    AfxGetApp()->CreateApplication(argc, argv);
    platform::test::App();
    for (int i = 0; i < 256; ++i)
        platform::test::OnNextModal(Answer);
    QTimer watch;
    WatchLinkRun(&watch);
    const int nExit = AfxWinMain(argc, argv);
    Report("exit", std::to_string(nExit));
    return nExit;
}
