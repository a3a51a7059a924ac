// The print order (Order, All Clear Order), Job Setting with its rename, and Delete.

#include "job_folder_fixture.h"

#include "screens/jobs/job_set_reader.h"

namespace {

using jobtest::JobFolderTest;

// Two ways into a test: Rows writes table entries with no files behind them, enough for the print
// order, while Listed creates job files and searches for them, which rename and delete need.
// Either way one CJobList is driven, and the checks compare the global g_arrJobTable with
// m_selJob, the working copy that ActivateRow fills.
class JobListEditingTest : public JobFolderTest {
protected:
    // Rows with these statuses and order numbers, listed and nothing more.
    void Rows(std::initializer_list<std::pair<int, int>> rows, int nOrderCount)
    {
        int i = 0;
        // Only these three fields are written. The others keep what the table held before, and
        // m_selJob is untouched, so a test has to call ActivateRow after Rows.
        for (const auto& [nStatus, nOrderNo] : rows) {
            JobItem& row = g_arrJobTable[i++];
            row.nStatus = nStatus;
            row.nOrderNo = nOrderNo;
            row.bSettingDone = 1;
        }
        list.m_nJobCount = i;
        list.m_nOrderCount = nOrderCount;
    }
    // Reads just the first m_nJobCount rows, so comparing the result with a literal vector checks
    // the number of rows as well.
    std::vector<int> Orders() const
    {
        std::vector<int> v;
        v.reserve(static_cast<std::size_t>(list.m_nJobCount));
        for (int i = 0; i < list.m_nJobCount; ++i)
            v.push_back(g_arrJobTable[i].nOrderNo);
        return v;
    }
    // The job files found by a search, row nRow selected with a working copy.
    void Listed(std::initializer_list<const char*> names, int nRow = 0)
    {
        // The files must exist before the search, since the search is what fills the table.
        // Callers count on rows in name order: with a.rtl and b.rtl, row 1 is b.rtl.
        for (const char* name : names)
            WriteJob(name, Header());
        list.SearchJobFolder();
        list.ActivateRow(nRow);
    }

    CJobList list;
};

// Start state and expected outcome for row 1 of a four-row table; the other three rows are
// JOB_PRINT_WAIT throughout.
struct OrderCase {
    const char* pszCase;
    int nStatus;
    bool bInOrder; // row 1 holds order number 2 of 4, else it is out of an order of 3
    int nStatusAfter;
    std::vector<int> ordersAfter;
    int nOrderCountAfter;
    OrderDeleteButton deleteButton;
};

TEST_F(JobListEditingTest, OrderByStatus)
{
    // One vector serves as a start and as a result: taking number 2 out of {1, 2, 4, 3} sets row 1
    // to 0 and lowers 4 to 3 and 3 to 2, which gives {1, 0, 3, 2}. In the case that is aborted and
    // already out, lowering every number above 0 would wrongly give {0, 0, 2, 1}.
    const std::vector<int> outOfOrder{1, 0, 3, 2};
    const std::vector<int> inOrder{1, 2, 4, 3};
    const OrderCase cases[] = {
        {"received", JOB_RECEIVED, false, JOB_STANDBY, outOfOrder, 3, OrderDeleteButton::kEnable},
        {"standby goes last", JOB_STANDBY, false, JOB_PRINT_WAIT, {1, 4, 3, 2}, 4, OrderDeleteButton::kEnable},
        {"printing", JOB_PRINTING, true, JOB_PRINTING, inOrder, 4, OrderDeleteButton::kDisable},
        {"pause", JOB_PAUSE, true, JOB_PAUSE, inOrder, 4, OrderDeleteButton::kDisable},
        {"print wait leaves", JOB_PRINT_WAIT, true, JOB_STANDBY, outOfOrder, 3, OrderDeleteButton::kDisable},
        {"printed leaves", JOB_PRINTED, true, JOB_STANDBY, outOfOrder, 3, OrderDeleteButton::kDisable},
        {"abort leaves", JOB_ABORT, true, JOB_STANDBY, outOfOrder, 3, OrderDeleteButton::kDisable},
        // A job that failed has left the order already: the others keep their places.
        {"abort out of the order", JOB_ABORT, false, JOB_STANDBY, outOfOrder, 3, OrderDeleteButton::kDisable},
        {"unknown status", 9, false, 9, outOfOrder, 3, OrderDeleteButton::kUnchanged},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.pszCase);
        const std::vector<int>& orders = c.bInOrder ? inOrder : outOfOrder;
        Rows({{JOB_PRINT_WAIT, orders[0]},
              {c.nStatus, orders[1]},
              {JOB_PRINT_WAIT, orders[2]},
              {JOB_PRINT_WAIT, orders[3]}},
             c.bInOrder ? 4 : 3);
        // Has to follow Rows, because the working copy must be taken from the row as this case set
        // it up.
        list.ActivateRow(1);
        list.m_selJob.nMainCopyNo = 7; // an unconfirmed edit is dropped
        EXPECT_EQ(list.OrderSelectedJob(), c.deleteButton);
        EXPECT_EQ(g_arrJobTable[1].nStatus, c.nStatusAfter);
        EXPECT_EQ(Orders(), c.ordersAfter);
        EXPECT_EQ(list.m_nOrderCount, c.nOrderCountAfter);
        // The 7 typed above is gone: ordering a job refreshes the working copy from its row
        // instead of saving the edit.
        EXPECT_EQ(list.m_selJob.nMainCopyNo, g_arrJobTable[1].nMainCopyNo);
        EXPECT_EQ(list.m_selJob.nStatus, c.nStatusAfter);
    }
}

