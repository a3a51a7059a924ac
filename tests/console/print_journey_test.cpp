// Prints of the job list as the operator runs them: a job found by Search, set up, ordered and
// printed to its history record, with its progress at 100 % and its printed length; and a job
// paused and aborted, after which the Nozzle Test prints to its end by itself.

#include "console_journey.h"

#include "screens/calibration/calib_print_dlg.h"
#include "link/async_pci_socket.h"
#include "rtlgen/rtl_patterns.h"
#include "rtlgen/rtl_writer.h"
#include "screens/jobs/job_history_tab.h"
#include "screens/jobs/job_tab.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <filesystem>

namespace {

namespace pt = platform::test;

constexpr int kJobTab = 2;
constexpr int kJobHistoryTab = 3;
constexpr UINT IDC_ABORT = 1017;
constexpr UINT IDC_PAUSE = 1018;
constexpr UINT IDC_NOZZLE_TEST = 1617;
constexpr int kHistoryLengthColumn = 4;
constexpr int kHistoryProgressColumn = 6;

} // namespace

class PrintJourney : public ConsoleJourney {
protected:
    // A job of nBands bands at 600 x 600 dpi in the job folder.
    void WriteJob(const std::string& name, int nBands)
    {
        const std::string folder = sandbox.driveD() + "/PX-7362/RIPFILE";
        std::filesystem::create_directories(folder);
        rtlgen::RtlHeaderValues h;
        h.nWidth = 240;
        h.nHeight = 2558 * nBands;
        h.nPrintDir = 1;
        ASSERT_TRUE(rtlgen::SaveBytes(folder + "/" + name,
                                      rtlgen::WriteRtlJob(h, rtlgen::SamplePattern("bars", h.nWidth, h.nHeight))));
    }
    // The boxes and dialogs of a print, nAnswers of them in turn: a question is answered Yes,
    // a message with OK, a wait dialog runs its course.
    static void AnswerPrintDialogs(int nAnswers = 8)
    {
        for (int i = 0; i < nAnswers; ++i)
            AnswerNext([](CDialog& d) {
                if (d.GetTemplateID() == 0 || d.GetTemplateID() == IDD_MESSAGE_DLG) {
                    WaitShown(d);
                    pt::Click(d, IDOK);
                }
            });
    }
    // Search, Job Setting answered Yes, Order, then Print: the job prints.
    void SearchSetUpOrderAndPrint()
    {
        ASSERT_TRUE(ChooseTab(kJobTab));
        CJobTab& tab = Dlg().m_tabJob;
        ASSERT_TRUE(Press(IDC_JOB_SEARCH));
        ASSERT_EQ(tab.m_listJob.GetItemCount(), 1);
        ASSERT_TRUE(pt::ClickListItem(tab, IDC_JOB_LIST, 0, 1));
        AnswerNext(IDOK);
        ASSERT_TRUE(Press(IDC_JOB_SETTING));
        ASSERT_TRUE(WaitUntil([&] { return tab.GetDlgItem(IDC_JOB_ORDER)->IsWindowEnabled() != FALSE; }));
        ASSERT_TRUE(Press(IDC_JOB_ORDER));
        ASSERT_TRUE(WaitUntil([&] { return tab.GetDlgItem(IDC_JOB_PRINT)->IsWindowEnabled() != FALSE; }));
        ASSERT_TRUE(WaitUntil([] { return g_pciSocket.m_bConnected == 1; }, 10000));
        AnswerPrintDialogs();
        ASSERT_TRUE(Press(IDC_JOB_PRINT));
    }
};

