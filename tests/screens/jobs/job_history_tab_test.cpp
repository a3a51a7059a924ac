// The job history page in a frame of its own: a fixture file of three records and a torn
// tail listed in both orders, the details of a record with its job file's header, a stored
// path outside the job folder, the keys and the header clicks, Delete (the others kept byte
// for byte) and Delete All, and the CSV export against a golden file; pictures in English
// and Korean.

#include "job_folder_fixture.h"
#include "selection_moves.h"

#include "platform/list_ctrl.h"
#include "platform/static_ctrl.h"
#include "platform/test_seam.h"
#include "platform/virtual_keys.h"
#include "screens/host/program_settings.h"
#include "screens/jobs/job_history_tab.h"
#include "screens/support/page_test.h"
#include "support/job_history_bytes.h"
#include "test_screen_host.h"
#include "screens/input/message_dlg.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>

namespace {

namespace pt = platform::test;
namespace fs = std::filesystem;
using helmo_test::HistoryFields;

constexpr UINT IDC_NAME = 1187;
constexpr UINT IDC_MEMO = 1603;
constexpr UINT IDC_DPI_ACROSS = 1604;
constexpr UINT IDC_RASTER_WIDTH = 1606;
constexpr UINT IDC_PRINTED_LENGTH = 1610;
constexpr UINT IDC_PRINTED_DATE = 1616;
constexpr UINT IDC_PRINT_MODE = 1138;
constexpr UINT IDC_COUNTER = 1018;
constexpr UINT IDC_LENGTH = 1019;
constexpr UINT IDC_MAIN = 1006;
constexpr UINT IDC_THUMBNAIL = 1163;

// The local time of a creation date as the file stores it (a UTC file time).
std::uint64_t LocalFileTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute)
{
    return FileTimeToUInt64(jobtest::LocalTime(wYear, wMonth, wDay, wHour, wMinute));
}

HistoryFields Record(const std::u16string& name, std::uint64_t creation, std::uint16_t year, std::uint8_t month,
                     std::uint8_t day, std::uint8_t hour, std::uint8_t minute, std::uint32_t printed, std::uint32_t ink,
                     std::int32_t progress, double width, double length, const std::u16string& memo)
{
    HistoryFields f;
    f.path = u"D:\\PX-7362\\RIPFILE\\" + name;
    f.name = name;
    f.creationTime = creation;
    f.endYear = year;
    f.endMonth = month;
    f.endDay = day;
    f.endHour = hour;
    f.endMinute = minute;
    f.endSecond = 30;
    f.printedLength = printed;
    f.inkUsed = ink;
    f.progress = progress;
    f.specifiedWidth = width;
    f.specifiedLength = length;
    f.memo = memo;
    return f;
}

// The three records of the fixture, oldest first; the reserved bytes hold 0x5A, which a
// deletion must carry over as they are.
const HistoryFields kRecords[3] = {
    Record(u"A.rtl", LocalFileTime(2013, 10, 17, 9, 12), 2013, 10, 17, 13, 45, 12500, 3250, 100, 1200, 12500,
           u"first run"),
    Record(u"B 작업.rtl", LocalFileTime(2014, 1, 2, 8, 5), 2014, 1, 3, 0, 7, 504, 2470, 40, 1000.5, 1260.5,
           u"cut, \"short\"\nby the operator"),
    Record(u"C.rtl", LocalFileTime(2015, 6, 30, 23, 59), 2015, 7, 1, 0, 0, 0, 0, 0, 50.8, 50.8, u""),
};

std::string RecordBytes(int n)
{
    return helmo_test::HistoryRecordBytes(kRecords[n], '\x5A');
}

