// helmo-console-driver: the console as a process for the end-to-end tests. It is the program
// Helmo with the operator scripted: every message box and confirmation is answered with its
// first button (message boxes stay open with --leave-boxes-open), and each is reported on
// standard output, as are the moments of interest.
//
//   helmo-console-driver [--screenshot PATH] [--decline-exit] [--leave-boxes-open]
//                        [--print job-list|print-tab|test-print|pattern]
//
// --print starts a print once the link runs, as the operator would: the first job of the job
// folder ordered and printed from the job list, the job folder's p.rtl opened and started on
// the print tab, the test print's colour bar, or the Nozzle Test pattern; "[print] started"
// says it was asked for.

#include "app/helmo_dlg.h"
#include "core/log_file.h"
#include "link/async_pci_socket.h"
#include "screens/jobs/job_tab.h"
#include "screens/jobs/print_tab.h"
#include "screens/jobs/rtl_color1_tab.h"
#include "screens/jobs/test_print_tab.h"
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
std::string g_strPrint;

constexpr UINT IDC_NOZZLE_TEST = 1617;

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

// Every dialog after those already queued is answered.
void AnswerEveryDialog()
{
    for (int i = 0; i < 256; ++i)
        platform::test::OnNextModal(Answer);
}

void PrintFromJobList(CHelmoDlg& d)
{
    CJobTab& tab = d.m_tabJob;
    platform::test::Click(tab, IDC_JOB_SEARCH);
    if (tab.m_nJobCount < 1)
        return;
    JobItem& row = g_arrJobTable[0];
    row.bSettingDone = 1;
    row.nOrderNo = 1;
    row.nStatus = JOB_STANDBY;
    tab.m_nOrderCount = 1;
    tab.FillJobList();
    tab.SelectJob(0);
    tab.GetDlgItem(IDC_JOB_PRINT)->EnableWindow(TRUE);
    platform::test::Click(tab, IDC_JOB_PRINT);
}

void PrintFromPrintTab(CHelmoDlg& d)
{
    // The file dialog of Open comes first.
    platform::test::ClearModalAnswers();
    platform::test::AnswerNextFileDialog("D:\\PX-7362\\RIPFILE\\p.rtl");
    AnswerEveryDialog();
    platform::test::Click(d.m_tabPrint.m_rtlPageC1A, IDC_RTL_OPEN);
    platform::test::Click(d.m_tabPrint, IDC_PRINT_START);
}

// The print asked for, once the notification link is up too (the prints check it).
void StartPrintWhenReady(QTimer* pTimer)
{
    QObject::connect(pTimer, &QTimer::timeout, [pTimer] {
        if (!g_pMainDlg || g_pMainDlg->m_bLinkRun != 1 || g_pciSocket.m_bConnected != 1)
            return;
        pTimer->stop();
        Report("print", "started");
        if (g_strPrint == "job-list")
            PrintFromJobList(*g_pMainDlg);
        else if (g_strPrint == "print-tab")
            PrintFromPrintTab(*g_pMainDlg);
        else if (g_strPrint == "test-print")
            platform::test::Click(g_pMainDlg->m_tabTestPrint, IDC_TEST_PRINT_COLOR_BAR);
        else if (g_strPrint == "pattern")
            platform::test::Click(*g_pMainDlg, IDC_NOZZLE_TEST);
    });
    pTimer->start(20);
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
        else if (arg == "--print" && i + 1 < argc)
            g_strPrint = argv[++i];
    }
    // As the program: the day's log begins with the console.
    g_logFile.Begin();
    AfxGetApp()->CreateApplication(argc, argv);
    platform::test::App();
    AnswerEveryDialog();
    QTimer watch;
    WatchLinkRun(&watch);
    QTimer print;
    if (!g_strPrint.empty())
        StartPrintWhenReady(&print);
    const int nExit = AfxWinMain(argc, argv);
    Report("exit", std::to_string(nExit));
    return nExit;
}
