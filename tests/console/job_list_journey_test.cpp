// The job list in an operator's hands: jobs that cannot print ordered before a good one, the
// box of a cut job's failure that the next job waits for, the controller gone in the middle of
// a print or a quit signal in the middle of one; the job and the history record that Delete
// removes after the keyboard moved the selection.

#include "console_journey.h"
#include "frame.h"

#include "link/async_pci_socket.h"
#include "link/register_map.h"
#include "platform/virtual_keys.h"
#include "print/engine/print_output.h"
#include "rtlgen/rtl_patterns.h"
#include "rtlgen/rtl_writer.h"
#include "screens/host/status_images.h"
#include "screens/jobs/job_history_record.h"
#include "screens/jobs/job_history_tab.h"
#include "screens/jobs/job_set_record.h"
#include "screens/jobs/job_tab.h"
#include "support/job_history_bytes.h"
#include "text/texts.h"
#include "screens/input/message_dlg.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace pt = platform::test;

constexpr int kJobTab = 2;
constexpr int kJobHistoryTab = 3;
constexpr int kSettingTab = 4;
constexpr UINT IDC_SETTING_APPLY = 1654;
constexpr UINT IDC_HISTORY_NAME = 1187;
constexpr UINT IDC_SPIRAL_ON_OFF = 1009;
constexpr UINT IDC_BELT_HOME = 1016;
constexpr int kHistoryLengthColumn = 4;
constexpr int kHistoryProgressColumn = 6;

// A small job of the console's dialect: 24 pixels across, 300 lines.
std::string GoodJobBytes()
{
    rtlgen::RtlHeaderValues h;
    h.nWidth = 24;
    h.nHeight = 300;
    h.nPrintDir = 1;
    return rtlgen::WriteRtlJob(h, [](int p, int l, int c) { return (p + l + c) % 4; });
}

// A job that prints for a while: nBands bands of 240 pixels across.
std::string LongJobBytes(int nBands)
{
    rtlgen::RtlHeaderValues h;
    h.nWidth = 240;
    h.nHeight = 2558 * nBands;
    h.nPrintDir = 1;
    return rtlgen::WriteRtlJob(h, rtlgen::SamplePattern("bars", h.nWidth, h.nHeight));
}

// The text of a box or of a message dialog.
CString TextOf(CDialog& d)
{
    return d.GetTemplateID() == IDD_MESSAGE_DLG ? static_cast<CMessageDlg&>(d).m_strMessage : pt::MessageBoxText(d);
}

} // namespace

