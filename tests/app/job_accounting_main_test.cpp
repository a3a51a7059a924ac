// The accounting of printed job-list jobs through the main dialog against the simulated
// controller: one history record per job, each field where the layout puts it, the totals
// grown once per job also when the end is signalled again, and the history and printer
// information tabs showing them when selected.

#include "job_print_fixture.h"

#include "platform/test_seam.h"
#include "support/job_history_bytes.h"

#include <cmath>
#include <fstream>
#include <iterator>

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
            const helmo_test::HistoryFields f =
                helmo_test::ReadHistoryFields(file, static_cast<std::size_t>(n - 1) * helmo_test::kHistoryRecordBytes);
            const std::string name = "j" + std::to_string(n) + ".rtl";
            EXPECT_EQ(f.name, std::u16string(name.begin(), name.end()));
            EXPECT_EQ(f.path, u"D:\\PX-7362\\RIPFILE\\" + std::u16string(name.begin(), name.end()));
            EXPECT_EQ(f.fileSize, row.nFileSize);
            EXPECT_EQ(f.creationTime, FileTimeToUInt64(row.ftCreationTime));
            EXPECT_EQ(f.progress, row.nProgress);
            EXPECT_EQ(f.specifiedLength, row.dSpecifiedLength);
            EXPECT_EQ(f.colorBand, row.bColorBand);
            EXPECT_EQ(f.printedLength, static_cast<std::uint32_t>(std::trunc(row.dSpecifiedLength * row.nProgress / 100.0)));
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

} // namespace
