// The main dialog's job accounting on its own (the window never shown): the record of a
// job-list job read back field by field, the printed length and ink totals for a table of
// progress and ink scans, a print-tab job, an end signalled twice or without a start, an
// append after a torn tail and an append that fails.

#include "app/helmo_dlg.h"
#include "app/ink_usage_thread.h"
#include "platform/message_box.h"
#include "platform/test_seam.h"
#include "print/engine/ink_usage_handover.h"
#include "print/engine/print_screens.h"
#include "screens/host/program_settings.h"
#include "support/job_history_bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

namespace {

namespace fs = std::filesystem;
using helmo_test::HistoryFields;

// A file that cannot be opened reads as an empty string, which the tests use to show that no
// history was written.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets up one complete job row, a fixed clock and a recorder for message boxes around a dialog
// that is never shown. SetScan and PrintJob then play the parts of the ink thread and the job tab,
// so a test needs just those two calls before it compares the history file and the totals.
class JobAccountingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::test::App();
        fs::create_directories(listFolder);
        // Message boxes are collected and answered with OK, so a failing append cannot block the
        // test and its text can be compared.
        m_previousHandler = platform::SetMessageBoxHandler([this](const CString& text, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        g_bPrintFromPrintTab = 0;
        // The ink totals are globals that outlive a test, so they are cleared for the sums below
        // to start from a known value.
        g_ullInkTotalConsumption = 0;
        std::fill(std::begin(g_aullInkConsumption), std::end(g_aullInkConsumption), 0);
        job.strFilePath = "D:\\PX-7362\\RIPFILE\\banner.rtl";
        job.strFileName = "banner.rtl";
        job.strMemo = "night shift";
        job.nFileSize = 987654321;
        job.ftCreationTime = UInt64ToFileTime(133000000000000000ULL);
        job.ftLastWriteTime = UInt64ToFileTime(133000000010000000ULL);
        job.nRepeatMode = 1;
        job.nMainCopyNo = 2;
        job.nSubCopyNo = 3;
        job.nMainLength = 400;
        job.nSubLength = 900;
        job.dOriginalWidth = 50.8;
        job.dSpecifiedWidth = 1200;
        job.dSpecifiedLength = 1260.5;
        job.nRightMargin = 15;
        job.nDirection = 1;
        job.nPrintMode = 4;
        job.nDotType = 2;
        job.bColorBand = 1;
        job.nColorBandPos = 20;
        // The current job now points into this fixture. TearDown must set it back to the job
        // table, or it would dangle once the fixture is destroyed.
        g_pCurJob = &job;
        platform::SetTestNow(kStart);
    }
    void TearDown() override
    {
        platform::SetTestNow(std::nullopt);
        platform::SetMessageBoxHandler(m_previousHandler);
        g_pCurJob = &g_arrJobTable[0];
        g_bPrintFromPrintTab = 0;
        g_bInkUsageRunning = 0;
        // Begins a scan for which nothing is stored, so the totals handed over by this test do not
        // stand as the latest scan's in the next one.
        g_inkUsageHandover.BeginScan();
        g_printTab.m_ripFileC1A.m_strFilePath.Empty();
        g_printTab.m_ripFileC1A.m_dLengthMm = 0.0;
    }
    // The scan of the job as the ink-usage thread leaves it: its totals, or still running.
    static void SetScan(const ULONGLONG (&ullInk)[8], bool bRunning)
    {
        // BeginScan comes first because Store needs its ticket to say which scan the totals belong
        // to. For a running scan nothing is stored and the flag stays 1.
        const DWORD nTicket = g_inkUsageHandover.BeginScan();
        if (!bRunning)
            g_inkUsageHandover.Store(nTicket, ullInk);
        g_bInkUsageRunning = bRunning ? 1 : 0;
    }
    // One job from its start (as the job tab starts it) to its end 1 h 2 min 3 s later.
    void PrintJob(int nProgress)
    {
        platform::SetTestNow(kStart);
        // Writing a record sets this flag to 1, so it is cleared for each job when one dialog
        // prints several.
        dlg.m_bJobHistoryWritten = 0;
        dlg.SetJobStartTime();
        // Set after the start, as a real job's progress grows while it prints; the end works from
        // the value it finds then.
        job.nProgress = nProgress;
        // 3723 seconds are 3600 + 2 * 60 + 3.
        platform::SetTestNow(kStart + std::chrono::seconds(3723));
        dlg.SetJobEndTime();
    }
    std::string History() const { return ReadFile(historyPath); }

    // 2024-03-05 22:58:07 local time.
    const std::chrono::system_clock::time_point kStart
        = std::chrono::system_clock::from_time_t(CTime(2024, 3, 5, 22, 58, 7).GetTime());
    // Members are built in the order of their declaration, so the sandbox must stand before the
    // paths taken from its drive and before the dialog. It also outlives the dialog.
    helmo_test::SandboxEnvironment sandbox;
    std::string listFolder = sandbox.driveD() + "/PX-7362/LISTFILE";
    std::string historyPath = listFolder + "/JobHistory.lst";
    std::vector<CString> boxes;
    JobItem job;
    CHelmoDlg dlg;

private:
    platform::MessageBoxHandler m_previousHandler;
};

TEST_F(JobAccountingTest, AJobListJobLeavesOneRecordOfItsValuesAndItsTimes)
{
    const ULONGLONG ullInk[8] = {};
    SetScan(ullInk, false);
    PrintJob(40);
    const std::string file = History();
    ASSERT_EQ(file.size(), helmo_test::kHistoryRecordBytes);
    HistoryFields expected;
    expected.startYear = 2024;
    expected.startMonth = 3;
    expected.startDay = 5;
    expected.startHour = 22;
    expected.startMinute = 58;
    expected.startSecond = 7;
    // 22:58:07 plus 1:02:03 is 00:00:10 on the next day, so the end date has to roll over together
    // with the time.
    expected.endYear = 2024;
    expected.endMonth = 3;
    expected.endDay = 6;
    expected.endHour = 0;
    expected.endMinute = 0;
    expected.endSecond = 10;
    expected.hours = 1;
    expected.minutes = 2;
    expected.seconds = 3;
    expected.path = u"D:\\PX-7362\\RIPFILE\\banner.rtl";
    expected.name = u"banner.rtl";
    expected.memo = u"night shift";
    expected.fileSize = 987654321;
    expected.creationTime = 133000000000000000ULL;
    expected.lastWriteTime = 133000000010000000ULL;
    expected.progress = 40;
    expected.repeatMode = 1;
    expected.mainCopies = 2;
    expected.subCopies = 3;
    expected.mainLength = 400;
    expected.subLength = 900;
    expected.imageWidth = 50.8;
    expected.specifiedWidth = 1200;
    expected.specifiedLength = 1260.5;
    expected.rightMargin = 15;
    expected.direction = 1;
    expected.printMode = 4;
    expected.dotType = 2;
    expected.colorBand = 1;
    expected.colorBandPos = 20;
    // 1260.5 * 40 / 100 = 504.2, cut to whole units and not rounded.
    expected.printedLength = 504;
    expected.inkUsed = 0;
    // Every byte: the fields where the layout puts them, zero everywhere else.
    EXPECT_EQ(file, helmo_test::HistoryRecordBytes(expected, '\0'));
    EXPECT_EQ(dlg.m_nTotalPrintedLength, 504u);
    EXPECT_EQ(dlg.m_bJobHistoryWritten, 1);
    EXPECT_TRUE(boxes.empty());
}

// One row of the ink table: what the scan and the progress are when the job ends, and what the
// record and the two kinds of totals must gain from it.
struct InkCase {
    const char* name;
    int nProgress;
    ULONGLONG ullPerInk; // the same amount for each of the eight inks, picolitres
    bool bScanRunning;
    // In the record, in microlitres: the growth of the overall total divided by 1,000,000.
    DWORD nInkUsed;
    // In picolitres, summed over the eight inks and already scaled by the progress.
    ULONGLONG ullTotalGrowth;
    bool bPerInkGrows;
};

class JobAccountingInkTest : public JobAccountingTest, public ::testing::WithParamInterface<InkCase> {};

TEST_P(JobAccountingInkTest, TheTotalsGrowOnceByTheScanScaledByTheProgress)
{
    const InkCase& c = GetParam();
    ULONGLONG ullInk[8];
    std::fill(std::begin(ullInk), std::end(ullInk), c.ullPerInk);
    SetScan(ullInk, c.bScanRunning);
    // Starting values other than 0 tell adding from overwriting; the fourth ink starts at 1000 and
    // the first at 0, so both situations are checked.
    g_aullInkConsumption[3] = 1000;
    g_ullInkTotalConsumption = 5;
    dlg.m_nTotalPrintedLength = 10;
    PrintJob(c.nProgress);
    // The engine's cancel and the job's own end both signal the end: nothing more is added.
    dlg.SetJobEndTime();

    const std::string file = History();
    ASSERT_EQ(file.size(), helmo_test::kHistoryRecordBytes);
    const HistoryFields f = helmo_test::ReadHistoryFields(file, 0);
    EXPECT_EQ(f.inkUsed, c.nInkUsed);
    EXPECT_EQ(f.progress, c.nProgress);
    EXPECT_EQ(f.printedLength, JobPrintedLength(1260.5, c.nProgress));
    EXPECT_EQ(dlg.m_nTotalPrintedLength, 10 + f.printedLength);
    EXPECT_EQ(g_ullInkTotalConsumption, 5 + c.ullTotalGrowth);
    // Compared with the unscaled amount per ink: at progress 0 these totals still grow while the
    // overall one does not.
    EXPECT_EQ(g_aullInkConsumption[3], 1000 + (c.bPerInkGrows ? c.ullPerInk : 0));
    EXPECT_EQ(g_aullInkConsumption[0], c.bPerInkGrows ? c.ullPerInk : 0);
}

// For CancelledAtForty the scan gives 8 * 312,500,000 = 2,500,000,000 pl; 40 % of that is
// 1,000,000,000 pl for the overall total and 1000 in the record. With the scan still running all
// ink figures stay as they were, although the progress is 100.
INSTANTIATE_TEST_SUITE_P(Cases, JobAccountingInkTest,
                         ::testing::Values(InkCase{"WholeJob", 100, 312500000, false, 2500, 2500000000ULL, true},
                                           InkCase{"AtNinetyNine", 99, 312500000, false, 2475, 2475000000ULL, true},
                                           InkCase{"CancelledAtForty", 40, 312500000, false, 1000, 1000000000ULL, true},
                                           // The per-ink totals take the whole scan, not the part printed.
                                           InkCase{"NotStarted", 0, 312500000, false, 0, 0, true},
                                           InkCase{"ScanStillRunning", 100, 312500000, true, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobAccountingTest, APrintTabJobCountsItsWholeImageAndLeavesNoRecord)
{
    const ULONGLONG ullInk[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    SetScan(ullInk, false);
    g_bPrintFromPrintTab = 1;
    g_printTab.m_ripFileC1A.m_strFilePath = "D:\\PX-7362\\RIPFILE\\single.rtl";
    g_printTab.m_ripFileC1A.m_dLengthMm = 1234.9;
    // The progress of 3 must have no effect: a print-tab job counts the full 1234.9 of its image,
    // cut to 1234.
    PrintJob(3);
    dlg.SetJobEndTime();
    EXPECT_EQ(dlg.m_nTotalPrintedLength, 1234u);
    EXPECT_EQ(g_ullInkTotalConsumption, 0u);
    EXPECT_EQ(g_aullInkConsumption[0], 0u);
    EXPECT_EQ(History(), "");
    // The record in memory still takes the path from the print tab's file, but its name stays
    // empty and nothing reaches the disk.
    EXPECT_EQ(dlg.m_JobHistoryRecord.szFilePath, "D:\\PX-7362\\RIPFILE\\single.rtl");
    EXPECT_EQ(dlg.m_JobHistoryRecord.szFileName, "");
}

TEST_F(JobAccountingTest, AnEndWithoutAStartedJobCountsNothing)
{
    // With the flag at 0 it is the missing start, and not a record already written, that must keep
    // the end from counting.
    dlg.m_bJobHistoryWritten = 0;
    dlg.SetJobEndTime();
    EXPECT_EQ(dlg.m_nTotalPrintedLength, 0u);
    EXPECT_EQ(History(), "");
    // One job, then a stray end: still one record.
    PrintJob(100);
    dlg.SetJobEndTime();
    EXPECT_EQ(History().size(), helmo_test::kHistoryRecordBytes);
    EXPECT_EQ(dlg.m_nTotalPrintedLength, 1260u);
}

TEST_F(JobAccountingTest, EachJobIsAppendedAfterTheLastWholeRecord)
{
    const std::string first = std::string(helmo_test::kHistoryRecordBytes, '\x11');
    // One whole record followed by 50 bytes of a torn one. The next record has to begin right
    // after the whole one: appended behind the tail, the file would be 50 bytes longer than three
    // records and the later fields would be read from shifted places.
    std::ofstream(historyPath, std::ios::binary) << first << std::string(50, '\x7F');
    PrintJob(100);
    // Another name tells the second record from the first.
    job.strFileName = "second.rtl";
    PrintJob(50);
    const std::string file = History();
    ASSERT_EQ(file.size(), 3 * helmo_test::kHistoryRecordBytes);
    EXPECT_EQ(file.substr(0, first.size()), first);
    EXPECT_EQ(helmo_test::ReadHistoryFields(file, helmo_test::kHistoryRecordBytes).name, u"banner.rtl");
    EXPECT_EQ(helmo_test::ReadHistoryFields(file, 2 * helmo_test::kHistoryRecordBytes).name, u"second.rtl");
    // 1260.5 * 50 / 100 = 630.25, cut to 630.
    EXPECT_EQ(helmo_test::ReadHistoryFields(file, 2 * helmo_test::kHistoryRecordBytes).printedLength, 630u);
}

TEST_F(JobAccountingTest, AFailedAppendIsSaidAndTheRecordIsNotMarkedWritten)
{
    // Without its folder the history file cannot be opened, which makes the append fail.
    fs::remove_all(listFolder);
    PrintJob(100);
    EXPECT_EQ(boxes, std::vector<CString>{"JobHistory.log 파일을 열수 없습니다."});
    EXPECT_EQ(dlg.m_bJobHistoryWritten, 0);
    // The failed append must not create the folder either.
    EXPECT_FALSE(fs::exists(listFolder));
    // The totals were counted all the same, and once.
    EXPECT_EQ(dlg.m_nTotalPrintedLength, 1260u);
    // The flag is still 0 here, yet a repeated end neither adds to the totals nor tries the append
    // again, as the single box shows.
    dlg.SetJobEndTime();
    EXPECT_EQ(dlg.m_nTotalPrintedLength, 1260u);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(JobAccountingTest, AListFolderThatLinksOutOfTheDriveIsNeverWrittenThrough)
{
    // The history's folder is a link to a folder outside D:, which holds a history of its own.
    const std::string outside = sandbox.dir().file("outside");
    fs::create_directories(outside);
    const std::string theirs = std::string(helmo_test::kHistoryRecordBytes, '\x22');
    std::ofstream(outside + "/JobHistory.lst", std::ios::binary) << theirs;
    // The real folder has to go first, since the link takes its name.
    fs::remove_all(listFolder);
    fs::create_directory_symlink(outside, listFolder);
    PrintJob(100);
    EXPECT_EQ(boxes, std::vector<CString>{"JobHistory.log 파일을 열수 없습니다."});
    EXPECT_EQ(dlg.m_bJobHistoryWritten, 0);
    // Byte for byte as before: neither appended to nor cut.
    EXPECT_EQ(ReadFile(outside + "/JobHistory.lst"), theirs);
}

} // namespace
