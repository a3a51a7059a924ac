// The job tab page in a frame of its own, as the main dialog creates it: the list of a job
// folder fixture and its JobSet.bin, the panels, the buttons with their questions and pop-ups,
// the keys, the row colours and the preview; pictures in English and Korean.

#include "job_folder_fixture.h"
#include "selection_moves.h"

#include "platform/list_ctrl.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "screens/host/program_settings.h"
#include "screens/jobs/job_tab.h"
#include "screens/support/page_test.h"
#include "support/file_faults.h"
#include "test_screen_host.h"
#include "text/texts.h"
#include "screens/input/keypad_keys.h"
#include "screens/input/keypad_multi_dlg.h"
#include "screens/input/message_dlg.h"
#include "screens/input/select_dlg.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>

namespace {

namespace pt = platform::test;

// The tests work the page through its controls. A click that opens a dialog does not return before
// the dialog closes, so the answer has to be registered with OnNextModal first. The rows are in
// the global g_arrJobTable, which the page and the tests share.
class JobTabTest : public screentest::PageTest<jobtest::JobPageTest> {
protected:
    // Three jobs that a search found and saved: a confirmed and ordered, b new, c printed
    // with a memo; then the page starts from that JobSet.bin.
    void SaveThreeJobs()
    {
        // Header() without arguments is 1200 dots at 600 dpi by 600 lines at 300 dpi, two inches
        // each way.
        WriteJob("a.rtl", Header());
        WriteJob("b.rtl", Header(2400, 600));
        WriteJob("c.rtl", Header(1200, 1200));
        // A list of the test's own does the search and the save, so the page has taken no part in
        // making the file it starts from.
        CJobList saved;
        saved.SearchJobFolder();
        ASSERT_EQ(saved.m_nJobCount, 3);
        // Looked up by name, because nothing here relies on the order in which the search lists
        // the files.
        JobItem* a = FindRow("a.rtl");
        JobItem* c = FindRow("c.rtl");
        a->bSettingDone = 1;
        a->nStatus = JOB_PRINT_WAIT;
        a->nOrderNo = 1;
        c->bSettingDone = 1;
        c->nStatus = JOB_PRINTED;
        c->nOrderNo = 2;
        c->nProgress = 100;
        c->strMemo = "second shift";
        ASSERT_EQ(saved.SaveJobSet(), 0);
        // The emptied table makes sure that the page shows what it read from JobSet.bin and not
        // what was left in memory.
        for (JobItem& row : g_arrJobTable)
            row = JobItem();
    }
    static JobItem* FindRow(const char* pszName)
    {
        // The pointer leads into the shared table, so edits through it are edits of the row
        // itself. It is null when no row has the name, which is why SaveThreeJobs checks the count
        // first.
        for (JobItem& row : g_arrJobTable)
            if (row.strFileName == pszName)
                return &row;
        return nullptr;
    }
    void Open() { ASSERT_TRUE(ShowPage(page, IDD_JOB_TAB)); }
    // Column 1 shows the name without its extension. Look the row up again after anything that
    // refills the list; -1 means that the job is not listed.
    int RowOf(const char* pszJobName) const
    {
        for (int i = 0; i < page.m_listJob.GetItemCount(); ++i)
            if (page.m_listJob.GetItemText(i, 1) == pszJobName)
                return i;
        return -1;
    }
    CString Cell(int nRow, int nColumn) const { return page.m_listJob.GetItemText(nRow, nColumn); }
    bool Enabled(UINT nID) const { return page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != FALSE; }
    void ClickRow(int nRow) { ASSERT_TRUE(pt::ClickListItem(page, IDC_JOB_LIST, nRow, 1)); }
    // The next modal is a question of the page; answered with its first or second button.
    void AnswerQuestion(bool bYes, CString* pText = nullptr)
    {
        // The lambda runs after this helper has returned, so it captures by value, and pText must
        // still exist when the dialog opens. The template is checked first because the static_cast
        // checks nothing. The message and both captions are joined with "|" so that one comparison
        // covers all three.
        pt::OnNextModal([=](CDialog& d) {
            ASSERT_EQ(d.GetTemplateID(), IDD_MESSAGE_DLG);
            auto& box = static_cast<CMessageDlg&>(d);
            if (pText)
                *pText = box.m_strMessage + "|" + box.m_strOkCaption + "|" + box.m_strCancelCaption;
            pt::Click(d, bYes ? IDOK : IDCANCEL);
        });
    }
    // The next key pad: its limits and value are kept, MAX is pressed and taken.
    void AnswerKeyPadWithMax(CKeyPadMultiDlg* pSeen)
    {
        // The values are copied before a key is pressed, so pSeen holds the pad as the page set it
        // up. MAX then enters the upper limit and OK hands it to the page.
        pt::OnNextModal([=](CDialog& d) {
            ASSERT_EQ(d.GetTemplateID(), IDD_KEYPAD_MULTI_DLG);
            auto& pad = static_cast<CKeyPadMultiDlg&>(d);
            pSeen->m_strTitle = pad.m_strTitle;
            pSeen->m_strUnit = pad.m_strUnit;
            pSeen->m_nMin = pad.m_nMin;
            pSeen->m_nMax = pad.m_nMax;
            pSeen->m_dMin = pad.m_dMin;
            pSeen->m_dMax = pad.m_dMax;
            pSeen->m_nDecimals = pad.m_nDecimals;
            pt::Click(d, IDC_KEYPAD_MAX);
            pt::Click(d, IDOK);
        });
    }

