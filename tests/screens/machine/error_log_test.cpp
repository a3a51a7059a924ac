// The alarm log: Error.log's records read back field by field, the texts of the alarm bits,
// the log page's list from fixture files, the append after a torn write, and the CSV export
// against a golden text built here.

#include "message_box_capture.h"

#include "platform/files.h"
#include "platform/test_seam.h"
#include "screens/machine/error_log_record.h"
#include "screens/machine/log2_tab.h"
#include "screens/support/page_test.h"
#include "support/temp_dir.h"
#include "test_screen_host.h"
#include "text/language.h"

#include "text/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace pt = platform::test;
namespace fs = std::filesystem;

// One record as the file holds it: eight little-endian words of time, then the word at 16.
struct RecordFields {
    // The order is that of the file, with the day of the week between month and day. The
    // initialisers are positional and must follow it.
    int year, month, dayOfWeek, day, hour, minute, second, ms;
    unsigned long long word;
};

// Builds a record byte by byte without the program's own store functions, so the reader and the
// writer are both compared with an independent layout.
std::string RecordBytes(const RecordFields& f)
{
    std::string bytes(kErrorLogRecordSize, '\xAA'); // the reserved bytes are not read
    const int words[] = {f.year, f.month, f.dayOfWeek, f.day, f.hour, f.minute, f.second, f.ms};
    for (int i = 0; i < 8; ++i) {
        // Low byte first: the year 2025 is 0x07E9 and becomes E9 07 at offsets 0 and 1.
        bytes[2 * i] = static_cast<char>(words[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>((words[i] >> 8) & 0xFF);
    }
    // Bit 2 lands in byte 16 as 0x04, and bit 16 in byte 18 as 0x01.
    for (int i = 0; i < 8; ++i)
        bytes[16 + i] = static_cast<char>((f.word >> (8 * i)) & 0xFF);
    return bytes;
}

// Month, day, minute, second and milliseconds are short numbers on purpose of the padding checks:
// they must appear as 03, 05, 02, 09 and 057.
const RecordFields kCoverOpen{2024, 3, 2, 5, 14, 2, 9, 57, 1ULL << 2};
const RecordFields kTwoBits{2025, 12, 3, 31, 23, 59, 58, 999, (1ULL << 2) | (1ULL << 16)};

TEST(AlarmTextTest, BitsGiveTheirTextsInTheTablesOrder)
{
    struct Case {
        unsigned long long word;
        const char* text;
    };
    // Each text ends with a full stop and a space, and that space stays at the end of the joined
    // text. Bits without a text add nothing: the row with bits 30, 47 and 63 is empty, and the
    // last row gets two texts from three bits.
    const Case cases[] = {
        {0, ""},
        {1ULL << 0, "Air Low. "},
        {(1ULL << 12) | (1ULL << 13), "Refill-R Comm. Lift Comm. "},
        {(1ULL << 29) | (1ULL << 28), "HEAD Overheat. Wait... (DATA). "},
        {(1ULL << 30) | (1ULL << 47) | (1ULL << 63), ""},
        {(1ULL << 5) | (1ULL << 21) | (1ULL << 40), "Waste Ink. SRAM Data Checksum. "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmText(c.word), CString(c.text)) << std::hex << c.word;
}

TEST(ErrorLogRecordTest, FieldsAtTheirOffsetsGiveTheRowTexts)
{
    const std::string bytes = RecordBytes(kTwoBits);
    const ErrorLogRecord r = ParseErrorLogRecord(reinterpret_cast<const BYTE*>(bytes.data()));
    EXPECT_EQ(ErrorLogDateText(r), "2025.12.31");
    EXPECT_EQ(ErrorLogTimeText(r), "23:59:58-999");
    // The word is shown as 16 hex digits in groups of four, so bits 2 and 16 read as 0001_0004 at
    // the end.
    EXPECT_EQ(ErrorLogEventText(r), "0x0000_0000_0001_0004");
    // The temporary string lives until the end of the full expression, so the pointer from data()
    // is still valid while the record is parsed. The 7 is the row number that starts the line.
    EXPECT_EQ(ErrorLogCsvLine(7, ParseErrorLogRecord(reinterpret_cast<const BYTE*>(RecordBytes(kCoverOpen).data()))),
              "7,2024.03.05,14:02:09-057,0x0000_0000_0000_0004,Cover Open. \n");

    // The writer's two halves land where the reader looks.
    BYTE record[kErrorLogRecordSize] = {};
    // The structure is not initialised, so each of its eight fields has to be set before it is
    // stored.
    SYSTEMTIME st;
    st.wYear = 2025;
    st.wMonth = 12;
    st.wDayOfWeek = 3;
    st.wDay = 31;
    st.wHour = 23;
    st.wMinute = 59;
    st.wSecond = 58;
    st.wMilliseconds = 999;
    StoreErrorLogTime(record, st);
    StoreErrorLogWord(record, kTwoBits.word);
    // Only the first 24 bytes are compared: 16 of time and 8 of the word. RecordBytes fills the
    // rest with 0xAA, which the writer does not produce.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 24), bytes.substr(0, 24));
    // The record started as zeros, so this shows that neither store function writes beyond byte
    // 23.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record) + 24, 24), std::string(24, '\0'));
}

// Gives each test a log page over a sandbox folder that stands for drive D, with message boxes
// captured. A test writes Error.log first, then opens the page, which reads it. Members are built
// in the order declared, so sandbox must stay ahead of the paths made from it.
class Log2TabTest : public screentest::PageTest<> {
protected:
    Log2TabTest()
    {
        // Drops answers and unanswered dialogs left by an earlier test; otherwise the destructor's
        // check could fail for a dialog that is not this test's.
        pt::ClearModalAnswers();
        pt::TakeUnansweredModals();
        fs::create_directories(logFolder);
        fs::create_directories(exportFolder);
    }
    ~Log2TabTest() override
    {
        // This body runs before page is destroyed, so the page's operations must have closed the
        // log file themselves, on their failure paths too.
        EXPECT_EQ(screens.errorLog.m_pErrorLogFile, nullptr);
        EXPECT_TRUE(pt::TakeUnansweredModals().empty());
    }
    // Opening the stream truncates the file, so a second call replaces the log. The temporary
    // stream closes at the end of the statement, and the bytes are in the file before the page
    // reads it.
    void WriteLog(const std::string& bytes) { std::ofstream(logPath, std::ios::binary) << bytes; }
    std::string ReadFile(const std::string& path)
    {
        // Binary mode keeps CR LF pairs as they are, which the CSV comparison depends on. A file
        // that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A failed ASSERT leaves only this function; the test that called it goes on.
    void Open() { ASSERT_TRUE(ShowPage(page, IDD_LOG2_TAB)); }
    bool ExportEnabled() { return page.GetDlgItem(IDC_ERROR_LOG_EXPORT)->IsWindowEnabled(); }

    helmo_test::SandboxEnvironment sandbox;
    linktest::CMessageBoxCapture boxes;
    screentest::CTestScreenHost screens;
    std::string logFolder = sandbox.driveD() + "/PX-7362/LOG";
    std::string logPath = logFolder + "/Error.log";
    std::string exportFolder = sandbox.driveD() + "/PX-7362/EXPORT";
    CLog2Tab page;
};

TEST_F(Log2TabTest, AMissingFileIsCreatedEmptyAndLeavesExportDisabled)
{
    Open();
    EXPECT_TRUE(fs::exists(logPath));
    EXPECT_EQ(fs::file_size(logPath), 0u);
    EXPECT_EQ(page.m_listLog.GetItemCount(), 0);
    EXPECT_FALSE(ExportEnabled());
}

TEST_F(Log2TabTest, ListsTheWholeRecordsInFileOrderAndIgnoresATornTail)
{
    // Two records of 48 bytes and a tail of 20 make 116 bytes. The tail is shorter than a record
    // and must not become a third row.
    WriteLog(RecordBytes(kCoverOpen) + RecordBytes(kTwoBits) + std::string(20, '\x7F'));
    Open();
    ASSERT_EQ(page.m_listLog.GetItemCount(), 2);
    const char* const rows[2][5] = {
        {"1", "2024.03.05", "14:02:09-057", "0x0000_0000_0000_0004", "Cover Open. "},
        {"2", "2025.12.31", "23:59:58-999", "0x0000_0000_0001_0004", "Cover Open. Media End. "},
    };
    for (int nRow = 0; nRow < 2; ++nRow)
        for (int nColumn = 0; nColumn < 5; ++nColumn)
            EXPECT_EQ(page.m_listLog.GetItemText(nRow, nColumn), CString(rows[nRow][nColumn]))
                << nRow << "," << nColumn;
    EXPECT_TRUE(ExportEnabled());

    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        EXPECT_TRUE(
            pt::RenderToPng(frame, pt::OutputFolder() + "/log2_tab_" + (nLanguage == 0 ? "en" : "ko") + ".png"));
    }
    // The language is a global, so it has to go back to 0 before later tests compare texts.
    g_nLanguage = 0;

    // Shown again, the page reads the file again.
    WriteLog(RecordBytes(kCoverOpen));
    page.OnTabActivated();
    // One row after two shows that loading replaces the list instead of adding to it.
    EXPECT_EQ(page.m_listLog.GetItemCount(), 1);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Log2TabTest, AnAppendAfterATornTailStartsAtTheLastWholeRecord)
{
    WriteLog(RecordBytes(kCoverOpen) + std::string(20, '\x7F'));
    Open();
    // Freezes the clock, so that the time read here and the one stamped by the append agree to the
    // millisecond.
    platform::SetTestNow(std::chrono::system_clock::now());
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The caller puts only the alarm word into the shared record; AppendErrorLog adds the time and
    // writes the record out.
    StoreErrorLogWord(screens.errorLog.m_ErrorLogRecord, 1ULL << 3);
    EXPECT_EQ(page.AppendErrorLog(), 0);
    platform::SetTestNow(std::nullopt);

    const std::string file = ReadFile(logPath);
    // The file was 48 + 20 = 68 bytes. Writing from offset 48 covers the torn tail and gives 96;
    // an append at the very end would give 116.
    ASSERT_EQ(file.size(), 2u * kErrorLogRecordSize);
    EXPECT_EQ(file.substr(0, kErrorLogRecordSize), RecordBytes(kCoverOpen));
    const RecordFields written{now.wYear,   now.wMonth,  now.wDayOfWeek,    now.wDay, now.wHour,
                               now.wMinute, now.wSecond, now.wMilliseconds, 1ULL << 3};
    EXPECT_EQ(file.substr(kErrorLogRecordSize, 24), RecordBytes(written).substr(0, 24));
    // Read again through the page, the new record must be the second row, which it can be only if
    // it starts on a record boundary.
    page.LoadErrorLog();
    EXPECT_EQ(page.m_listLog.GetItemText(1, 4), "Collision Sensor. ");
}

TEST_F(Log2TabTest, ClearEmptiesTheFileAndFailsWithoutItsFolder)
{
    WriteLog(RecordBytes(kCoverOpen));
    Open();
    EXPECT_EQ(page.ClearErrorLog(), 0);
    EXPECT_EQ(fs::file_size(logPath), 0u);
    fs::remove_all(logFolder);
    // Unlike the missing file, a missing folder is not made up for: the clear reports -1.
    EXPECT_EQ(page.ClearErrorLog(), -1);
}

TEST_F(Log2TabTest, WithoutTheLogFolderNothingIsWrittenAndTheOperatorIsTold)
{
    fs::remove_all(logFolder);
    Open();
    EXPECT_EQ(page.AppendErrorLog(), -1);
    EXPECT_FALSE(fs::exists(logFolder));
    // Opening the page and appending both meet the missing folder, yet the operator sees a single
    // message.
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Error.log 파일을 열수 없습니다."});
}

TEST_F(Log2TabTest, ExportWritesTheGoldenCsvWithCrLfLines)
{
    WriteLog(RecordBytes(kCoverOpen) + RecordBytes(kTwoBits));
    Open();
    const std::string target = exportFolder + "/alarms.csv";
    // The answer has to be queued before the click that opens the file dialog. Its path on D: and
    // target name the same file in the sandbox.
    pt::AnswerNextFileDialog("D:\\PX-7362\\EXPORT\\alarms.csv");
    pt::Click(page, IDC_ERROR_LOG_EXPORT);

    // ErrorLogCsvLine ends its lines with a bare LF, but the exported file must hold CR LF. The
    // space after the last alarm text stays in the line.
    const std::string golden = std::string("No.,Date,Time,Event,Contents,\r\n")
                               + "1,2024.03.05,14:02:09-057,0x0000_0000_0000_0004,Cover Open. \r\n"
                               + "2,2025.12.31,23:59:58-999,0x0000_0000_0001_0004,Cover Open. Media End. \r\n";
    EXPECT_EQ(ReadFile(target), golden);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"Export OK."});
    // Nothing but the export is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(exportFolder), fs::directory_iterator()), 1);
}

TEST_F(Log2TabTest, ExportFailuresKeepAnOldFileAndSayWhy)
{
    WriteLog(RecordBytes(kCoverOpen));
    Open();
    const std::string target = exportFolder + "/alarms.csv";
    std::ofstream(target) << "old";

    // Error.log gone with its folder: the old export stays as it was.
    fs::remove_all(logFolder);
    // Setting the path and calling ExportToFile directly leaves out the file dialog and the checks
    // made around it, so the failures below are those of the export itself.
    page.m_strExportPath = "D:\\PX-7362\\EXPORT\\alarms.csv";
    EXPECT_EQ(page.ExportToFile(), -1);
    EXPECT_EQ(ReadFile(target), "old");
    // The reason comes first and the general failure second, and the order is part of the
    // comparison.
    EXPECT_EQ(boxes.texts, (std::vector<CString>{"log does not exist.", "File Save Fail !"}));

    // A folder the file cannot be made in.
    boxes.texts.clear();
    page.m_strExportPath = "D:\\PX-7362\\NOWHERE\\alarms.csv";
    EXPECT_EQ(page.ExportToFile(), -1);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"File Open Error : D:\\PX-7362\\NOWHERE\\alarms.csv"});

    // No export folder: no chooser.
    boxes.texts.clear();
    fs::remove_all(exportFolder);
    pt::Click(page, IDC_ERROR_LOG_EXPORT);
    EXPECT_EQ(boxes.texts, std::vector<CString>{"[D:\\PX-7362\\EXPORT] - Directory does not exist."});
}

