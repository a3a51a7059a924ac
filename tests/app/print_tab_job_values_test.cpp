// The print tab beside the job list, through the main dialog against the simulated controller:
// after job-list prints with a colour band, copies and a set length, the print tab still shows
// its own entries, and a print started from it sends and prints those, not the job list's.

#include "job_print_fixture.h"

#include "link/register_map.h"
#include "platform/byte_order.h"
#include "print/engine/print_screens.h"
#include "screens/jobs/job_setting_edits.h"
#include "screens/jobs/print_tab.h"

namespace {

namespace pt = platform::test;

class PrintTabJobValuesTest : public JobPrintMainTest {};

TEST_F(PrintTabJobValuesTest, AfterAJobListPrintThePrintTabShowsAndPrintsItsOwnEntries)
{
    WriteJobs({SmallJob(1, 300), SmallJob(2, 300)});
    engine_test::EngineJob file;
    file.nWidth = 24;
    file.nHeight = 2558 + 100;
    file.nPrintDir = 1;
    file.nSeed = 7;
    rtlgen::SaveBytes(sandbox.driveD() + "/PX-7362/RIPFILE/p.rtl", engine_test::JobFileBytes(file, 0));
    const bool bYes = true;
    AnswerQuestions(bYes);
    int nJobLeftMargin = 0;
    int nJobBackCopies = 0;
    RunMainDialog([&](CHelmoDlg& d) {
        OrderJobs(d, 2);
        JobItem& row = g_arrJobTable[RowOf(d.m_tabJob, 1)];
        row.nMainCopyNo = 2;
        row.nSubCopyNo = 3;
        // The last job of the list prints a set length.
        JobItem& lengthRow = g_arrJobTable[RowOf(d.m_tabJob, 2)];
        lengthRow.nMainLength = 2;
        lengthRow.nSubLength = 30;
        SetRepeatMode(lengthRow, 1);
        AfterJobPad(JobPad::kMain, lengthRow);
        AfterJobPad(JobPad::kSub, lengthRow);
        ClickPrint(d);
        ASSERT_TRUE(
            WaitFor([&] { return Status(d.m_tabJob, 2) == JOB_PRINTED && d.m_tabJob.m_bJobActive == 0; }, 60000));
        ASSERT_EQ(g_printTab.m_bPrintByLength, 1);
        // The job list's values went into the job block only.
        nJobLeftMargin = g_printTab.m_nRtlLeftMargin;
        nJobBackCopies = g_printTab.m_nBackCopyNumber;

        CPrintTab& tab = d.m_tabPrint;
        tab.OnTabActivated();
        EXPECT_EQ(Text(tab, IDC_PRINT_LEFT_MARGIN), "0.0");
        EXPECT_EQ(Text(tab, IDC_PRINT_BACK_COPY_NUMBER), "1");
        EXPECT_EQ(Text(tab, IDC_PRINT_SIDE_COPY_NUMBER), "1");

        OpenOnPrintTab(d, "p.rtl");
        ASSERT_TRUE(pt::Click(tab, IDC_PRINT_START));
        ASSERT_EQ(tab.m_bPrintRunning, 1);
        ASSERT_TRUE(WaitFor([&] { return tab.m_bPrintRunning == 0; }, 60000));
        // The file's own two bands, counted in whole to the end.
        EXPECT_EQ(g_printTab.m_nProgressMax, 2);
        EXPECT_EQ(Text(tab, IDC_PRINT_PROGRESS_TEXT), "100%");
        d.CloseProgram(0);
    });
    EXPECT_LT(nJobLeftMargin, 0);
    EXPECT_EQ(nJobBackCopies, 3);

    const std::vector<std::vector<BYTE>> params = Written(REG_JOB_PRINT_PARAMS);
    ASSERT_EQ(params.size(), 3u);
    for (const std::vector<BYTE>& p : params)
        ASSERT_EQ(p.size(), 32u);
    // The job list's jobs: their margin past the colour band, and the band.
    for (const std::vector<BYTE>& p : {params[0], params[1]}) {
        EXPECT_EQ(static_cast<int16_t>(LoadLE16(&p[2])), nJobLeftMargin);
        EXPECT_NE(LoadLE16(&p[12]), 0);
    }
    // The print tab's job: the page's margins and no colour band.
    EXPECT_EQ(LoadLE16(&params[2][2]), 0);
    EXPECT_EQ(LoadLE16(&params[2][12]), 0);

    const SimStreamStats stats = Stats();
    EXPECT_EQ(stats.errors, 0) << stats.lastError;
    ASSERT_EQ(stats.jobs.size(), 3u);
    EXPECT_TRUE(stats.jobs[2].ended);
    // One copy along and across: the file's two band passes, as printed alone.
    EXPECT_EQ(stats.jobs[2].bandPasses.size(), 2u);
}

TEST_F(PrintTabJobValuesTest, AJobListJobTakesThePrintTabsRightMarginAsItStandsNotTheLastPrintTabStarts)
{
    WriteJobs({SmallJob(1, 300)});
    const bool bYes = true;
    AnswerQuestions(bYes);
    RunMainDialog([&](CHelmoDlg& d) {
        // A print-tab start left 0 in the job block; the entry is changed afterwards.
        d.m_tabPrint.SetJobBlock();
        d.m_tabPrint.m_nRtlRightMargin = 30;
        OrderJobs(d, 1);
        ClickPrint(d);
        ASSERT_TRUE(
            WaitFor([&] { return Status(d.m_tabJob, 1) == JOB_PRINTED && d.m_tabJob.m_bJobActive == 0; }, 60000));
        d.CloseProgram(0);
    });
    const std::vector<std::vector<BYTE>> params = Written(REG_JOB_PRINT_PARAMS);
    ASSERT_EQ(params.size(), 1u);
    ASSERT_EQ(params[0].size(), 32u);
    EXPECT_EQ(LoadLE16(&params[0][6]), 30);
}

} // namespace
