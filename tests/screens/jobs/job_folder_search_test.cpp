// The search of the job folder and its merge with the settings of the jobs known before.

#include "job_folder_fixture.h"

#include "platform/files.h"
#include "screens/jobs/job_set_reader.h"

#include <fstream>

namespace {

using jobtest::JobFolderTest;

// Searches a sandboxed job folder holding small generated files and checks the rows, counts and
// settings file that result. A test writes files, calls SearchJobFolder, marks rows with Prepare,
// changes the folder and searches again to see what the merge kept. Rows live in the global
// g_arrJobTable, which the base fixture blanks before each test, while the counts and the
// selection belong to the CJobList.
class JobFolderSearchTest : public JobFolderTest {
protected:
    // Looks only at the first m_nJobCount rows, so whatever lies beyond the count is not found; -1
    // means not listed.
    int RowOf(const char* pszName) const
    {
        for (int i = 0; i < list.m_nJobCount; ++i)
            if (g_arrJobTable[i].strFileName == pszName)
                return i;
        return -1;
    }
    // The name must be listed, since RowOf's -1 would index before the table. The reference names
    // a slot, not a job: look it up again after a search.
    JobItem& Row(const char* pszName) { return g_arrJobTable[RowOf(pszName)]; }

    // What Job Setting and Order leave on a row.
    void Prepare(const char* pszName, int nOrderNo)
    {
        JobItem& row = Row(pszName);
        row.bSettingDone = 1;
        // An order number above 0 makes the job wait for printing; 0 leaves it on standby. The
        // list's m_nOrderCount is not touched, so tests that give orders set it themselves.
        row.nStatus = nOrderNo > 0 ? JOB_PRINT_WAIT : JOB_STANDBY;
        row.nOrderNo = nOrderNo;
        // Three copies and a memo differ from the 1 and "" of a fresh row, which is how a kept row
        // is told from a restarted one.
        row.nMainCopyNo = 3;
        row.strMemo = CString("memo of ") + pszName;
    }