class JobListJourney : public ConsoleJourney {
protected:
    std::string JobFolder() const { return sandbox.driveD() + "/PX-7362/RIPFILE"; }
    std::string HistoryPath() const { return sandbox.driveD() + "/PX-7362/LISTFILE/JobHistory.lst"; }
    void WriteJob(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(JobFolder());
        ASSERT_TRUE(rtlgen::SaveBytes(JobFolder() + "/" + name, bytes));
    }
    bool JobExists(const CString& strJobName) const
    {
        return std::filesystem::exists(JobFolder() + "/" + strJobName.GetString() + ".rtl");
    }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string History() const { return Bytes(HistoryPath()); }
    // The run-time log of the day, in the working folder.
    std::string RunTimeLog() const
    {
        for (const auto& e : std::filesystem::directory_iterator(sandbox.dir().path() + "/log"))
            return Bytes(e.path().string());
        return {};
    }
    int AbortWrites()
    {
        return sim.WithMachine([](CSimMachine& m) {
            return static_cast<int>(std::count_if(m.Requests().begin(), m.Requests().end(), [](const SimRequest& r) {
                return r.command == ::sim::kCmdWrite && r.address == REG_PRINT_ABORT;
            }));
        });
    }
    // The box of the question asked next, on the screen with its Yes, answered Yes.
    void AnswerYes(CString& strAsked)
    {
        AnswerNext([this, &strAsked](CDialog& box) {
            if (!ExpectOnScreen(box, IDOK))
                return;
            strAsked = static_cast<CMessageDlg&>(box).m_strMessage;
            PressIn(box, IDOK);
        });
    }
    int RowOf(const char* pszJobName)
    {
        CJobTab& tab = Dlg().m_tabJob;
        for (int i = 0; i < tab.m_listJob.GetItemCount(); ++i)
            if (tab.m_listJob.GetItemText(i, 1) == pszJobName)
                return i;
        return -1;
    }
    const JobItem& Job(const char* pszJobName) { return g_arrJobTable[RowOf(pszJobName)]; }
    // The list's scroll bar dragged across, so that the status, order and progress show.
    static void ScrollListTo(CJobTab& tab, int nPixels)
    {
        for (QWidget* w = QApplication::widgetAt(ShownRect(tab, IDC_JOB_LIST).center()); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                area->horizontalScrollBar()->setValue(nPixels);
                return;
            }
    }
    // The job confirmed with Job Setting, then put into the order.
    void SetUpAndOrder(const char* pszJobName)
    {
        CJobTab& tab = Dlg().m_tabJob;
        ASSERT_TRUE(pt::ClickListItem(tab, IDC_JOB_LIST, RowOf(pszJobName), 1));
        AnswerNext(IDOK);
        ASSERT_TRUE(Press(IDC_JOB_SETTING));
        ASSERT_TRUE(Press(IDC_JOB_ORDER));
    }
    // The job tab, Search, the jobs set up and ordered in turn, and the console ready to print.
    void SearchAndOrder(std::initializer_list<const char*> jobs)
    {
        ASSERT_TRUE(ChooseTab(kJobTab));
        ASSERT_TRUE(Press(IDC_JOB_SEARCH));
        for (const char* pszJob : jobs)
            SetUpAndOrder(pszJob);
        ASSERT_TRUE(WaitUntil([] { return g_pciSocket.m_bConnected == 1; }, 10000));
    }
    // Every dialog of a print run: boxes answered OK and kept, wait dialogs left to run. The
    // first box is read for a while (onFirstBox) before its OK.
    void AnswerThePrintRun(std::vector<CString>& boxes, const std::function<void(CDialog&)>& onFirstBox = {})
    {
        for (int i = 0; i < 24; ++i)
            AnswerNext([&boxes, onFirstBox](CDialog& d) {
                if (d.GetTemplateID() != 0 && d.GetTemplateID() != IDD_MESSAGE_DLG)
                    return;
                WaitShown(d);
                boxes.push_back(TextOf(d));
                if (boxes.size() == 1 && onFirstBox)
                    onFirstBox(d);
                pt::Click(d, IDOK);
            });
    }
    // What the operator is told after the controller went away, kept; the question whether
    // to exit answered No, boxes OK.
    void AnswerAfterTheLinkWent(std::vector<CString>& seen)
    {
        for (int i = 0; i < 6; ++i)
            AnswerNext([&seen](CDialog& d) {
                WaitShown(d);
                seen.push_back(TextOf(d));
                pt::Click(d, d.GetTemplateID() == IDD_MESSAGE_DLG ? IDCANCEL : IDOK);
            });
    }
    std::size_t JobsReceived()
    {
        return sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats().jobs.size(); });
    }
};