    // Declared before the page, so it is built earlier and destroyed later than the page that uses
    // it.
    screentest::CTestScreenHost screens;
    CJobTab page;
};

TEST_F(JobTabTest, StartUpShowsTheSavedJobsUnorderedInEnglishAndKorean)
{
    SaveThreeJobs();
    // Written before the page opens, so the preview is there when the row of a is shown.
    WriteFile("a.bmp", jobtest::Bmp(436, 122));
    Open();

    ASSERT_EQ(page.m_listJob.GetItemCount(), 3);
    EXPECT_EQ(Text(IDC_JOB_COUNT), "3");
    const int a = RowOf("a");
    const int b = RowOf("b");
    const int c = RowOf("c");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(c, 0);
    EXPECT_EQ(Cell(a, 0), CString(std::to_string(a + 1).c_str()));
    // a was saved waiting with order 1 and c printed at 100 %. A load keeps no place in the order
    // and no progress, so both come back as Standby with zeros; b was never confirmed and stays
    // Received.
    EXPECT_EQ(Cell(a, 4), "Standby");
    EXPECT_EQ(Cell(b, 4), "Received");
    EXPECT_EQ(Cell(c, 4), "Standby");
    for (const int r : {a, b, c}) {
        EXPECT_EQ(Cell(r, 5), "0");
        EXPECT_EQ(Cell(r, 6), "0 %");
    }
    // Columns 7 and 8 are in metres with two decimals, so 101.6 mm reads 0.10.
    EXPECT_EQ(Cell(b, 7), "0.10"); // 2400 dots at 600 dpi: 101.6 mm
    EXPECT_EQ(Cell(c, 8), "0.10"); // 1200 lines at 300 dpi
    EXPECT_EQ(Cell(c, 9), "second shift");
    // Nothing is ordered after a start, so there is nothing to print, while a search is possible
    // at once.
    EXPECT_FALSE(Enabled(IDC_JOB_PRINT));
    EXPECT_TRUE(Enabled(IDC_JOB_SEARCH));

    // Row 0 is selected and shown.
    EXPECT_EQ(page.m_nSelRow, 0);
    EXPECT_EQ(Text(IDC_JOB_NAME), Cell(0, 1));
    EXPECT_EQ(Text(IDC_JOB_STATUS), Cell(0, 4));
    // Row 0 can be any of the three jobs, so the expected state is read from its table row.
    EXPECT_EQ(Enabled(IDC_JOB_ORDER), g_arrJobTable[0].bSettingDone != 0);

    ClickRow(a);
    // 1200 dots at 600 dpi and 600 lines at 300 dpi are both two inches, hence 50.80 twice.
    EXPECT_EQ(Text(1604), "600 DPI");
    EXPECT_EQ(Text(1605), "300 DPI");
    EXPECT_EQ(Text(1606), "1200 pixel");
    EXPECT_EQ(Text(1609), "50.80 x 50.80");
    EXPECT_EQ(Text(IDC_JOB_DIRECTION), "Single");
    BITMAP bm;
    ASSERT_NE(page.m_stcThumbnail.GetBitmap(), nullptr);
    ASSERT_GT(GetObject(page.m_stcThumbnail.GetBitmap(), sizeof(bm), &bm), 0);
    // The 436 x 122 picture is shown at half its size in both directions, which keeps its
    // proportions.
    EXPECT_EQ(bm.bmWidth, 218);
    EXPECT_EQ(bm.bmHeight, 61);
    EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/job_tab_en.png"));

    // Changing the global alone redraws nothing. The captions and the texts that depend on the
    // data are renewed by the two calls after it, and the rows keep their places, so a and b are
    // still valid.
    g_nLanguage = 1;
    page.ApplyCaptions();
    page.OnLanguageChanged();
    EXPECT_EQ(Cell(a, 4), g_strStandby[1]);
    EXPECT_EQ(Cell(b, 4), g_strReceived[1]);
    EXPECT_EQ(Text(IDC_JOB_DIRECTION), g_strSingle[1]);
    EXPECT_EQ(Text(IDC_JOB_SEARCH), g_strSearch[1]);
    char szHeading[64] = {};
    LVCOLUMN column;
    // The mask asks for the text only, and cchTextMax limits what GetColumn may write into
    // szHeading.
    column.mask = LVCF_TEXT;
    column.pszText = szHeading;
    column.cchTextMax = sizeof(szHeading);
    ASSERT_TRUE(page.m_listJob.GetColumn(1, &column));
    EXPECT_STREQ(szHeading, g_strJobName[1]);
    EXPECT_TRUE(pt::RenderToPng(page, pt::OutputFolder() + "/job_tab_ko.png"));
}

TEST_F(JobTabTest, ARefusedJobSetIsKeptAsBadBeforeTheFirstSaveLoggedAndSaidOnce)
{
    SaveThreeJobs();
    std::string bytes;
    {
        // The inner block closes the stream before the same file is opened for writing.
        std::ifstream in(JobSetFile(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A count the records do not fill.
    bytes[0] = 4;
    // The lowest byte of the count was 3. With 4 the file promises one record more than it holds,
    // and the load refuses it whole instead of taking the three that are there.
    std::ofstream(JobSetFile(), std::ios::binary | std::ios::trunc) << bytes;
    Open();
    EXPECT_EQ(page.m_listJob.GetItemCount(), 0);
    EXPECT_EQ(boxes, std::vector<CString>{"[JobSet.bin] Can not open file."});
    // The box says only that the file cannot be opened; the log line is where the name of the kept
    // copy is found.
    ASSERT_EQ(screens.logLines.size(), 1u);
    EXPECT_NE(screens.logLines[0].Find("JobSet.bin.bad"), -1);
    // The search rewrites JobSet.bin; the refused file stays as it was.
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
    // The job files were never touched, so the search rebuilds the three rows from the folder.
    EXPECT_EQ(page.m_listJob.GetItemCount(), 3);
    std::ifstream kept(JobSetFile() + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(JobTabTest, AJobSetThatCannotBeReadIsKeptAsBadAndNeverWrittenOver)
{
    struct Case {
        const char* pszCase;
        // Puts the fault in place of JobSet.bin for the page's start; empty, or why not here.
        std::function<std::string(const std::string& path)> make;
        bool bFolder;
    };
    // Kept outside the lambda because the fault has to last until the page has opened; it is
    // released right after that.
    std::unique_ptr<helmo_test::UnreadableFile> unreadable;
    const Case cases[] = {
        {"a file of another user's that cannot be read",
         [&](const std::string& path) {
             unreadable = std::make_unique<helmo_test::UnreadableFile>(path);
             return unreadable->Refusal();
         },
         false},
        {"a folder in its place",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directories(path + "/inside");
             return std::string();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Clears what the round before kept, so the .bad file checked below is this round's.
        std::filesystem::remove_all(JobSetFile() + ".bad");
        SaveThreeJobs();
        // Read before the fault is put in place, since afterwards the file can no longer be read
        // for the comparison.
        std::string bytes;
        {
            std::ifstream in(JobSetFile(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (const std::string refusal = c.make(JobSetFile()); !refusal.empty())
            FAIL() << refusal;
        boxes.clear();
        screens.logLines.clear();
        // Each round needs a page that starts afresh, so one is opened here and the fixture's own
        // page is not used.
        CJobTab& tab = OpenPage<CJobTab>(IDD_JOB_TAB);
        unreadable.reset();
        EXPECT_EQ(tab.m_listJob.GetItemCount(), 0);
        EXPECT_EQ(boxes, std::vector<CString>{"[JobSet.bin] Can not open file."});
        ASSERT_EQ(screens.logLines.size(), 1u);
        EXPECT_NE(screens.logLines[0].Find("could not be read"), -1) << screens.logLines[0].str();
        EXPECT_NE(screens.logLines[0].Find("JobSet.bin.bad"), -1) << screens.logLines[0].str();
        // The search rewrites JobSet.bin; what could not be read stays as it was beside it.
        ASSERT_TRUE(pt::Click(tab, IDC_JOB_SEARCH));
        EXPECT_EQ(tab.m_listJob.GetItemCount(), 3);
        if (c.bFolder) {
            // The folder was moved as a whole, with what was in it.
            EXPECT_TRUE(std::filesystem::is_directory(JobSetFile() + ".bad/inside"));
        } else {
            // The kept file has to be made readable before its bytes can be compared with those
            // saved at the start of the round.
            helmo_test::MakeReadable(JobSetFile() + ".bad");
            std::ifstream kept(JobSetFile() + ".bad", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
        }
        EXPECT_EQ(boxes.size(), 1u);
    }
}

TEST_F(JobTabTest, SearchListsNewFilesAndAMissingFolderEmptiesTheList)
{
    SaveThreeJobs();
    Open();
    // Written after the page has opened, so only the search can bring it into the list.
    WriteJob("d.rtl", Header());
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
    ASSERT_EQ(page.m_listJob.GetItemCount(), 4);
    EXPECT_EQ(Text(IDC_JOB_COUNT), "4");
    EXPECT_EQ(Cell(RowOf("d"), 4), "Received");
    EXPECT_TRUE(boxes.empty());

    std::filesystem::remove_all(JobFolder());
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
    // Two messages in this order: the folder is missing, and so no job file was found. The extra
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(boxes, (std::vector<CString>{"[D:\\PX-7362\\RIPFILE] - Directory does not exist.",
                                           "[D:\\PX-7362\\RIPFILE] - RTL file does not exist."}));
    EXPECT_EQ(page.m_listJob.GetItemCount(), 0);
    EXPECT_EQ(Text(IDC_JOB_COUNT), "0");
    for (const UINT nID : {IDC_JOB_ORDER, IDC_JOB_SETTING, IDC_JOB_ALL_CLEAR_ORDER, IDC_JOB_DELETE, IDC_JOB_PRINT})
        EXPECT_FALSE(Enabled(nID)) << nID;
    EXPECT_TRUE(Enabled(IDC_JOB_SEARCH));
    // The emptied list is saved as well, and four bytes are a count of 0 with no records. The old
    // jobs would otherwise come back at the next start.
    EXPECT_EQ(std::filesystem::file_size(JobSetFile()), 4u);
}

TEST_F(JobTabTest, AFileWhoseHeaderCannotBeReadShowsTheFileErrorAndNoSizes)
{
    WriteJob("good.rtl", Header());
    WriteFile("x.rtl", "only text, no job\r\n");
    Open();
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
    ASSERT_EQ(page.m_listJob.GetItemCount(), 2);
    EXPECT_TRUE(boxes.empty());
    // A file that cannot be understood is still listed, with the error in the status column, and
    // brings up no message box.
    const int nBad = RowOf("x");
    EXPECT_EQ(Cell(nBad, 4), g_strColorRtlFileError[0]);
    EXPECT_EQ(Cell(nBad, 7), "");
    EXPECT_EQ(Cell(nBad, 8), "");
    EXPECT_EQ(Cell(RowOf("good"), 4), "Received");
    ClickRow(nBad);
    EXPECT_EQ(Text(IDC_JOB_STATUS), g_strColorRtlFileError[0]);
    for (const UINT nID : {1604, 1605, 1606, 1607, 1609})
        EXPECT_EQ(Text(nID), "") << nID;
    // The size needs no header: 17 characters and the line end make 19 bytes. That is why 1608 is
    // missing from the loop above.
    EXPECT_EQ(Text(1608), "19 Byte");
    // Going back to a good row shows that the error text and the empty fields do not stick to the
    // panel.
    ClickRow(RowOf("good"));
    EXPECT_EQ(Text(IDC_JOB_STATUS), "Received");
    EXPECT_NE(Text(1604), "");
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        page.OnLanguageChanged();
        EXPECT_EQ(Cell(nBad, 4), g_strColorRtlFileError[nLanguage]);
    }
    // The language is a global, so it is set back to English here.
    g_nLanguage = 0;
}

TEST_F(JobTabTest, ClicksAndArrowKeysSelectAndABlankClickLeavesNoJobToActOn)
{
    SaveThreeJobs();
    Open();
    ClickRow(2);
    EXPECT_EQ(page.m_nSelRow, 2);
    EXPECT_EQ(Text(IDC_JOB_NAME), Cell(2, 1));
    EXPECT_TRUE(Enabled(IDC_JOB_SETTING));

    // Key presses go to the control that has the focus, so the list must have it first.
    page.m_listJob.SetFocus();
    ASSERT_TRUE(pt::PressKey(page, VK_DOWN));
    EXPECT_EQ(page.m_nSelRow, 2) << "Down on the last row stays there";
    ASSERT_TRUE(pt::PressKey(page, VK_UP, 0, 5));
    EXPECT_EQ(page.m_nSelRow, 0) << "Up stops at the first row";
    EXPECT_EQ(Text(IDC_JOB_NAME), Cell(0, 1));
    EXPECT_EQ(page.m_listJob.GetNextItem(-1, LVNI_SELECTED), 0);
    ASSERT_TRUE(pt::PressKey(page, VK_DOWN));
    EXPECT_EQ(page.m_nSelRow, 1);
    EXPECT_EQ(page.m_listJob.GetNextItem(-1, LVNI_SELECTED), 1);

    // The last row's rectangle gives a point that is surely below all rows, 40 pixels under its
    // lower edge.
    CRect rcLast;
    ASSERT_TRUE(page.m_listJob.GetItemRect(2, &rcLast, LVIR_BOUNDS));
    // A click below the rows leaves none selected, and so no job for the buttons.
    ASSERT_TRUE(pt::ClickListAt(page, IDC_JOB_LIST, POINT{rcLast.left + 20, rcLast.bottom + 40}));
    EXPECT_EQ(page.m_listJob.GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_FALSE(Enabled(IDC_JOB_ORDER));
    EXPECT_FALSE(Enabled(IDC_JOB_SETTING));
    EXPECT_FALSE(Enabled(IDC_JOB_DELETE));
    // The page's own index follows the list to -1. If it stayed on the last job, the buttons would
    // act on a row that no longer looks selected.
    EXPECT_EQ(page.m_nSelRow, -1);
}

// Every way the list moves its selection makes the row it shows selected the current job, the
// one the panel shows and Delete removes, and no other: twelve jobs, more than a page, one
// clicked first and then the move. With no row shown selected there is nothing to delete.
TEST_F(JobTabTest, EverySelectionMoveMakesTheSelectedRowTheJobThatDeleteRemoves)
{
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    Open();
    // The jobs all in the folder again and listed, row 0 selected as after any search.
    const auto search = [&] {
        // The round before deleted one job; its file is written again so that every round starts
        // with all twelve.
        for (const std::string& name : names)
            if (!Exists(name + ".rtl"))
                WriteJob(name + ".rtl", Header());
        ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
        ASSERT_EQ(page.m_listJob.GetItemCount(), static_cast<int>(names.size()));
    };
    // SelectionMoves is handed the list, so the rows have to be there before the loop begins. The
    // search inside the loop then restores the same start for each move.
    search();
    for (const jobtest::SelectionMove& m : jobtest::SelectionMoves(page.m_listJob)) {
        SCOPED_TRACE(m.name);
        search();
        jobtest::MakeSelectionMove(page, IDC_JOB_LIST, m);
        const int nSelected = page.m_listJob.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_EQ(nSelected, m.nSelected);
        // Drops the record of earlier dialogs, so that the check below sees only what Delete
        // opens.
        pt::TakeOpenedModals();
        if (nSelected < 0) {
            // Nothing to act on: Delete and Job Setting are off and Delete asks nothing.
            EXPECT_EQ(page.m_nSelRow, -1);
            EXPECT_FALSE(Enabled(IDC_JOB_DELETE));
            EXPECT_FALSE(Enabled(IDC_JOB_SETTING));
            // The result is not checked, because the button is off; what counts is that no
            // question appears and no file goes.
            pt::Click(page, IDC_JOB_DELETE);
            EXPECT_TRUE(pt::TakeOpenedModals().empty());
            for (const std::string& name : names)
                EXPECT_TRUE(Exists(name + ".rtl")) << name;
            continue;
        }
        // Taken before the delete, which removes the row and moves the ones below it.
        const CString strSelected = Cell(nSelected, 1);
        // The panel and the buttons are the selected job's.
        EXPECT_EQ(page.m_nSelRow, nSelected);
        EXPECT_EQ(Text(IDC_JOB_NAME), strSelected);
        EXPECT_TRUE(Enabled(IDC_JOB_DELETE));
        EXPECT_TRUE(Enabled(IDC_JOB_SETTING));
        AnswerQuestion(true);
        ASSERT_TRUE(pt::Click(page, IDC_JOB_DELETE));
        // That job's file went, every other one stays, the one clicked first among them.
        for (const std::string& name : names)
            EXPECT_EQ(Exists(name + ".rtl"), name != strSelected.GetString()) << name;
    }
}

TEST_F(JobTabTest, RowsAlternateWhiteAndGreyWhateverTheirStatus)
{
    for (const char* pszName : {"a.rtl", "b.rtl", "c.rtl", "d.rtl"})
        WriteJob(pszName, Header());
    Open();
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
    ASSERT_EQ(page.m_listJob.GetItemCount(), 4);
    // The statuses are set in the table directly and FillJobList shows them, so a printing and an
    // aborted row can be tested without printing.
    g_arrJobTable[1].nStatus = JOB_PRINTING;
    g_arrJobTable[2].nStatus = JOB_ABORT;
    page.FillJobList();
    // No row selected, so each shows its own colour.
    page.m_listJob.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const std::string path = pt::OutputFolder() + "/job_tab_rows.png";
    // Only the list is drawn, not the page, so the row rectangles are also the coordinates in the
    // picture.
    ASSERT_TRUE(pt::RenderToPng(page.m_listJob, path));
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    const COLORREF expected[] = {RGB(255, 255, 255), RGB(230, 230, 230), RGB(255, 255, 255), RGB(230, 230, 230)};
    for (int r = 0; r < 4; ++r) {
        CRect rc;
        ASSERT_TRUE(page.m_listJob.GetItemRect(r, &rc, LVIR_BOUNDS));
        EXPECT_EQ(rc.Height(), 30) << "row " << r;
        // One pixel close to the left edge at half the row's height stands for the row's
        // background.
        const QColor colour = image.pixelColor(rc.left + 4, rc.top + rc.Height() / 2);
        EXPECT_EQ(RGB(colour.red(), colour.green(), colour.blue()), expected[r]) << "row " << r;
    }
}

TEST_F(JobTabTest, KeyPadsEditTheWorkingCopyWithTheirLimitsInBothUnits)
{
    WriteJob("a.rtl", Header()); // 50.8 x 50.8 mm
    Open();
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));

    // Counter mode: copies across up to what 1850 mm holds.
    CKeyPadMultiDlg seen;
    // 1850 / 50.8 = 36.4, so 36 copies, and these are 36 * 50.8 = 1828.80 mm wide.
    AnswerKeyPadWithMax(&seen);
    ASSERT_TRUE(pt::Click(page, IDC_JOB_MAIN));
    EXPECT_EQ(seen.m_strTitle, g_strRepeatMain[0]);
    EXPECT_EQ(seen.m_strUnit, "");
    EXPECT_EQ(seen.m_nMin, 1);
    EXPECT_EQ(seen.m_nMax, 36);
    EXPECT_EQ(Text(IDC_JOB_MAIN), "36");
    EXPECT_EQ(Text(1611), "1828.80");
    // A pad changes only m_selJob, the working copy. The row in the table, and with it what a save
    // would write, stays as it was until Job Setting is confirmed.
    EXPECT_EQ(page.m_selJob.nMainCopyNo, 36);
    EXPECT_EQ(g_arrJobTable[0].nMainCopyNo, 1) << "the table waits for Job Setting";

    // The margin in inches: hundredths of an inch, two decimals.
    g_nUnitSystem = 1;
    AnswerKeyPadWithMax(&seen);
    ASSERT_TRUE(pt::Click(page, IDC_JOB_MARGIN));
    EXPECT_EQ(seen.m_strUnit, "[Inch]");
    EXPECT_EQ(seen.m_nDecimals, 2);
    // 21 mm are 0.827 inch and are offered as 0.83. Taken back, 0.83 inch is 21.08 mm and rounds
    // to 21 again, so the detour through inches loses nothing here.
    EXPECT_DOUBLE_EQ(seen.m_dMax, 0.83); // 1850 - 1828.8 = 21 mm, to the nearest hundredth
    EXPECT_EQ(page.m_selJob.nRightMargin, 21);
    EXPECT_EQ(Text(IDC_JOB_MARGIN), "0.83");
    // The band no longer fits beside it and goes off.
    EXPECT_EQ(page.m_selJob.bColorBand, 0);
    EXPECT_EQ(Text(IDC_JOB_COLOR_BAND), "OFF");
}

TEST_F(JobTabTest, ColourBandThatDoesNotFitIsRefusedWithTheMessage)
{
    WriteJob("a.rtl", Header());
    Open();
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
    page.m_selJob.nRightMargin = 1790; // 50.8 + 1790 + 8 + 20 > 1850
    page.m_selJob.bColorBand = 0;
    CString strMessage;
    // Two dialogs follow each other in one click, so both answers are registered beforehand in the
    // order in which they open: the choice, then the message.
    pt::OnNextModal([](CDialog& d) {
        ASSERT_EQ(d.GetTemplateID(), FindSelectFamilyMember(2)->nTemplate);
        pt::Click(d, IDC_SELECT_FIRST_CHOICE + 1); // ON
    });
    pt::OnNextModal([&](CDialog& d) {
        ASSERT_EQ(d.GetTemplateID(), IDD_MESSAGE_DLG);
        strMessage = static_cast<CMessageDlg&>(d).m_strMessage;
        pt::Click(d, IDOK);
    });
    ASSERT_TRUE(pt::Click(page, IDC_JOB_COLOR_BAND));
    EXPECT_EQ(strMessage, g_strMaximumPrintWidthExceeded[0]);
    // Nothing of the refused choice is left in the working copy, neither the band nor a position.
    EXPECT_EQ(page.m_selJob.bColorBand, 0);
    EXPECT_EQ(page.m_selJob.nColorBandPos, 0);
    EXPECT_EQ(Text(IDC_JOB_COLOR_BAND), "OFF");
}

TEST_F(JobTabTest, PrintModeAndDirectionFromTheirButtons)
{
    WriteJob("a.rtl", Header());
    Open();
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
    pt::OnNextModal([](CDialog& d) {
        ASSERT_EQ(d.GetTemplateID(), FindSelectFamilyMember(12)->nTemplate);
        // The fifth choice, which is stored as mode 10 because the pop-up's order is not the order
        // of the stored numbers.
        pt::Click(d, IDC_SELECT_FIRST_CHOICE + 4);
    });
    ASSERT_TRUE(pt::Click(page, IDC_JOB_PRINT_MODE));
    EXPECT_EQ(page.m_selJob.nPrintMode, 10);
    EXPECT_EQ(Text(IDC_JOB_PRINT_MODE), "Interleave Ⅰ - DBF Ⅰ");
    // Cancelling must leave the mode just chosen alone.
    pt::OnNextModal([](CDialog& d) { pt::Click(d, IDCANCEL); });
    ASSERT_TRUE(pt::Click(page, IDC_JOB_PRINT_MODE));
    EXPECT_EQ(page.m_selJob.nPrintMode, 10);

    ASSERT_TRUE(pt::Click(page, IDC_JOB_DIRECTION));
    EXPECT_EQ(Text(IDC_JOB_DIRECTION), "Bidirectional"); // the header's 1 toggled
    ASSERT_TRUE(pt::Click(page, IDC_JOB_LENGTH));
    EXPECT_EQ(page.m_selJob.nRepeatMode, 1);
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_JOB_LENGTH), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_JOB_COUNTER), static_cast<UINT>(BST_UNCHECKED));

    // Another row discards the edits; a job that prints takes none.
    ClickRow(0);
    EXPECT_EQ(page.m_selJob.nPrintMode, g_arrJobTable[0].nPrintMode);
    // The click still goes through, but with this flag set the direction does not change.
    page.m_bJobActive = 1;
    ASSERT_TRUE(pt::Click(page, IDC_JOB_DIRECTION));
    EXPECT_EQ(page.m_selJob.nDirection, g_arrJobTable[0].nDirection);
}

TEST_F(JobTabTest, JobSettingAsksThenStoresRenamesAndSaves)
{
    SaveThreeJobs();
    WriteFile("b.bmp", jobtest::Bmp(100, 200));
    Open();
    ClickRow(RowOf("b"));
    // Both texts are typed into the controls only; nothing is stored before the question is
    // answered.
    page.SetDlgItemText(IDC_JOB_NAME, "b2");
    page.SetDlgItemText(IDC_JOB_MEMO, "night");

    // No changes neither file nor row, and it keeps the typed texts: the second question is
    // answered with Yes without typing again, and the new name is used.
    AnswerQuestion(false);
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SETTING));
    EXPECT_TRUE(Exists("b.rtl"));
    EXPECT_EQ(Cell(RowOf("b"), 4), "Received");

    CString strQuestion;
    AnswerQuestion(true, &strQuestion);
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SETTING));
    EXPECT_EQ(strQuestion, "\r\n\r\nJob Setting ?|Yes|No");
    // The preview has to be renamed along with the job file, or the job would lose its picture.
    EXPECT_TRUE(Exists("b2.rtl"));
    EXPECT_TRUE(Exists("b2.bmp"));
    EXPECT_FALSE(Exists("b.rtl"));
    const int r = RowOf("b2");
    ASSERT_GE(r, 0);
    EXPECT_EQ(Cell(r, 4), "Standby");
    EXPECT_EQ(Cell(r, 9), "night");
    EXPECT_EQ(Text(IDC_JOB_STATUS), "Standby");
    EXPECT_TRUE(Enabled(IDC_JOB_ORDER));

    // What the file holds now comes back after a restart.
    page.DestroyWindow();
    frame.DestroyWindow();
    for (JobItem& row : g_arrJobTable)
        row = JobItem();
    Open();
    const int nAfter = RowOf("b2");
    ASSERT_GE(nAfter, 0);
    EXPECT_EQ(Cell(nAfter, 9), "night");
    EXPECT_EQ(g_arrJobTable[nAfter].bSettingDone, 1);
}

TEST_F(JobTabTest, OrderButtonsNumberTheJobsAndSwitchPrint)
{
    SaveThreeJobs();
    Open();
    // Confirmed jobs only can be ordered.
    for (int i = 0; i < 3; ++i)
        g_arrJobTable[i].bSettingDone = 1;
    // The same button puts a job into the order and takes it out, depending on the state of the
    // selected row, so each call selects the row first.
    auto order = [&](int nRow) {
        ClickRow(nRow);
        ASSERT_TRUE(pt::Click(page, IDC_JOB_ORDER));
    };
    // A Received job needs one press more than the others: this one gives it no number, and Print
    // stays off.
    order(RowOf("b")); // Received: to Standby first
    EXPECT_EQ(Cell(RowOf("b"), 4), "Standby");
    EXPECT_FALSE(Enabled(IDC_JOB_PRINT));
    // The numbers follow the order of the presses and not that of the rows: c is 1, b is 2, a is
    // 3.
    for (const char* pszName : {"c", "b", "a"})
        order(RowOf(pszName));
    EXPECT_EQ(Cell(RowOf("c"), 5), "1");
    EXPECT_EQ(Cell(RowOf("b"), 5), "2");
    EXPECT_EQ(Cell(RowOf("a"), 5), "3");
    EXPECT_EQ(Cell(RowOf("a"), 4), "Print Wait");
    EXPECT_TRUE(Enabled(IDC_JOB_PRINT));
    EXPECT_TRUE(Enabled(IDC_JOB_ALL_CLEAR_ORDER));
    EXPECT_TRUE(Enabled(IDC_JOB_DELETE));

    // The gap is closed, so the numbers always run from 1 without holes: b goes from 2 to 1 and a
    // from 3 to 2.
    order(RowOf("c")); // out of the order: the others move up
    EXPECT_FALSE(Enabled(IDC_JOB_DELETE));
    EXPECT_EQ(Cell(RowOf("c"), 5), "0");
    EXPECT_EQ(Cell(RowOf("b"), 5), "1");
    EXPECT_EQ(Cell(RowOf("a"), 5), "2");
    EXPECT_EQ(page.m_nOrderCount, 2);

    // Clears all jobs at once, whichever row is selected, and with no job ordered Print and this
    // button go off.
    ASSERT_TRUE(pt::Click(page, IDC_JOB_ALL_CLEAR_ORDER));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(i, 4), "Standby");
        EXPECT_EQ(Cell(i, 5), "0");
    }
    EXPECT_FALSE(Enabled(IDC_JOB_PRINT));
    EXPECT_FALSE(Enabled(IDC_JOB_ALL_CLEAR_ORDER));
}