const std::string kTornTail(1000, '\x33');

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class JobHistoryTabTest : public screentest::PageTest<jobtest::JobFolderTest> {
protected:
    void SetUp() override
    {
        pt::App();
        JobFolderTest::SetUp();
        pt::ClearModalAnswers();
        pt::TakeUnansweredModals();
        g_nUnitSystem = 0;
        fs::create_directories(listFolder);
        fs::create_directories(exportFolder);
    }
    void TearDown() override
    {
        ClosePages();
        EXPECT_EQ(screens.jobHistoryFile.m_pJobHistoryFile, nullptr) << "no handle stays open";
        EXPECT_TRUE(pt::TakeUnansweredModals().empty()) << "a modal dialog had no answer";
        pt::ClearModalAnswers();
        PageTest::TearDown();
    }
    void WriteHistory(const std::string& bytes) const { std::ofstream(historyPath, std::ios::binary) << bytes; }
    // The fixture: three records and a piece of a fourth.
    void WriteFixture() const { WriteHistory(RecordBytes(0) + RecordBytes(1) + RecordBytes(2) + kTornTail); }
    void Open(int nSort = 0)
    {
        page.m_nJobHistorySort = nSort;
        ASSERT_TRUE(ShowPage(page, IDD_JOB_HISTORY_TAB));
    }
    CString Cell(int nRow, int nColumn) const { return page.m_listHistory.GetItemText(nRow, nColumn); }
    std::vector<CString> Column(int nColumn) const
    {
        std::vector<CString> cells;
        cells.reserve(static_cast<std::size_t>(page.m_listHistory.GetItemCount()));
        for (int i = 0; i < page.m_listHistory.GetItemCount(); ++i)
            cells.push_back(Cell(i, nColumn));
        return cells;
    }
    bool Enabled(UINT nID) const { return page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled() != FALSE; }
    bool ButtonsEnabled() const
    {
        return Enabled(IDC_HISTORY_DELETE) && Enabled(IDC_HISTORY_DELETE_ALL) && Enabled(IDC_HISTORY_EXPORT);
    }
    bool ButtonsDisabled() const
    {
        return !Enabled(IDC_HISTORY_DELETE) && !Enabled(IDC_HISTORY_DELETE_ALL) && !Enabled(IDC_HISTORY_EXPORT);
    }
    void ClickRow(int nRow) { ASSERT_TRUE(pt::ClickListItem(page, IDC_HISTORY_LIST, nRow, 1)); }
    void AnswerQuestion(bool bYes, CString* pText = nullptr)
    {
        pt::OnNextModal([=](CDialog& d) {
            ASSERT_EQ(d.GetTemplateID(), IDD_MESSAGE_DLG);
            if (pText)
                *pText = static_cast<CMessageDlg&>(d).m_strMessage;
            pt::Click(d, bYes ? IDOK : IDCANCEL);
        });
    }

    screentest::CTestScreenHost screens;
    std::string listFolder = m_sandbox.driveD() + "/PX-7362/LISTFILE";
    std::string historyPath = listFolder + "/JobHistory.lst";
    std::string exportFolder = m_sandbox.driveD() + "/PX-7362/EXPORT";
    CJobHistoryTab page;
};

TEST_F(JobHistoryTabTest, AMissingFileIsCreatedEmptyWithNothingToDeleteOrExport)
{
    Open();
    EXPECT_TRUE(fs::exists(historyPath));
    EXPECT_EQ(fs::file_size(historyPath), 0u);
    EXPECT_EQ(page.m_listHistory.GetItemCount(), 0);
    EXPECT_EQ(Text(IDC_HISTORY_TOTAL), "0");
    EXPECT_TRUE(ButtonsDisabled());
    EXPECT_EQ(Text(IDC_NAME), "");
    EXPECT_EQ(page.m_nSelRow, -1);
}

