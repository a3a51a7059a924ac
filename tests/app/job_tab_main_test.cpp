// The job tab inside the main dialog: it starts with the jobs of JobSet.bin, its tab's
// selection reloads its list from the table, and a language switch renames its columns and
// redoes the texts it composes.

#include "main_dialog_fixture.h"

#include "rtlgen/rtl_writer.h"
#include "screens/jobs/job_list.h"
#include "text/texts.h"

#include <filesystem>

namespace {

constexpr int kJobTabIndex = 2;

class JobTabMainTest : public MainDialogTest {
protected:
    // Two jobs in the job folder, found and saved as a search leaves them.
    void SaveTwoJobs()
    {
        const std::string folder = sandbox.driveD() + "/PX-7362/RIPFILE";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/SETFILE");
        rtlgen::RtlHeaderValues h;
        h.nWidth = 1200;
        h.nHeight = 600;
        h.nResolutionCode = 4;
        for (const char* pszName : {"/first.rtl", "/second.rtl"})
            rtlgen::SaveBytes(folder + pszName,
                              rtlgen::RtlHeader(h) + std::string(600 * 32, '\0') + rtlgen::RtlEndMarker());
        CJobList list;
        list.SearchJobFolder();
        ASSERT_EQ(list.m_nJobCount, 2);
        for (JobItem& row : g_arrJobTable)
            row = JobItem();
    }
};

TEST_F(JobTabMainTest, TheTabShowsTheSavedJobsAndReloadsItsListWhenSelected)
{
    SaveTwoJobs();
    RunMainDialog([&](CHelmoDlg& d) {
        CListCtrl& list = d.m_tabJob.m_listJob;
        EXPECT_EQ(list.GetItemCount(), 2);
        g_arrJobTable[1].nProgress = 40; // as a print leaves it while another tab is shown
        EXPECT_EQ(list.GetItemText(1, 6), "0 %");
        ASSERT_TRUE(platform::test::ClickTab(d, IDC_MAIN_TAB, kJobTabIndex));
        EXPECT_EQ(d.m_pActiveTab, &d.m_tabJob);
        EXPECT_EQ(list.GetItemText(1, 6), "40 %");
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), d.m_tabJob.m_nSelRow);

        g_nLanguage = 1;
        d.ApplyLanguage();
        EXPECT_EQ(list.GetItemText(0, 4), g_strReceived[1]);
        CString strSearch;
        d.m_tabJob.GetDlgItemText(IDC_JOB_SEARCH, strSearch);
        EXPECT_EQ(strSearch, g_strSearch[1]);
        char szHeading[64] = {};
        LVCOLUMN column;
        column.mask = LVCF_TEXT;
        column.pszText = szHeading;
        column.cchTextMax = sizeof(szHeading);
        ASSERT_TRUE(list.GetColumn(4, &column));
        EXPECT_STREQ(szHeading, g_strStatus[1]);
        g_nLanguage = 0;
        d.CloseProgram(0);
    });
    g_nLanguage = 0;
}

} // namespace