TEST_P(JobListJourney, BadJobsOrderedFirstLeaveTheOrderAndTheGoodOnePrintsToItsEnd)
{
    const std::string good = GoodJobBytes();
    WriteJob("x.rtl", "This is a text file, not a job.\r\n");
    WriteJob("cut.rtl", good.substr(0, good.size() / 2));
    WriteJob("good.rtl", good);
    Run([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        ASSERT_TRUE(ChooseTab(kJobTab));
        ASSERT_TRUE(Press(IDC_JOB_SEARCH));
        ASSERT_EQ(tab.m_listJob.GetItemCount(), 3);
        // The text file shows that its header cannot be read, and no size.
        EXPECT_EQ(tab.m_listJob.GetItemText(RowOf("x"), 4), g_strColorRtlFileError[g_nLanguage]);
        EXPECT_EQ(tab.m_listJob.GetItemText(RowOf("x"), 7), "");
        for (const char* pszJob : {"x", "cut", "good"})
            SetUpAndOrder(pszJob);
        EXPECT_EQ(Job("x").nOrderNo, 1);
        EXPECT_EQ(Job("cut").nOrderNo, 2);
        EXPECT_EQ(Job("good").nOrderNo, 3);
        ScrollListTo(tab, 500);
        Screenshot("ordered");
        ScrollListTo(tab, 0);

        std::vector<CString> boxes;
        AnswerThePrintRun(boxes);
        ASSERT_TRUE(Press(IDC_JOB_PRINT));
        ASSERT_TRUE(WaitUntil([&] { return Job("good").nStatus == JOB_PRINTED && tab.m_bJobActive == 0; }, 60000));
        pt::ClearModalAnswers();

        // Both bad jobs show Abort (the text file its file error) and left the order.
        EXPECT_EQ(Job("x").nStatus, JOB_ABORT);
        EXPECT_EQ(Job("cut").nStatus, JOB_ABORT);
        EXPECT_EQ(tab.m_listJob.GetItemText(RowOf("cut"), 4), g_strAbort[g_nLanguage]);
        EXPECT_EQ(Job("x").nOrderNo, 0);
        EXPECT_EQ(Job("cut").nOrderNo, 0);
        EXPECT_EQ(Job("good").nOrderNo, 1);
        EXPECT_EQ(boxes.back(), CString("\r\n\r\n") + g_strPrintingCompleted[g_nLanguage]);
        const SimStreamStats stats = sim.WithMachine([](CSimMachine& m) { return m.PrintInput().Decoder().Stats(); });
        ASSERT_FALSE(stats.jobs.empty());
        EXPECT_TRUE(stats.jobs.back().ended);
        // The list stays usable: Print for the job still ordered, All Clear Order, Search.
        for (const UINT nID : {IDC_JOB_PRINT, IDC_JOB_ALL_CLEAR_ORDER, IDC_JOB_SEARCH})
            EXPECT_TRUE(tab.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled()) << nID;
        ScrollListTo(tab, 500);
    });
}

// A job file cut to a tenth, ordered before a good job: the cut job's failures show one box,
// the good job starts only once the operator has answered it, and the history record of the
// cut job keeps the length it printed.
TEST_P(JobListJourney, ACutJobShowsOneBoxAndTheNextJobStartsAfterItsAnswer)
{
    const std::string whole = LongJobBytes(20);
    WriteJob("cut.rtl", whole.substr(0, whole.size() / 10));
    WriteJob("good.rtl", GoodJobBytes());
    Run([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        SearchAndOrder({"cut", "good"});

        std::vector<CString> boxes;
        bool bGoodStartedBehind = false;
        AnswerThePrintRun(boxes, [&](CDialog& box) {
            // The operator reads the box: nothing comes up over it, and the good job waits.
            WaitUntil(
                [&] {
                    bGoodStartedBehind |= Job("good").nStatus == JOB_PRINTING || JobsReceived() > 1;
                    return pt::ActiveModal() != &box;
                },
                3000);
            Screenshot("failure_box");
        });
        ASSERT_TRUE(Press(IDC_JOB_PRINT));
        ASSERT_TRUE(WaitUntil([&] { return Job("good").nStatus == JOB_PRINTED && tab.m_bJobActive == 0; }, 60000));
        pt::ClearModalAnswers();

        ASSERT_EQ(boxes.size(), 2u) << "one box for the cut job, then the completion";
        EXPECT_NE(boxes[0].GetString(), std::string(g_strPrintingCompleted[g_nLanguage]));
        EXPECT_EQ(boxes[1], CString("\r\n\r\n") + g_strPrintingCompleted[g_nLanguage]);
        EXPECT_FALSE(bGoodStartedBehind) << "the good job started behind the box";
        EXPECT_EQ(Job("cut").nStatus, JOB_ABORT);
        EXPECT_EQ(JobsReceived(), 2u);

        // The cut job's record: the length of the part it printed, not of the file nor of the
        // good job.
        const double dCutLength = Job("cut").dSpecifiedLength;
        ASSERT_TRUE(ChooseTab(kJobHistoryTab));
        CListCtrl& history = d.m_tabJobHistory.m_listHistory;
        ASSERT_EQ(history.GetItemCount(), 2);
        int nCutRow = -1;
        for (int i = 0; i < 2; ++i)
            if (std::string(history.GetItemText(i, 1).GetString()).find("cut") != std::string::npos)
                nCutRow = i;
        ASSERT_GE(nCutRow, 0);
        const int nProgress = std::atoi(history.GetItemText(nCutRow, kHistoryProgressColumn).GetString());
        EXPECT_LT(nProgress, 100);
        CString strLength;
        strLength.Format("%.2f [m]", JobPrintedLength(dCutLength, nProgress) / 1000.0);
        EXPECT_EQ(history.GetItemText(nCutRow, kHistoryLengthColumn), strLength);
        EXPECT_EQ(history.GetItemText(1 - nCutRow, kHistoryProgressColumn), "100%");
    });
}