TEST_F(JobHistoryTabTest, FileOrderListsTheWholeRecordsAndClicksShowTheirDetailsInEnglishAndKorean)
{
    WriteFixture();
    Open();
    ASSERT_EQ(page.m_listHistory.GetItemCount(), 3);
    EXPECT_EQ(Text(IDC_HISTORY_TOTAL), "3");
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_EQ(Column(0), (std::vector<CString>{"1", "2", "3"}));
    const std::vector<CString> row1
        = {"2",         "B 작업.rtl", "2014-01-02 08:05", "2014-01-03 00:07", "0.50 [m]",
           "2.47 [㎖]", "40%",        "1.00 [m]",         "1.26 [m]",         "cut, \"short\"\nby the operator"};
    for (int c = 0; c < kJobHistoryColumns; ++c)
        EXPECT_EQ(Cell(1, c), row1[static_cast<std::size_t>(c)]) << "column " << c;
    // Row 0's record is shown at start, nothing selected.
    EXPECT_EQ(Text(IDC_NAME), "A.rtl");
    EXPECT_EQ(page.m_nSelRow, -1);

    ClickRow(1);
    EXPECT_EQ(page.m_nSelRow, 1);
    EXPECT_EQ(Text(IDC_NAME), "B 작업.rtl");
    EXPECT_EQ(Text(IDC_MEMO), "cut, \"short\"\nby the operator");
    EXPECT_EQ(Text(IDC_PRINTED_LENGTH), "0.50 [m]");
    EXPECT_EQ(Text(IDC_PRINTED_DATE), "2014-01-03 00:07");
    EXPECT_EQ(Text(IDC_PRINT_MODE), "Normal");
    EXPECT_EQ(Text(IDC_MAIN), "0");
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_COUNTER), BST_CHECKED);
    EXPECT_FALSE(Enabled(IDC_COUNTER));
    EXPECT_FALSE(Enabled(IDC_LENGTH));
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        page.ApplyCaptions();
        page.OnLanguageChanged();
        EXPECT_TRUE(
            pt::RenderToPng(frame, pt::OutputFolder() + "/job_history_tab_" + (nLanguage == 0 ? "en" : "ko") + ".png"));
    }
    EXPECT_EQ(Text(IDC_NAME), "B 작업.rtl") << "the language switch keeps the record shown";
    g_nLanguage = 0;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(JobHistoryTabTest, NewestFirstNumbersTheRecordsByTheirPlaceAndTheHeaderTurnsTheOrder)
{
    WriteFixture();
    Open(1);
    EXPECT_EQ(Column(0), (std::vector<CString>{"3", "2", "1"}));
    EXPECT_EQ(Column(1), (std::vector<CString>{"C.rtl", "B 작업.rtl", "A.rtl"}));
    EXPECT_EQ(Text(IDC_NAME), "C.rtl");
    ClickRow(2);
    EXPECT_EQ(Text(IDC_NAME), "A.rtl");

    // Up and Down step through the rows, never past either end.
    page.m_listHistory.SetFocus();
    ASSERT_TRUE(pt::PressKey(page, VK_DOWN));
    EXPECT_EQ(page.m_nSelRow, 2);
    ASSERT_TRUE(pt::PressKey(page, VK_UP, 0, 5));
    EXPECT_EQ(page.m_nSelRow, 0);
    EXPECT_EQ(Text(IDC_NAME), "C.rtl");
    EXPECT_EQ(page.m_listHistory.GetNextItem(-1, LVNI_SELECTED), 0);

    ASSERT_TRUE(pt::ClickListHeader(page, IDC_HISTORY_LIST, 3));
    EXPECT_EQ(page.m_nJobHistorySort, 0);
    EXPECT_EQ(Column(0), (std::vector<CString>{"1", "2", "3"}));
    ASSERT_TRUE(pt::ClickListHeader(page, IDC_HISTORY_LIST, 0));
    EXPECT_EQ(page.m_nJobHistorySort, 1);
    ASSERT_TRUE(pt::ClickListHeader(page, IDC_HISTORY_LIST, 9));
    EXPECT_EQ(page.m_nJobHistorySort, 1) << "the Memo header changes nothing";
    EXPECT_EQ(Column(0), (std::vector<CString>{"3", "2", "1"}));
}

TEST_F(JobHistoryTabTest, DeleteRemovesTheSelectedRecordAndKeepsTheOthersByteForByte)
{
    WriteFixture();
    Open(1);
    ClickRow(1); // record 2
    CString strQuestion;
    AnswerQuestion(true, &strQuestion);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE));
    EXPECT_EQ(strQuestion, "\r\n\r\nJob History - Delete ?");
    // The torn tail is no record and goes with the rewrite.
    EXPECT_EQ(ReadFile(historyPath), RecordBytes(0) + RecordBytes(2));
    EXPECT_EQ(Column(0), (std::vector<CString>{"2", "1"}));
    // The rows stand for other records now: nothing is selected, the first row's record shown.
    EXPECT_EQ(page.m_nSelRow, -1);
    EXPECT_EQ(page.m_listHistory.GetSelectedCount(), 0u);
    EXPECT_EQ(Text(IDC_NAME), "C.rtl");
    // Only the history file is left in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(listFolder), fs::directory_iterator()), 1);

    // No keeps everything.
    ClickRow(1);
    AnswerQuestion(false);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE));
    EXPECT_EQ(ReadFile(historyPath), RecordBytes(0) + RecordBytes(2));

    // The last row, then the only one: the page ends empty.
    AnswerQuestion(true);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE));
    EXPECT_EQ(ReadFile(historyPath), RecordBytes(2));
    EXPECT_EQ(page.m_nSelRow, -1);
    ClickRow(0);
    AnswerQuestion(true);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE));
    EXPECT_EQ(fs::file_size(historyPath), 0u);
    EXPECT_EQ(page.m_listHistory.GetItemCount(), 0);
    EXPECT_EQ(page.m_nSelRow, -1);
    EXPECT_EQ(Text(IDC_HISTORY_TOTAL), "0");
    EXPECT_TRUE(ButtonsDisabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(JobHistoryTabTest, DeleteAfterAReloadOrAnOrderToggleDeletesNothing)
{
    // Four records; a row selected, then the list reloaded or turned round: that row may stand
    // for another record now, so Delete asks nothing and keeps every record.
    const std::string four = RecordBytes(0) + RecordBytes(1) + RecordBytes(2) + RecordBytes(0);
    WriteHistory(four);
    Open();
    pt::TakeOpenedModals();
    const std::function<void()> kReloads[] = {
        [&] { page.OnTabActivated(); },
        [&] { ASSERT_TRUE(pt::ClickListHeader(page, IDC_HISTORY_LIST, 0)); },
        [&] { ASSERT_TRUE(pt::ClickListHeader(page, IDC_HISTORY_LIST, 3)); },
    };
    for (const auto& reload : kReloads) {
        ClickRow(2);
        ASSERT_EQ(page.m_nSelRow, 2);
        reload();
        EXPECT_EQ(page.m_nSelRow, -1);
        EXPECT_EQ(page.m_listHistory.GetSelectedCount(), 0u);
        ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE));
        EXPECT_EQ(ReadFile(historyPath), four);
        EXPECT_EQ(page.m_listHistory.GetItemCount(), 4);
    }
    EXPECT_TRUE(pt::TakeOpenedModals().empty()) << "no question for nothing selected";
}