std::string WindowsSeparators(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

TEST_F(Log2TabTest, AnExportOutsideDriveDOrOverAFileOfTheConsoleIsRefusedWithItsMessage)
{
    WriteLog(RecordBytes(kCoverOpen));
    Open();
    // The file lies inside the sandbox but beside the folder that stands for drive D, so an export
    // that was wrongly let through would still stay in the test's own folder.
    const std::string outside = sandbox.dir().file("outside.csv");
    const std::string jobFolder = sandbox.driveD() + "/PX-7362/RIPFILE";
    fs::create_directories(jobFolder);
    std::ofstream(jobFolder + "/a.rtl") << "job";
    struct Case {
        std::string answer; // what the operator picks in the dialog
        std::string shown;  // the path in the message
        const char* reason;
    };
    // The second row is refused for its folder, although the name is an ordinary .csv; the third
    // for its .rtl ending, although the folder is the export folder. Neither file exists
    // beforehand, so the refusal does not depend on something being overwritten.
    const Case cases[] = {
        // The dialog gives a path outside D: with Windows separators.
        {outside, WindowsSeparators(outside), "Files can be saved only in the folders of drive D:."},
        {"D:\\PX-7362\\RIPFILE\\b.csv", "D:\\PX-7362\\RIPFILE\\b.csv",
         "This file belongs to the program and cannot be replaced."},
        {"D:\\PX-7362\\EXPORT\\job.rtl", "D:\\PX-7362\\EXPORT\\job.rtl",
         "This file belongs to the program and cannot be replaced."},
    };
    for (const Case& c : cases) {
        boxes.texts.clear();
        pt::AnswerNextFileDialog(CString(c.answer));
        pt::Click(page, IDC_ERROR_LOG_EXPORT);
        const std::vector<CString> want = {CString("[" + c.shown + "] - " + c.reason)};
        // Only the last message is compared, so others may come before the refusal.
        EXPECT_EQ(std::vector<CString>(boxes.texts.end() - 1, boxes.texts.end()), want) << c.answer;
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(jobFolder + "/b.csv"));
    EXPECT_FALSE(fs::exists(exportFolder + "/job.rtl"));
    // The job file next to the refused b.csv must keep its content.
    EXPECT_EQ(ReadFile(jobFolder + "/a.rtl"), "job");
}

} // namespace