// The controller goes away while a job prints and the operator keeps the console (No to the
// question whether to exit): a machine button, Print and the settings page's Apply each say
// that the link is down, the RUN lamp shows it, nothing prints and nothing is applied.
TEST_P(JobListJourney, AfterTheControllerWentAwayWhatNeedsItSaysTheLinkIsDown)
{
    WriteJob("long.rtl", LongJobBytes(12));
    WriteJob("next.rtl", GoodJobBytes());
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    Run([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        const CString strLinkDown = g_strGuiCommunicationHasBeenDisconnected[g_nLanguage];
        SearchAndOrder({"long", "next"});
        std::vector<CString> boxes;
        AnswerThePrintRun(boxes);
        ASSERT_TRUE(Press(IDC_JOB_PRINT));
        ASSERT_TRUE(WaitUntil([&] { return Job("long").nProgress > 0; }, 20000));
        pt::ClearModalAnswers();

        std::vector<CString> seen;
        AnswerAfterTheLinkWent(seen);
        sim.Stop();
        ASSERT_TRUE(WaitUntil([&] { return seen.size() >= 2 && pt::ActiveModal() == &d; }, 20000));
        pt::ClearModalAnswers();
        EXPECT_EQ(seen, (std::vector<CString>{strLinkDown, g_strDoYouReallyWantExit[g_nLanguage]}));
        EXPECT_EQ(Job("long").nStatus, JOB_ABORT);
        EXPECT_EQ(Job("next").nOrderNo, 1) << "the job that never started keeps its order";
        // The RUN lamp off, the machine buttons off but Spiral On/Off, which the loss leaves on.
        EXPECT_EQ(d.m_bRunLamp, 0);
        EXPECT_EQ(d.m_stcStatus[0].GetBitmap(), d.StatusImage(kLampRed));
        EXPECT_FALSE(d.GetDlgItem(IDC_BELT_HOME)->IsWindowEnabled());
        Screenshot("link_down");

        seen.clear();
        AnswerAfterTheLinkWent(seen);
        ASSERT_TRUE(PressIn(d, IDC_SPIRAL_ON_OFF));
        ASSERT_TRUE(Press(IDC_JOB_PRINT));
        ASSERT_TRUE(ChooseTab(kSettingTab));
        const int nWinderModeBefore = d.m_tabSetting.m_nWinderMode;
        d.m_tabSetting.m_nWinderModeEdit = 1 - nWinderModeBefore;
        ASSERT_TRUE(Press(IDC_SETTING_APPLY));
        pt::ClearModalAnswers();
        EXPECT_EQ(seen, (std::vector<CString>{strLinkDown, strLinkDown, strLinkDown}));
        EXPECT_EQ(d.m_tabSetting.m_nWinderMode, nWinderModeBefore) << "an edit is not applied";
        EXPECT_EQ(tab.m_bJobActive, 0);
        EXPECT_EQ(g_printOutput.m_nState, kJobStateIdle);
        EXPECT_EQ(Job("next").nStatus, JOB_PRINT_WAIT);
    });
}