// Every way the list moves its selection makes the row it shows selected the record shown and
// the one Delete removes, and no other: twelve records, more than a page, one clicked first
// and then the move. With no row shown selected Delete asks nothing and keeps every record.
TEST_F(JobHistoryTabTest, EverySelectionMoveMakesTheSelectedRowTheRecordThatDeleteRemoves)
{
    std::vector<std::string> records;
    for (char16_t c = u'a'; c <= u'l'; ++c) {
        HistoryFields f;
        f.name = std::u16string(1, c) + u".rtl";
        f.path = u"D:\\PX-7362\\RIPFILE\\" + f.name;
        records.push_back(helmo_test::HistoryRecordBytes(f, '\0'));
    }
    // The whole file again, listed as the tab's selection lists it: nothing selected.
    const auto reload = [&] {
        std::string all;
        for (const std::string& r : records)
            all += r;
        WriteHistory(all);
        page.OnTabActivated();
        ASSERT_EQ(page.m_listHistory.GetItemCount(), static_cast<int>(records.size()));
    };
    Open();
    reload();
    for (const jobtest::SelectionMove& m : jobtest::SelectionMoves(page.m_listHistory)) {
        SCOPED_TRACE(m.name);
        reload();
        jobtest::MakeSelectionMove(page, IDC_HISTORY_LIST, m);
        const int nSelected = page.m_listHistory.GetNextItem(-1, LVNI_SELECTED);
        ASSERT_EQ(nSelected, m.nSelected);
        EXPECT_EQ(page.m_nSelRow, nSelected);
        pt::TakeOpenedModals();
        std::string kept;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (static_cast<int>(i) != nSelected)
                kept += records[i];
        if (nSelected >= 0) {
            // The panel shows the selected record, and Delete removes it alone.
            EXPECT_EQ(Text(IDC_NAME), Cell(nSelected, 1));
            AnswerQuestion(true);
        }
        ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE));
        EXPECT_EQ(pt::TakeOpenedModals().size(), nSelected >= 0 ? 1u : 0u);
        EXPECT_EQ(ReadFile(historyPath), kept);
    }
}

TEST_F(JobHistoryTabTest, CountingTheRecordsNeverRaisesASeekErrorBox)
{
    WriteFixture();
    Open(1);
    EXPECT_EQ(page.m_nRecordCount, 3);
    // A history "file" that cannot be positioned (a pipe): counted as empty, without a box.
    fs::remove(historyPath);
    ASSERT_EQ(::mkfifo(historyPath.c_str(), 0600), 0);
    page.CountRecords();
    EXPECT_EQ(page.m_nRecordCount, 0);
    EXPECT_TRUE(boxes.empty());
    fs::remove(historyPath);
    WriteFixture();
    page.CountRecords();
    EXPECT_EQ(page.m_nRecordCount, 3);
}

TEST_F(JobHistoryTabTest, AHistoryFileThatIsALinkIsNeverFollowedAndTheFailureIsSaid)
{
    WriteFixture();
    Open();
    ClickRow(0);
    // Something else put a link where the history file was: nothing follows it.
    const std::string elsewhere = m_sandbox.driveD() + "/elsewhere.lst";
    fs::rename(historyPath, elsewhere);
    fs::create_symlink(elsewhere, historyPath);
    AnswerQuestion(true);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE));
    EXPECT_EQ(boxes, std::vector<CString>{"File Save Fail : D:\\PX-7362\\LISTFILE\\JobHistory.lst"});
    EXPECT_EQ(ReadFile(elsewhere), RecordBytes(0) + RecordBytes(1) + RecordBytes(2) + kTornTail);
    EXPECT_TRUE(fs::is_symlink(historyPath));
    EXPECT_EQ(page.m_listHistory.GetItemCount(), 3);
    AnswerQuestion(true);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE_ALL));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(ReadFile(elsewhere), RecordBytes(0) + RecordBytes(1) + RecordBytes(2) + kTornTail);
    EXPECT_EQ(page.m_listHistory.GetItemCount(), 3);
}