TEST_F(JobTabTest, DeleteAsksThenRemovesTheJobAndItsPreview)
{
    SaveThreeJobs();
    WriteFile("c.bmp", jobtest::Bmp(10, 10));
    Open();
    ClickRow(RowOf("c"));
    // The first answer is No and must leave the file where it is.
    AnswerQuestion(false);
    ASSERT_TRUE(pt::Click(page, IDC_JOB_DELETE));
    EXPECT_TRUE(Exists("c.rtl"));

    CString strQuestion;
    AnswerQuestion(true, &strQuestion);
    ASSERT_TRUE(pt::Click(page, IDC_JOB_DELETE));
    EXPECT_EQ(strQuestion, "\r\n\r\nJob Delete ?|Yes|No");
    EXPECT_FALSE(Exists("c.rtl"));
    EXPECT_FALSE(Exists("c.bmp"));
    EXPECT_EQ(page.m_listJob.GetItemCount(), 2);
    EXPECT_EQ(RowOf("c"), -1);
    // The shorter list was saved at once: the count and two records. Otherwise the deleted job
    // would return at the next start.
    EXPECT_EQ(std::filesystem::file_size(JobSetFile()), 4u + 2u * kJobSetRecordSize);
}

TEST_F(JobTabTest, LanguageSwitchKeepsTheWorkingCopy)
{
    WriteJob("a.rtl", Header());
    Open();
    ASSERT_TRUE(pt::Click(page, IDC_JOB_SEARCH));
    // Leaves an unconfirmed edit in the working copy: the header's direction 1 becomes 0, while
    // the table row keeps 1.
    ASSERT_TRUE(pt::Click(page, IDC_JOB_DIRECTION));
    g_nLanguage = 1;
    page.ApplyCaptions();
    page.OnLanguageChanged();
    // Had the switch filled the panel from the table again, the direction would be back at 1 and
    // the edit lost. Only the wording may change.
    EXPECT_EQ(page.m_selJob.nDirection, 0);
    EXPECT_EQ(Text(IDC_JOB_DIRECTION), g_strBidirectional[1]);
    EXPECT_EQ(Cell(0, 4), g_strReceived[1]);
    EXPECT_EQ(Text(IDC_JOB_STATUS), g_strReceived[1]);
    EXPECT_EQ(Text(1606), CString("1200 ") + g_strPixel[1]);
}

} // namespace