// A quit signal while a job of the list prints: the console ends the print as Abort does, with
// no question, and ends by itself; the controller was told to stop, and the log, the history
// and the saved list keep the job's end.
TEST_P(JobListJourney, AQuitSignalDuringAPrintEndsItAsAnAbortAndTheConsoleEnds)
{
    WriteJob("long.rtl", LongJobBytes(20));
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 40; });
    std::vector<CString> boxesOnTheWayOut;
    Run(
        [&](CHelmoDlg& d) {
            SearchAndOrder({"long"});
            std::vector<CString> boxes;
            AnswerThePrintRun(boxes);
            ASSERT_TRUE(Press(IDC_JOB_PRINT));
            ASSERT_TRUE(WaitUntil([&] { return Job("long").nProgress > 0; }, 20000));
            pt::ClearModalAnswers();
            // The wait dialogs of the stop run their course.
            AnswerThePrintRun(boxesOnTheWayOut);
            ASSERT_EQ(d.m_tabJob.m_bJobActive, 1);
            ASSERT_EQ(AbortWrites(), 0);
        },
        Ending::QuitSignal);
    EXPECT_TRUE(boxesOnTheWayOut.empty()) << "the console asked on its way out: " << boxesOnTheWayOut[0].GetString();

    EXPECT_EQ(AbortWrites(), 1) << "the controller was not told to stop";
    const std::string log = RunTimeLog();
    const std::size_t nAbort = log.find(" : Printing - Abort.\r\n");
    ASSERT_NE(nAbort, std::string::npos) << log;
    EXPECT_NE(log.find(" : Printing was cancelled.\r\n", nAbort), std::string::npos) << log;

    const std::string history = History();
    ASSERT_EQ(history.size(), helmo_test::kHistoryRecordBytes);
    const helmo_test::HistoryFields record = helmo_test::ReadHistoryFields(history, 0);
    EXPECT_EQ(record.name, u"long.rtl");
    EXPECT_LT(record.progress, 100);
    EXPECT_GT(record.printedLength, 0u) << "the part printed is kept";

    const std::string jobSet = Bytes(sandbox.driveD() + "/PX-7362/SETFILE/JobSet.bin");
    ASSERT_GE(jobSet.size(), 4 + kJobSetRecordSize);
    JobSetRecord row{};
    std::memcpy(row.data(), jobSet.data() + 4, row.size());
    JobItem saved;
    CopyRecordToJobItem(saved, row);
    EXPECT_EQ(saved.nStatus, JOB_ABORT);
}

// The operator answers Job Setting's question with Yes and clicks Order at once, while the
// console is still busy with the answer: the window system hands the second click, aimed at
// whatever window covered Order when it was made, to the console in the same turn as Yes.
TEST_P(JobListJourney, AnOrderClickQueuedBehindTheAnswerOrdersTheJob)
{
    WriteJob("good.rtl", GoodJobBytes());
    Run([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        ASSERT_TRUE(ChooseTab(kJobTab));
        ASSERT_TRUE(Press(IDC_JOB_SEARCH));
        ASSERT_TRUE(pt::ClickListItem(tab, IDC_JOB_LIST, RowOf("good"), 1));
        ASSERT_FALSE(tab.GetDlgItem(IDC_JOB_ORDER)->IsWindowEnabled());
        const QPointF order = QRectF(ShownRect(tab, IDC_JOB_ORDER)).center();
        AnswerNext([&](CDialog& box) {
            if (!WaitShown(box))
                return;
            QTimer::singleShot(0, Widget(box, 0), [&box, order] {
                QWindow* aimedAt = QGuiApplication::topLevelAt(order.toPoint());
                ASSERT_NE(aimedAt, nullptr);
                pt::Click(box, IDOK);
                for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent click(type, aimedAt->mapFromGlobal(order), order, Qt::LeftButton,
                                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(aimedAt, &click);
                }
            });
        });
        ASSERT_TRUE(Press(IDC_JOB_SETTING));
        EXPECT_TRUE(WaitUntil([&] { return Job("good").nOrderNo == 1; }, 2000));
        EXPECT_TRUE(tab.GetDlgItem(IDC_JOB_ALL_CLEAR_ORDER)->IsWindowEnabled());
        Screenshot("ordered");
    });
}