TEST_P(PrintJourney, AJobFromSearchPrintsToItsHistoryRecordAtAHundredPercent)
{
    WriteJob("journey.rtl", 4);
    // Slow enough for the meter to measure a speed, which takes more than a second.
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 400; });
    Run([&](CHelmoDlg& d) {
        SearchSetUpOrderAndPrint();
        CJobTab& tab = d.m_tabJob;
        ASSERT_TRUE(WaitUntil([&] { return tab.m_bJobActive == 0 && g_arrJobTable[0].nStatus == JOB_PRINTED; }, 60000));
        EXPECT_EQ(g_arrJobTable[0].nProgress, 100);
        CString strMeter;
        d.GetDlgItemText(IDC_STATUS_EDIT, strMeter);
        // The meter kept the length printed and the speed it measured.
        const std::string meter = strMeter.GetString();
        EXPECT_NE(meter.rfind("0[m]\r\n", 0), 0u) << meter;
        EXPECT_EQ(meter.find("\r\n0[m/h]"), std::string::npos) << meter;
        Screenshot("job_list");

        ASSERT_TRUE(ChooseTab(kJobHistoryTab));
        CListCtrl& history = d.m_tabJobHistory.m_listHistory;
        ASSERT_EQ(history.GetItemCount(), 1);
        EXPECT_EQ(history.GetItemText(0, kHistoryProgressColumn), "100%");
        // 4 bands of 2,558 lines at 600 dpi: 433 mm.
        EXPECT_EQ(history.GetItemText(0, kHistoryLengthColumn), "0.43 [m]");
        EXPECT_GT(d.m_nTotalPrintedLength, 0u);
        ASSERT_TRUE(pt::ClickListItem(d.m_tabJobHistory, IDC_HISTORY_LIST, 0, 1));
    });
}

TEST_P(PrintJourney, AfterAPausedJobIsAbortedTheNozzleTestEndsByItself)
{
    WriteJob("journey.rtl", 12);
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 60; });
    Run([&](CHelmoDlg& d) {
        SearchSetUpOrderAndPrint();
        CJobTab& tab = d.m_tabJob;
        ASSERT_TRUE(WaitUntil([&] { return g_arrJobTable[0].nProgress > 0; }, 20000));
        // The answers the start did not use are dropped.
        pt::ClearModalAnswers();
        LetNextRun();
        ASSERT_TRUE(PressIn(d, IDC_PAUSE));
        ASSERT_TRUE(WaitUntil([&] { return tab.m_bJobPaused == 1; }));
        Screenshot("paused");
        // The abort question Yes, the cancel wait, the message that the print was cancelled.
        AnswerPrintDialogs(3);
        ASSERT_TRUE(PressIn(d, IDC_ABORT));
        ASSERT_TRUE(WaitUntil([&] { return tab.m_bJobActive == 0 && g_arrJobTable[0].nStatus == JOB_ABORT; }));
        pt::ClearModalAnswers();
        const int nProgressAtAbort = g_arrJobTable[0].nProgress;

        // The pattern's dialog runs by itself; one that offers Resume is wedged, and is cancelled.
        bool bEnded = false;
        bool bOfferedResume = false;
        AnswerNext([&](CDialog& dlg) {
            EXPECT_TRUE(WaitShown(dlg) && ShownOnScreen(dlg, IDCANCEL))
                << "the Nozzle Test with its Cancel on the screen";
            WaitUntil(
                [&] {
                    CString strPause;
                    dlg.GetDlgItemText(IDC_CALIB_PRINT_PAUSE, strPause);
                    bOfferedResume = strPause == g_strResume[g_nLanguage];
                    return bOfferedResume || pt::EndRequested(dlg);
                },
                30000);
            bEnded = pt::EndRequested(dlg);
            if (!bEnded) {
                Screenshot("nozzle_test_wedged");
                AnswerPrintDialogs(3);
                pt::Click(dlg, IDCANCEL);
            }
        });
        ASSERT_TRUE(PressIn(d, IDC_NOZZLE_TEST));
        EXPECT_TRUE(bEnded);
        EXPECT_FALSE(bOfferedResume);
        EXPECT_TRUE(WaitUntil([&] { return !sim.WithMachine([](CSimMachine& m) { return m.Printing(); }); }, 10000));
        // The pattern's print leaves the aborted job's progress as it stopped.
        EXPECT_EQ(g_arrJobTable[0].nProgress, nProgressAtAbort);
        ASSERT_TRUE(ChooseTab(kJobTab));
    });
}

CONSOLE_JOURNEYS(PrintJourney);