    CJobList list;
};

TEST_F(JobFolderSearchTest, NewFilesComeWithTheirHeaderDefaults)
{
    WriteJob("b.rtl", Header(1200, 600, 4));
    WriteJob("a.rtl", Header(900, 1800, 7)); // 900 x 600 dpi: 25.4 x 76.2 mm
    // A directory with a job file's extension must not be counted as a job.
    std::filesystem::create_directories(JobFolder() + "/folder.rtl");
    WriteFile("notes.txt", "x");

    const JobSearchOutcome outcome = list.SearchJobFolder();
    EXPECT_FALSE(outcome.bFolderMissing);
    EXPECT_FALSE(outcome.bNoRtlFile);
    ASSERT_EQ(list.m_nJobCount, 2);
    const JobItem& a = g_arrJobTable[0]; // the listing's order, by name
    EXPECT_EQ(a.strFileName, "a.rtl");
    EXPECT_EQ(a.strFilePath, JobPath("a.rtl"));
    EXPECT_EQ(a.nFileSize, std::filesystem::file_size(JobFolder() + "/a.rtl"));
    EXPECT_EQ(a.nStatus, JOB_RECEIVED);
    EXPECT_EQ(a.bSettingDone, 0);
    EXPECT_EQ(a.nResolutionCode, 7);
    EXPECT_EQ(a.nRtlWidth, 900);
    EXPECT_EQ(a.nRtlHeight, 1800);
    // The two directions use different resolutions: 900 dots at 900 dpi are 25.4 mm, 1800 dots at
    // 600 dpi are 76.2 mm.
    EXPECT_DOUBLE_EQ(a.dOriginalWidth, 900 * 25.4 / 900);
    EXPECT_DOUBLE_EQ(a.dSpecifiedLength, 1800 * 25.4 / 600);
    // Whole millimetres: 25.4 becomes 25 and 76.2 becomes 76.
    EXPECT_EQ(a.nMainLength, 25);
    EXPECT_EQ(a.nSubLength, 76);
    EXPECT_EQ(a.nSpecifiedLengthDots, 1800);
    EXPECT_EQ(a.nPrintMode, 1);
    EXPECT_EQ(a.nDotType, 2);
    EXPECT_EQ(a.nDirection, 1);
    EXPECT_EQ(a.bColorBand, 1);
    EXPECT_EQ(a.nColorBandPos, 20);
    EXPECT_EQ(g_arrJobTable[1].strFileName, "b.rtl");

    // The file holds what the search found.
    CJobList reader;
    // The second list has a count of its own, so the 2 must come from the saved file.
    ASSERT_EQ(reader.LoadJobSet(), 0);
    EXPECT_EQ(reader.m_nJobCount, 2);
}

TEST_F(JobFolderSearchTest, KnownJobsKeepTheirSettingsVanishedOnesGoChangedOnesStartAgain)
{
    for (const char* name : {"a.rtl", "b.rtl", "c.rtl"})
        WriteJob(name, Header());
    list.SearchJobFolder();
    Prepare("a.rtl", 0);
    Prepare("b.rtl", 0);
    Prepare("c.rtl", 0);

    std::filesystem::remove(JobFolder() + "/a.rtl");
    // The header stays the same and 16 bytes are added, so the settings must be dropped although
    // name and dimensions still match.
    WriteJob("c.rtl", Header(), 16); // same name, another size
    WriteJob("d.rtl", Header());
    list.SearchJobFolder();

    ASSERT_EQ(list.m_nJobCount, 3);
    EXPECT_EQ(RowOf("a.rtl"), -1);
    EXPECT_EQ(Row("b.rtl").nStatus, JOB_STANDBY);
    EXPECT_EQ(Row("b.rtl").nMainCopyNo, 3);
    EXPECT_EQ(Row("b.rtl").strMemo, "memo of b.rtl");
    EXPECT_EQ(Row("c.rtl").nStatus, JOB_RECEIVED);
    EXPECT_EQ(Row("c.rtl").nMainCopyNo, 1);
    EXPECT_EQ(Row("c.rtl").strMemo, "");
    EXPECT_EQ(Row("d.rtl").nStatus, JOB_RECEIVED);
}

TEST_F(JobFolderSearchTest, OrderClosesUpOverJobsThatAreGone)
{
    for (const char* name : {"a.rtl", "b.rtl", "c.rtl", "d.rtl"})
        WriteJob(name, Header());
    list.SearchJobFolder();
    Prepare("a.rtl", 1);
    Prepare("b.rtl", 2);
    Prepare("c.rtl", 3);
    // Prepare numbers only the rows; the count has to agree with them before the next search.
    list.m_nOrderCount = 3;

    std::filesystem::remove(JobFolder() + "/b.rtl");
    list.SearchJobFolder();
    EXPECT_EQ(list.m_nOrderCount, 2);
    EXPECT_EQ(Row("a.rtl").nOrderNo, 1);
    // With order 2 gone, the job that was third moves up to 2, while d.rtl stays at 0, outside the
    // order.
    EXPECT_EQ(Row("c.rtl").nOrderNo, 2);
    EXPECT_EQ(Row("d.rtl").nOrderNo, 0);

    std::filesystem::remove(JobFolder() + "/c.rtl");
    list.SearchJobFolder();
    EXPECT_EQ(list.m_nOrderCount, 1);
    EXPECT_EQ(Row("a.rtl").nOrderNo, 1);

    // d.rtl is still in the folder, so the count falls to 0 by closing up and not through the
    // empty folder case.
    std::filesystem::remove(JobFolder() + "/a.rtl");
    list.SearchJobFolder();
    EXPECT_EQ(list.m_nOrderCount, 0);
}

TEST_F(JobFolderSearchTest, AtMost256FilesAreListed)
{
    for (int i = 0; i < 300; ++i) {
        char szName[16];
        // Zero padding makes name order equal number order, so the 256 rows end at j255.rtl and
        // the last 44 files are left out.
        std::snprintf(szName, sizeof szName, "j%03d.rtl", i);
        WriteJob(szName, Header(4, 4, 0));
    }
    list.SearchJobFolder();
    EXPECT_EQ(list.m_nJobCount, 256);
    EXPECT_EQ(g_arrJobTable[255].strFileName, "j255.rtl");
}

TEST_F(JobFolderSearchTest, HeaderThatCannotBeReadLendsNoOtherFilesValues)
{
    // a.rtl comes first by name, so values left over from its header would show up in the row of
    // b.rtl.
    WriteJob("a.rtl", Header(1200, 600, 4));
    WriteFile("b.rtl", "not a job file");
    list.SearchJobFolder();
    ASSERT_EQ(list.m_nJobCount, 2);
    const JobItem& b = g_arrJobTable[1];
    EXPECT_EQ(b.nRtlWidth, 0);
    EXPECT_EQ(b.nResolutionCode, 0);
    EXPECT_DOUBLE_EQ(b.dOriginalWidth, 0.0);
    EXPECT_EQ(b.nPrintMode, 0);
}

TEST_F(JobFolderSearchTest, EmptyOrMissingFolderEmptiesTheListAndTheFile)
{
    WriteJob("a.rtl", Header());
    list.SearchJobFolder();
    Prepare("a.rtl", 1);
    list.m_nOrderCount = 1;
    list.m_nCurOrderNo = 1;
    // Gives the search a selection, an order and a current order number to clear.
    list.ActivateRow(0);

    std::filesystem::remove(JobFolder() + "/a.rtl");
    JobSearchOutcome outcome = list.SearchJobFolder();
    // An existing but empty folder sets only bNoRtlFile; a missing one, further down, sets both
    // flags.
    EXPECT_FALSE(outcome.bFolderMissing);
    EXPECT_TRUE(outcome.bNoRtlFile);
    EXPECT_EQ(list.m_nJobCount, 0);
    EXPECT_EQ(list.m_nOrderCount, 0);
    EXPECT_EQ(list.m_nCurOrderNo, 0);
    EXPECT_EQ(list.m_nSelRow, -1);
    EXPECT_EQ(g_pCurJob, &g_arrJobTable[0]);
    // The settings file is rewritten for an empty list too and shrinks to 4 bytes, so the old job
    // cannot come back from it.
    EXPECT_EQ(std::filesystem::file_size(JobSetFile()), 4u);

    std::filesystem::remove_all(JobFolder());
    outcome = list.SearchJobFolder();
    EXPECT_TRUE(outcome.bFolderMissing);
    EXPECT_TRUE(outcome.bNoRtlFile);
    EXPECT_EQ(list.m_nJobCount, 0);
}

} // namespace
