// The accounting of printed job-list jobs through the main dialog against the simulated
// controller: one history record per job, each field where the layout puts it, the totals
// grown once per job also when the end is signalled again, and the history and printer
// information tabs showing them when selected; the progress, length and speed that the
// controller's print phase and printed length drive, and the time left in the title.

#include "job_print_fixture.h"

#include "core/editions.h"
#include "platform/test_seam.h"
#include "support/job_history_bytes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

namespace pt = platform::test;

constexpr int kPrinterInformationTab = 1;
constexpr int kJobHistoryTab = 3;

class JobAccountingMainTest : public JobPrintMainTest {
protected:
    std::string History() const
    {
        std::ifstream in(sandbox.driveD() + "/PX-7362/LISTFILE/JobHistory.lst", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(JobAccountingMainTest, EachPrintedJobLeavesOneRecordAndTheTotalsGrowOnce)
{
    WriteJobs({SmallJob(1, 300), SmallJob(2, 2558 + 100)});
    const bool bYes = true;
    AnswerQuestions(bYes);
    bool bEnded = false;
    RunMainDialog([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        const ULONGLONG nTotalBefore = d.m_nTotalPrintedLength;
        const CTime started = CTime::GetCurrentTime();
        OrderJobs(d, 2);
        ClickPrint(d);
        bEnded = WaitFor([&] { return Status(tab, 2) == JOB_PRINTED && tab.m_bJobActive == 0; }, 60000);
        ASSERT_TRUE(bEnded);

        const std::string file = History();
        ASSERT_EQ(file.size(), 2 * helmo_test::kHistoryRecordBytes);
        ULONGLONG nPrinted = 0;
        for (int n = 1; n <= 2; ++n) {
            const JobItem& row = g_arrJobTable[RowOf(tab, n)];
            const helmo_test::HistoryFields f = helmo_test::ReadHistoryFields(
                file, static_cast<std::size_t>(n - 1) * helmo_test::kHistoryRecordBytes);
            const std::string name = "j" + std::to_string(n) + ".rtl";
            EXPECT_EQ(f.name, std::u16string(name.begin(), name.end()));
            EXPECT_EQ(f.path, u"D:\\PX-7362\\RIPFILE\\" + std::u16string(name.begin(), name.end()));
            EXPECT_EQ(f.fileSize, row.nFileSize);
            EXPECT_EQ(f.creationTime, FileTimeToUInt64(row.ftCreationTime));
            EXPECT_EQ(f.progress, row.nProgress);
            EXPECT_EQ(f.specifiedLength, row.dSpecifiedLength);
            EXPECT_EQ(f.colorBand, row.bColorBand);
            EXPECT_EQ(f.printedLength,
                      static_cast<std::uint32_t>(std::trunc(row.dSpecifiedLength * row.nProgress / 100.0)));
            // The job's times are today's, the end not before the start.
            EXPECT_EQ(f.startYear, started.GetYear());
            EXPECT_EQ(f.endYear, started.GetYear());
            EXPECT_GE(f.hours * 3600 + f.minutes * 60 + f.seconds, 0);
            nPrinted += f.printedLength;
        }
        EXPECT_EQ(d.m_nTotalPrintedLength, nTotalBefore + nPrinted);

        // An end signalled once more adds no record and nothing to the totals.
        d.SetJobEndTime();
        EXPECT_EQ(History(), file);
        EXPECT_EQ(d.m_nTotalPrintedLength, nTotalBefore + nPrinted);

        // Selecting the tabs reads the file and the totals again.
        ASSERT_TRUE(pt::ClickTab(d, IDC_MAIN_TAB, kJobHistoryTab));
        EXPECT_EQ(d.m_tabJobHistory.m_listHistory.GetItemCount(), 2);
        EXPECT_EQ(d.m_tabJobHistory.m_listHistory.GetItemText(1, 1), "j2.rtl");
        ASSERT_TRUE(pt::ClickTab(d, IDC_MAIN_TAB, kPrinterInformationTab));
        CString strLength;
        d.m_tabPrinterInformation.GetDlgItemText(IDC_INFO_PRINTED_LENGTH, strLength);
        EXPECT_EQ(strLength, TotalPrintedLengthText(d.m_nTotalPrintedLength, d.GetUnitSystem()));
        d.CloseProgram(0);
    });
    EXPECT_TRUE(bEnded);
    g_printTab.m_ripFileC1A.Close();
}

// The controller's print phase and printed length drive the job's progress, the meter, the
// time left in the title and the history record: the progress climbs to exactly 100 %, the
// length and speeds are not 0. The time left shows only from the first measured speed, only
// one the job can still take, and never after the job's end; a job whose first pass went by
// unseen starts its measurement at the first pass seen, never from a time before the job.
TEST_F(JobAccountingMainTest, AJobListPrintShowsItsProgressLengthSpeedAndTimeLeftUpToAHundredPercent)
{
    constexpr int kProgressColumn = 6;
    WriteJobs({SmallJob(1, 2558 * 8)});
    // Slow enough that the speed has more than a second to be measured over.
    sim.WithMachine([](CSimMachine& m) { m.Timings().nextDelayMs = 150; });
    const bool bYes = true;
    AnswerQuestions(bYes);
    bool bEnded = false;
    RunMainDialog([&](CHelmoDlg& d) {
        CJobTab& tab = d.m_tabJob;
        const ULONGLONG nTotalBefore = d.m_nTotalPrintedLength;
        const std::string plain = g_strWindowTitle.GetString();
        const auto title = [&] {
            CString s;
            d.GetWindowText(s);
            return std::string(s.GetString());
        };
        OrderJobs(d, 1);
        ClickPrint(d);
        std::vector<int> progressSeen;
        std::vector<std::string> titles;
        std::string meter;
        bEnded = WaitFor(
            [&] {
                const int nProgress = g_arrJobTable[RowOf(tab, 1)].nProgress;
                if (progressSeen.empty() || progressSeen.back() != nProgress)
                    progressSeen.push_back(nProgress);
                if (titles.empty() || titles.back() != title())
                    titles.push_back(title());
                if (tab.m_bJobActive == 1)
                    meter = Text(d, IDC_STATUS_EDIT).GetString();
                return Status(tab, 1) == JOB_PRINTED && tab.m_bJobActive == 0;
            },
            60000);
        ASSERT_TRUE(bEnded);
        EXPECT_GT(progressSeen.size(), 3u);
        EXPECT_TRUE(std::is_sorted(progressSeen.begin(), progressSeen.end()));
        EXPECT_EQ(progressSeen.back(), 100);
        EXPECT_EQ(tab.m_listJob.GetItemText(RowOf(tab, 1), kProgressColumn), "100 %");
        const std::size_t nBreak = meter.find("\r\n");
        ASSERT_NE(nBreak, std::string::npos) << meter;
        EXPECT_NE(meter.substr(0, nBreak), "0[m]") << meter;
        EXPECT_NE(meter.find("[m/h]"), std::string::npos) << meter;
        EXPECT_EQ(meter.find("\r\n0[m/h]"), std::string::npos) << meter;

        ASSERT_FALSE(plain.empty());
        EXPECT_EQ(titles.front(), plain) << "no time left at the job's start";
        // A job of a few seconds has less than a minute left whenever its time left shows.
        const std::regex timeLeft("^" + plain + R"( \(0:00:[0-5][0-9]\)$)");
        const auto nTimesLeft = std::count_if(titles.begin(), titles.end(), [&](const std::string& t) {
            EXPECT_TRUE(t == plain || std::regex_match(t, timeLeft)) << t;
            return t != plain;
        });
        EXPECT_GT(nTimesLeft, 0) << "the time left showed while the job printed";
        EXPECT_EQ(title(), plain) << "the job's end took the time left away";

        const std::string file = History();
        ASSERT_EQ(file.size(), helmo_test::kHistoryRecordBytes);
        const helmo_test::HistoryFields f = helmo_test::ReadHistoryFields(file, 0);
        EXPECT_EQ(f.progress, 100);
        EXPECT_GT(f.printedLength, 0u);
        EXPECT_EQ(d.m_nTotalPrintedLength, nTotalBefore + f.printedLength);

        // The next job's first pass seen is above 1: it starts the measurement, shows nothing.
        d.SetJobStartTime();
        d.SetSpeedEndTime();
        EXPECT_EQ(title(), plain);
        d.CloseProgram(0);
    });
    EXPECT_TRUE(bEnded);
    g_printTab.m_ripFileC1A.Close();
}

} // namespace