TEST_F(JobListEditingTest, TakingTheSecondOfFourOutNumbersTheRestWithoutGaps)
{
    Rows({{JOB_STANDBY, 0}, {JOB_STANDBY, 0}, {JOB_STANDBY, 0}, {JOB_STANDBY, 0}}, 0);
    // Numbers are handed out in the order of the calls, not of the rows: row 2 gets 1, row 0 gets
    // 2, row 3 gets 3 and row 1 gets 4.
    for (int r : {2, 0, 3, 1}) {
        list.ActivateRow(r);
        list.OrderSelectedJob();
    }
    EXPECT_EQ(Orders(), (std::vector<int>{2, 4, 1, 3}));
    // Row 0 is waiting to print by now, so the same call takes it out. Its number 2 is freed, 3
    // and 4 drop by one, and 1 stays.
    list.ActivateRow(0);
    list.OrderSelectedJob();
    EXPECT_EQ(Orders(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(list.m_nOrderCount, 3);
    // Back in standby, the row joins again at the end with number 4, not at its old place.
    list.ActivateRow(0);
    list.OrderSelectedJob();
    EXPECT_EQ(Orders(), (std::vector<int>{4, 3, 1, 2}));
    EXPECT_TRUE(list.HasOrderedRow());
}

TEST_F(JobListEditingTest, AFailedJobLeavesTheOrderAbortedAndTheJobsBehindItMoveUp)
{
    Rows({{JOB_PRINTED, 1}, {JOB_PRINTING, 2}, {JOB_PRINT_WAIT, 4}, {JOB_PRINT_WAIT, 3}}, 4);
    // The argument is a row, not an order number: row 1 holds number 2. The jobs behind it are
    // found by number, so row 2 goes from 4 to 3 and row 3 from 3 to 2, while the printed job
    // keeps 1.
    list.FailOrderedJob(1);
    EXPECT_EQ(g_arrJobTable[1].nStatus, JOB_ABORT);
    EXPECT_EQ(Orders(), (std::vector<int>{1, 0, 3, 2}));
    EXPECT_EQ(list.m_nOrderCount, 3);
    EXPECT_EQ(g_arrJobTable[2].nStatus, JOB_PRINT_WAIT);
    // Failing again changes nothing more.
    list.FailOrderedJob(1);
    // Row 1 now has number 0. Treating that as a place in the order would pull the remaining jobs
    // down again, to {0, 0, 2, 1}, and the count to 2.
    EXPECT_EQ(Orders(), (std::vector<int>{1, 0, 3, 2}));
    EXPECT_EQ(list.m_nOrderCount, 3);
}

TEST_F(JobListEditingTest, AllClearOrderReturnsEveryOrderedJobToStandby)
{
    Rows({{JOB_PRINTED, 1}, {JOB_ABORT, 2}, {JOB_PRINT_WAIT, 3}, {JOB_RECEIVED, 0}}, 3);
    list.ActivateRow(1);
    // Unlike ordering a single job, clearing the order keeps unconfirmed edits: only the status
    // and order number of the working copy follow the row, and the margin stays 12.
    list.m_selJob.nRightMargin = 12;
    list.AllClearOrder();
    EXPECT_EQ(list.m_nOrderCount, 0);
    EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(g_arrJobTable[0].nStatus, JOB_STANDBY);
    EXPECT_EQ(g_arrJobTable[1].nStatus, JOB_STANDBY);
    // A received job was never in the order, so it isn't raised to standby.
    EXPECT_EQ(g_arrJobTable[3].nStatus, JOB_RECEIVED);
    EXPECT_EQ(list.m_selJob.nStatus, JOB_STANDBY);
    EXPECT_EQ(list.m_selJob.nOrderNo, 0);
    EXPECT_EQ(list.m_selJob.nRightMargin, 12);
    EXPECT_FALSE(list.HasOrderedRow());
    EXPECT_FALSE(list.HasRowAboveStandby());
}

TEST_F(JobListEditingTest, JobSettingUnderTheSameNameStoresTheWorkingCopy)
{
    Listed({"a.rtl", "b.rtl"}, 1);
    // The edit lives in m_selJob alone until StoreJobSetting writes it to the row.
    list.m_selJob.nMainCopyNo = 3;
    // The name is typed without its extension, so "b" means b.rtl, the file's present name, and
    // nothing is renamed. Storing also lifts the job from received to standby.
    EXPECT_EQ(list.StoreJobSetting("b", "the memo"), JobSettingResult::kStored);

    const JobItem& row = g_arrJobTable[1];
    EXPECT_EQ(row.strFilePath, JobPath("b.rtl"));
    EXPECT_EQ(row.nMainCopyNo, 3);
    EXPECT_EQ(row.nStatus, JOB_STANDBY);
    EXPECT_EQ(row.bSettingDone, 1);
    EXPECT_EQ(row.strMemo, "the memo");
    EXPECT_EQ(list.m_selJob.strMemo, "the memo");
    EXPECT_TRUE(Exists("b.rtl"));
    // Saved; and the table came back from the file, which held no records at start.
    EXPECT_EQ(list.m_nJobSetCount, 2);
    // A second list reads the saved file into the same global table, so row 1 can be checked
    // there.
    CJobList reader;
    ASSERT_EQ(reader.LoadJobSet(), 0);
    EXPECT_EQ(g_arrJobTable[1].nMainCopyNo, 3);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(JobListEditingTest, RenameTakesThePreviewAlong)
{
    Listed({"a.rtl"});
    // A preview belongs to a job by base name alone: a.bmp goes with a.rtl. It may turn up after
    // the search and still be moved.
    WriteFile("a.bmp", "BM");
    list.m_nJobSetCount = 1;             // loaded at start: no reload after the save
    list.m_selJob.nStatus = JOB_PRINTED; // a status above Received stays
    EXPECT_EQ(list.StoreJobSetting("새 이름", ""), JobSettingResult::kStored);
    EXPECT_FALSE(Exists("a.rtl"));
    EXPECT_FALSE(Exists("a.bmp"));
    EXPECT_TRUE(Exists("새 이름.rtl"));
    EXPECT_TRUE(Exists("새 이름.bmp"));
    EXPECT_EQ(g_arrJobTable[0].strFilePath, JobPath("새 이름.rtl"));
    EXPECT_EQ(g_arrJobTable[0].strFileName, "새 이름.rtl");
    EXPECT_EQ(g_arrJobTable[0].nStatus, JOB_PRINTED);
    EXPECT_EQ(list.m_selJob.strFileName, "새 이름.rtl");
}

TEST_F(JobListEditingTest, RenameWithoutPreviewAndOfACapitalExtension)
{
    Listed({"A.RTL", "b.rtl"});
    WriteFile("A.bmp", "BM");
    // The stored extension is always lower case, so typing the same base name still renames A.RTL
    // to A.rtl. The preview's old and new names are equal, which must not count as a name already
    // taken.
    EXPECT_EQ(list.StoreJobSetting("A", ""), JobSettingResult::kStored);
    EXPECT_TRUE(Exists("A.rtl"));
    EXPECT_FALSE(Exists("A.RTL"));
    EXPECT_TRUE(Exists("A.bmp")); // its preview already had the name

    list.ActivateRow(1);
    EXPECT_EQ(list.StoreJobSetting("c", ""), JobSettingResult::kStored);
    EXPECT_TRUE(Exists("c.rtl"));
    // A job without a preview renames normally, and none is created for it.
    EXPECT_FALSE(Exists("c.bmp"));
}

TEST_F(JobListEditingTest, TypedNamesThatLeaveTheFolderOrTheFieldAreRefused)
{
    Listed({"a.rtl"});
    // One character too many: with a folder of 20 characters this is 259 - 20 - 4 + 1 = 236,
    // making 260 with the folder and ".rtl". Dropping one character below gives 259, the longest
    // that is accepted.
    const std::string longName(259 - std::string(kJobFolder).size() - 4 + 1, 'n');
    const char* refused[] = {"", "..", "x..y", "sub/a", "sub\\a", "c:a", "../../escape"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        // Cleared on each pass, so the count of one below belongs to this name alone.
        boxes.clear();
        list.m_selJob.nMainCopyNo = 9;
        EXPECT_EQ(list.StoreJobSetting(name, "memo"), JobSettingResult::kNameRefused);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], CString("Invalid file name. - ") + name);
        EXPECT_TRUE(Exists("a.rtl"));
        // A refused name stops the store before the row is touched: the 9 isn't copied, and the
        // job remains received.
        EXPECT_EQ(g_arrJobTable[0].nMainCopyNo, 1);
        EXPECT_EQ(g_arrJobTable[0].nStatus, JOB_RECEIVED);
    }
    EXPECT_EQ(list.StoreJobSetting(longName.c_str(), ""), JobSettingResult::kNameRefused);
    EXPECT_EQ(list.StoreJobSetting(longName.substr(1).c_str(), ""), JobSettingResult::kStored);
    EXPECT_TRUE(Exists(longName.substr(1) + ".rtl"));
}

TEST_F(JobListEditingTest, FailedRenameChangesNothing)
{
    Listed({"a.rtl", "taken.rtl"});
    list.m_selJob.nMainCopyNo = 4;
    // An existing job file is never overwritten; the rename fails, and the message names the
    // source file rather than the typed name.
    EXPECT_EQ(list.StoreJobSetting("taken", ""), JobSettingResult::kRenameFailed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString("Can not rename the file. - ") + JobPath("a.rtl"));
    EXPECT_EQ(g_arrJobTable[0].strFilePath, JobPath("a.rtl"));
    EXPECT_EQ(g_arrJobTable[0].nMainCopyNo, 1);
    EXPECT_EQ(list.m_selJob.nMainCopyNo, 4); // the edits wait for another name

    // A preview that cannot follow takes the job file back.
    WriteFile("a.bmp", "BM");
    // b.rtl is free but b.bmp is taken, so the job file can move and only the preview fails.
    // Without the move back, the job and its preview would end up under different names.
    WriteFile("b.bmp", "BM");
    boxes.clear();
    EXPECT_EQ(list.StoreJobSetting("b", ""), JobSettingResult::kRenameFailed);
    EXPECT_TRUE(Exists("a.rtl"));
    EXPECT_FALSE(Exists("b.rtl"));
    EXPECT_TRUE(Exists("a.bmp"));
    EXPECT_EQ(g_arrJobTable[0].strFileName, "a.rtl");
    ASSERT_EQ(boxes.size(), 1u);
    // The message names the preview, the file that could not be moved.
    EXPECT_EQ(boxes[0], CString("Can not rename the file. - ") + JobPath("a.bmp"));
}

TEST_F(JobListEditingTest, StatusOutsideTheTableIsLeftAlone)
{
    Listed({"a.rtl"});
    // A status the code doesn't know is copied to the row as it is: no change to standby, and
    // bSettingDone isn't set to 1 as it is for a received job.
    list.m_selJob.nStatus = 9;
    list.m_selJob.bSettingDone = 0;
    list.StoreJobSetting("a", "");
    EXPECT_EQ(g_arrJobTable[0].nStatus, 9);
    EXPECT_EQ(g_arrJobTable[0].bSettingDone, 0);
}

TEST_F(JobListEditingTest, DeleteRemovesTheJobAndItsPreview)
{
    Listed({"a.rtl", "b.rtl", "c.rtl"}, 1);
    WriteFile("b.bmp", "BM");
    list.DeleteSelectedJobFiles();
    EXPECT_FALSE(Exists("b.rtl"));
    EXPECT_FALSE(Exists("b.bmp"));
    // The rows are read again from the folder after a delete. With b.rtl gone, c.rtl moves up to
    // row 1.
    list.SearchJobFolder();
    ASSERT_EQ(list.m_nJobCount, 2);
    EXPECT_EQ(g_arrJobTable[1].strFileName, "c.rtl");

    list.ActivateRow(0);
    list.DeleteSelectedJobFiles(); // no preview: nothing to complain about
    EXPECT_FALSE(Exists("a.rtl"));
    EXPECT_TRUE(boxes.empty());
}

} // namespace