TEST_F(JobHistoryTabTest, DeleteAllEmptiesTheFileAfterItsQuestion)
{
    WriteFixture();
    Open();
    AnswerQuestion(false);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE_ALL));
    EXPECT_EQ(page.m_listHistory.GetItemCount(), 3);
    CString strQuestion;
    AnswerQuestion(true, &strQuestion);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_DELETE_ALL));
    EXPECT_EQ(strQuestion, "\r\n\r\nJob History - Delete All ?");
    EXPECT_EQ(fs::file_size(historyPath), 0u);
    EXPECT_EQ(page.m_listHistory.GetItemCount(), 0);
    EXPECT_TRUE(ButtonsDisabled());
}

TEST_F(JobHistoryTabTest, ExportWritesTheGoldenCsvInFileOrderWhateverTheDisplayOrder)
{
    WriteFixture();
    Open(1);
    pt::AnswerNextFileDialog("D:\\PX-7362\\EXPORT\\history.csv");
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_EXPORT));
    EXPECT_EQ(ReadFile(exportFolder + "/history.csv"), ReadFile(HELMO_JOBS_TEST_DATA "/job_history_export.csv"));
    EXPECT_EQ(boxes, std::vector<CString>{"Export OK."});
    EXPECT_EQ(std::distance(fs::directory_iterator(exportFolder), fs::directory_iterator()), 1);
}

TEST_F(JobHistoryTabTest, ExportFailuresKeepAnOldFileAndSayWhy)
{
    WriteFixture();
    Open();
    const std::string target = exportFolder + "/history.csv";
    std::ofstream(target) << "old";

    fs::remove_all(listFolder);
    page.m_strExportPath = "D:\\PX-7362\\EXPORT\\history.csv";
    EXPECT_EQ(page.ExportToFile(), -1);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(boxes, std::vector<CString>{"File Save Fail !"});

    boxes.clear();
    page.m_strExportPath = "D:\\PX-7362\\NOWHERE\\history.csv";
    EXPECT_EQ(page.ExportToFile(), -1);
    EXPECT_EQ(boxes, std::vector<CString>{"File Open Error : D:\\PX-7362\\NOWHERE\\history.csv"});

    boxes.clear();
    fs::remove_all(exportFolder);
    ASSERT_TRUE(pt::Click(page, IDC_HISTORY_EXPORT));
    EXPECT_EQ(boxes, std::vector<CString>{"[D:\\PX-7362\\EXPORT] - Directory does not exist."});
}

TEST_F(JobHistoryTabTest, TheJobFileIsReadOnlyInsideTheJobFolder)
{
    // The same job file inside the job folder and outside it, with its preview beside each.
    WriteJob("A.rtl", Header(1200, 600));
    WriteFile("A.bmp", jobtest::Bmp(436, 122));
    const std::string outside = m_sandbox.driveD() + "/PX-7362/OTHER";
    fs::create_directories(outside);
    fs::copy_file(JobFolder() + "/A.rtl", outside + "/A.rtl");
    fs::copy_file(JobFolder() + "/A.bmp", outside + "/A.bmp");
    HistoryFields elsewhere = kRecords[0];
    elsewhere.path = u"D:\\PX-7362\\RIPFILE\\..\\OTHER\\A.rtl";
    WriteHistory(RecordBytes(0) + helmo_test::HistoryRecordBytes(elsewhere));
    Open();
    auto& picture = *static_cast<CStatic*>(page.GetDlgItem(IDC_THUMBNAIL));

    EXPECT_EQ(Text(IDC_DPI_ACROSS), "600 DPI");
    EXPECT_EQ(Text(IDC_RASTER_WIDTH), "1200 pixel");
    EXPECT_NE(picture.GetBitmap(), nullptr);
    ClickRow(1);
    EXPECT_EQ(Text(IDC_NAME), "A.rtl");
    EXPECT_EQ(Text(IDC_DPI_ACROSS), "0 DPI");
    EXPECT_EQ(Text(IDC_RASTER_WIDTH), "0 pixel");
    EXPECT_EQ(picture.GetBitmap(), nullptr);
}

} // namespace