// The operator clicks a job, moves the selection with End on the keyboard and answers "Job
// Delete ?" with Yes: the job deleted is the one the list shows selected and the panel names,
// and the job clicked stays. In the history, Page Down and Delete likewise remove the record of
// the row shown selected.
TEST_P(JobListJourney, DeleteRemovesTheRowTheListShowsSelectedAfterTheKeyboardMovedIt)
{
    const std::string good = GoodJobBytes();
    for (const char* pszName :
         {"anchor", "birch", "cedar", "daisy", "elm", "fern", "gorse", "holly", "iris", "juniper"})
        WriteJob(std::string(pszName) + ".rtl", good);
    std::vector<std::string> records;
    for (char16_t c = u'a'; c <= u'l'; ++c) {
        helmo_test::HistoryFields f;
        f.name = std::u16string(1, c) + u".rtl";
        f.path = u"D:\\PX-7362\\RIPFILE\\" + f.name;
        f.progress = 100;
        records.push_back(helmo_test::HistoryRecordBytes(f));
    }
    std::filesystem::create_directories(std::filesystem::path(HistoryPath()).parent_path());
    {
        std::ofstream out(HistoryPath(), std::ios::binary);
        for (const std::string& r : records)
            out << r;
    }
    Run([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        ASSERT_TRUE(ChooseTab(kJobTab));
        ASSERT_TRUE(Press(IDC_JOB_SEARCH));
        const int nJobs = tab.m_listJob.GetItemCount();
        ASSERT_EQ(nJobs, 10);
        const CString strClicked = tab.m_listJob.GetItemText(1, 1);
        ASSERT_TRUE(pt::ClickListItem(tab, IDC_JOB_LIST, 1, 1));
        ASSERT_TRUE(PressKeyOnScreen(tab, VK_END));
        const int nLast = nJobs - 1;
        ASSERT_TRUE(WaitUntil([&] { return tab.m_listJob.GetNextItem(-1, LVNI_SELECTED) == nLast; }, 2000));
        const CString strSelected = tab.m_listJob.GetItemText(nLast, 1);
        CString strShown;
        tab.GetDlgItemText(IDC_JOB_NAME, strShown);
        EXPECT_EQ(strShown, strSelected) << "the panel shows the job the list shows selected";
        EXPECT_TRUE(tab.GetDlgItem(IDC_JOB_DELETE)->IsWindowEnabled());
        Screenshot("job_selected_by_end");
        CString strAsked;
        AnswerYes(strAsked);
        ASSERT_TRUE(Press(IDC_JOB_DELETE));
        EXPECT_EQ(strAsked, CString("\r\n\r\n") + g_strJobDelete[g_nLanguage]);
        EXPECT_FALSE(JobExists(strSelected)) << strSelected.GetString();
        EXPECT_TRUE(JobExists(strClicked)) << strClicked.GetString();
        EXPECT_EQ(tab.m_listJob.GetItemCount(), nJobs - 1);

        ASSERT_TRUE(ChooseTab(kJobHistoryTab));
        CJobHistoryTab& history = d.m_tabJobHistory;
        ASSERT_EQ(history.m_listHistory.GetItemCount(), static_cast<int>(records.size()));
        ASSERT_TRUE(pt::ClickListItem(history, IDC_HISTORY_LIST, 0, 1));
        ASSERT_TRUE(PressKeyOnScreen(history, VK_NEXT));
        int nRow = -1;
        ASSERT_TRUE(WaitUntil([&] { return (nRow = history.m_listHistory.GetNextItem(-1, LVNI_SELECTED)) > 0; }, 2000));
        history.GetDlgItemText(IDC_HISTORY_NAME, strShown);
        EXPECT_EQ(strShown, history.m_listHistory.GetItemText(nRow, 1)) << "the panel shows the record selected";
        Screenshot("history_selected_by_page_down");
        AnswerYes(strAsked);
        ASSERT_TRUE(Press(IDC_HISTORY_DELETE));
        EXPECT_EQ(strAsked, CString("\r\n\r\n") + g_strJobHistoryDelete[g_nLanguage]);
        std::string kept;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (static_cast<int>(i) != nRow)
                kept += records[i];
        EXPECT_TRUE(History() == kept) << "only the record of row " << nRow << " went";
    });
}

CONSOLE_JOURNEYS(JobListJourney);
