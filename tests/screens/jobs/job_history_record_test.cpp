// The job history record: every field at its offset against an image built field by field
// without the console's code, the read back, the accounting's arithmetic, the row and CSV
// texts, and the stored path that is never opened outside the job folder.

#include "job_folder_fixture.h"

#include "screens/jobs/job_history_record.h"
#include "support/job_history_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using helmo_test::HistoryFields;

// A record with a distinct value in every field, and the same as the file holds it.
JobHistoryRecord SampleRecord()
{
    JobHistoryRecord r;
    r.nStartYear = 2024;
    r.nStartMonth = 3;
    r.nStartDay = 5;
    r.nStartHour = 22;
    r.nStartMinute = 58;
    r.nStartSecond = 7;
    r.nEndYear = 2024;
    r.nEndMonth = 3;
    r.nEndDay = 6;
    r.nEndHour = 1;
    r.nEndMinute = 4;
    r.nEndSecond = 11;
    // The two times above are 0 days 02:06:04 apart, yet the day count is 1: the conversion to
    // bytes stores these fields as given and does not work them out from the times.
    r.nPrintDays = 1;
    r.nPrintHours = 2;
    r.nPrintMinutes = 6;
    r.nPrintSeconds = 4;
    r.szFilePath = "D:\\PX-7362\\RIPFILE\\첫 작업.rtl";
    r.szFileName = "첫 작업.rtl";
    r.szMemo = "memo, \"x\"";
    // Eight different bytes, so a wrong byte order or a shifted offset changes the image.
    r.nFileSize = 0x0102030405060708ULL;
    r.ftCreationTime = UInt64ToFileTime(0x1112131415161718ULL);
    r.ftLastWriteTime = UInt64ToFileTime(0x2122232425262728ULL);
    r.nProgress = 40;
    r.nRepeatMode = 1;
    r.nMainCopyNo = 3;
    r.nSubCopyNo = 4;
    r.nMainLength = 1500;
    // Negative, to show that the sign survives the trip through the file.
    r.nSubLength = -2;
    r.dImageWidth = 50.8;
    r.dSpecifiedWidth = 1200.25;
    r.dSpecifiedLength = 1260.5;
    r.nRightMargin = 12;
    r.nDirection = 1;
    r.nPrintMode = 11;
    r.nDotType = 3;
    r.bColorBand = 1;
    r.nColorBandPos = 20;
    r.nPrintedLength = 504;
    // Above the largest signed 32-bit value, so the field has to be treated as unsigned.
    r.nInkUsed = 0xA1B2C3D4;
    return r;
}

HistoryFields SampleFields()
{
    // Has to match SampleRecord value for value; a field added to one must be added to the other.
    // Texts are UTF-16 here.
    HistoryFields f;
    f.startYear = 2024;
    f.startMonth = 3;
    f.startDay = 5;
    f.startHour = 22;
    f.startMinute = 58;
    f.startSecond = 7;
    f.endYear = 2024;
    f.endMonth = 3;
    f.endDay = 6;
    f.endHour = 1;
    f.endMinute = 4;
    f.endSecond = 11;
    f.days = 1;
    f.hours = 2;
    f.minutes = 6;
    f.seconds = 4;
    f.path = u"D:\\PX-7362\\RIPFILE\\첫 작업.rtl";
    f.name = u"첫 작업.rtl";
    f.memo = u"memo, \"x\"";
    f.fileSize = 0x0102030405060708ULL;
    f.creationTime = 0x1112131415161718ULL;
    f.lastWriteTime = 0x2122232425262728ULL;
    f.progress = 40;
    f.repeatMode = 1;
    f.mainCopies = 3;
    f.subCopies = 4;
    f.mainLength = 1500;
    f.subLength = -2;
    f.imageWidth = 50.8;
    f.specifiedWidth = 1200.25;
    f.specifiedLength = 1260.5;
    f.rightMargin = 12;
    f.direction = 1;
    f.printMode = 11;
    f.dotType = 3;
    f.colorBand = 1;
    f.colorBandPos = 20;
    f.printedLength = 504;
    f.inkUsed = 0xA1B2C3D4;
    return f;
}

// Takes pointer and size, so zero bytes inside the image do not cut the string short and the
// comparison covers its full length.
std::string Bytes(const JobHistoryRecordImage& image)
{
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// The second argument fills the bytes that belong to no field. With '\0' there, anything the
// writer leaves in a gap makes the images differ.
TEST(JobHistoryRecordTest, EveryFieldLandsAtItsOffsetAndEveryOtherByteIsZero)
{
    EXPECT_EQ(Bytes(JobHistoryRecordBytes(SampleRecord())), helmo_test::HistoryRecordBytes(SampleFields(), '\0'));
}

TEST(JobHistoryRecordTest, ReadsEveryFieldBackAndNoReservedByte)
{
    // The gaps hold 0xAA this time. If the reader took one of them for part of a field, the image
    // written again would not match the one with zero gaps.
    const std::string bytes = helmo_test::HistoryRecordBytes(SampleFields(), '\xAA');
    const JobHistoryRecord r = ParseJobHistoryRecord(reinterpret_cast<const BYTE*>(bytes.data()));
    // Written again, the fields are what was read; only the reserved bytes differ.
    EXPECT_EQ(Bytes(JobHistoryRecordBytes(r)), helmo_test::HistoryRecordBytes(SampleFields(), '\0'));
    // Looks at the parsed record directly, since the comparison above sees it only through the
    // writer.
    EXPECT_EQ(r.szFileName, "첫 작업.rtl");
    EXPECT_EQ(r.nSubLength, -2);
    EXPECT_EQ(r.dSpecifiedLength, 1260.5);
}

TEST(JobHistoryRecordTest, TheTimesAreLocalCalendarFieldsAndTheSpanBetweenThem)
{
    JobHistoryRecord r;
    // Chosen so that every unit carries: one day later is 2025-01-01 23:59:58, and 2:03:04 more
    // gives 2025-01-02 02:03:02, crossing minute, hour, day, month and year.
    const CTime start(2024, 12, 31, 23, 59, 58);
    SetJobHistoryTimes(r, start, start + CTimeSpan(1, 2, 3, 4));
    EXPECT_EQ(
        (std::vector<int>{r.nStartYear, r.nStartMonth, r.nStartDay, r.nStartHour, r.nStartMinute, r.nStartSecond}),
        (std::vector<int>{2024, 12, 31, 23, 59, 58}));
    EXPECT_EQ((std::vector<int>{r.nEndYear, r.nEndMonth, r.nEndDay, r.nEndHour, r.nEndMinute, r.nEndSecond}),
              (std::vector<int>{2025, 1, 2, 2, 3, 2}));
    EXPECT_EQ((std::vector<int>{r.nPrintDays, r.nPrintHours, r.nPrintMinutes, r.nPrintSeconds}),
              (std::vector<int>{1, 2, 3, 4}));
}

TEST(JobHistoryRecordTest, PrintedLengthAndInkUsedFollowTheProgressInWholeSteps)
{
    struct LengthCase {
        double dSpecified;
        int nProgress;
        DWORD nPrinted;
    };
    // The product is cut to whole units: 1260.5 at 40% is 504.2 and gives 504, at 100% it gives
    // 1260. A value too large for a DWORD stops at 0xFFFFFFFF, and a negative progress counts as
    // 0.
    const LengthCase lengths[] = {
        {1260.5, 40, 504}, {1260.5, 100, 1260}, {999.9, 0, 0}, {0.0, 100, 0}, {1e12, 100, 0xFFFFFFFFu}, {500.0, -5, 0},
    };
    for (const LengthCase& c : lengths)
        EXPECT_EQ(JobPrintedLength(c.dSpecified, c.nProgress), c.nPrinted) << c.dSpecified << " at " << c.nProgress;

    struct InkCase {
        ULONGLONG ullPicolitres;
        int nProgress;
        DWORD nMicrolitres;
    };
    // Picolitres are first cut to whole microlitres, then the percentage is applied, so 999999 pl
    // gives 0 even at 100%. Unlike the length, a too large total wraps: 2^32 + 7 microlitres
    // leaves 7.
    const InkCase inks[] = {
        {2500000000ULL, 100, 2500},
        {2500000000ULL, 99, 2475}, // 2500 x 99 / 100, not 2,475,000,000 / 1,000,000 rounded
        {999999ULL, 100, 0},
        {0, 100, 0},
        // The low 32 bits of a total too large for the field.
        {(1ULL << 32) * 1000000ULL + 7000000ULL, 100, 7},
    };
    for (const InkCase& c : inks)
        EXPECT_EQ(JobInkUsed(c.ullPicolitres, c.nProgress), c.nMicrolitres) << c.ullPicolitres << " at " << c.nProgress;
}

TEST(JobHistoryRecordTest, RowTextsAreMetresAndMillilitresAndTheCsvQuotesOutsideTexts)
{
    JobHistoryRecord r;
    r.szFileName = "A.rtl";
    // Built from local time, so the expected text "2013-10-17 09:12" holds in whatever time zone
    // the test runs.
    r.ftCreationTime = jobtest::LocalTime(2013, 10, 17, 9, 12);
    r.nEndYear = 2013;
    r.nEndMonth = 10;
    r.nEndDay = 17;
    r.nEndHour = 13;
    r.nEndMinute = 45;
    // The row text stops at minutes, and 59 seconds must not round 13:45 up.
    r.nEndSecond = 59;
    // Lengths are in millimetres and ink in microlitres, each shown divided by 1000 with two
    // decimals: 12500 reads 12.50 [m], 3250 reads 3.25 [㎖].
    r.nPrintedLength = 12500;
    r.nInkUsed = 3250;
    r.nProgress = 100;
    r.dSpecifiedWidth = 1200;
    r.dSpecifiedLength = 12500;
    r.szMemo = "first run";
    const auto texts = JobHistoryRowTexts(3, r);
    const std::array<CString, kJobHistoryColumns> expected = {
        "3",         "A.rtl", "2013-10-17 09:12", "2013-10-17 13:45", "12.50 [m]",
        "3.25 [㎖]", "100%",  "1.20 [m]",         "12.50 [m]",        "first run",
    };
    EXPECT_EQ(texts, expected);
    // Each field is followed by a comma, the last one included, so the line ends in ",\n".
    EXPECT_EQ(JobHistoryCsvLine(3, r),
              "3,A.rtl,2013-10-17 09:12,2013-10-17 13:45,12.50 [m],3.25 [㎖],100%,1.20 [m],12.50 [m],first run,\n");

    struct QuoteCase {
        const char* pszName;
        const char* pszMemo;
        const char* pszNameField;
        const char* pszMemoField;
    };
    // A comma, a quote or a line break puts the field in quotes, with inner quotes doubled. A text
    // starting with = or - also gets a leading apostrophe, which keeps a spreadsheet from
    // evaluating it as a formula.
    const QuoteCase quotes[] = {
        {"B.rtl", "a,b", "B.rtl", "\"a,b\""},
        {"B.rtl", "say \"hi\"", "B.rtl", "\"say \"\"hi\"\"\""},
        {"B.rtl", "two\nlines", "B.rtl", "\"two\nlines\""},
        {"=HYPERLINK(1).rtl", "-1+2", "\"'=HYPERLINK(1).rtl\"", "\"'-1+2\""},
    };
    for (const QuoteCase& c : quotes) {
        r.szFileName = c.pszName;
        r.szMemo = c.pszMemo;
        const CString strLine = JobHistoryCsvLine(1, r);
        // The search starts at position 2, behind "1,", and so finds the comma that ends the name
        // field. This works only while no test name contains a comma.
        EXPECT_EQ(strLine.Left(strLine.Find(',', 2)), CString("1,") + c.pszNameField) << c.pszName;
        // The extra 2 covers the closing comma and the newline. A memo may hold commas itself, so
        // it is compared from the end of the line and not located by searching.
        EXPECT_EQ(strLine.Right(static_cast<int>(std::strlen(c.pszMemoField)) + 2), CString(c.pszMemoField) + ",\n")
            << c.pszMemo;
    }
}

// Uses the job folder fixture because the path check needs the sandboxed folder; the tests above
// need no files.
class JobHistoryPathTest : public jobtest::JobFolderTest {};

TEST_F(JobHistoryPathTest, AStoredPathIsKeptOnlyInsideTheJobFolder)
{
    struct PathCase {
        const char* pszPath;
        bool bKept;
    };
    // The second path begins with the job folder's name but climbs out through "..", so comparing
    // prefixes alone would accept it. No a.rtl is written here, so the first path is kept without
    // the file existing.
    const PathCase cases[] = {
        {"D:\\PX-7362\\RIPFILE\\a.rtl", true},
        {"D:\\PX-7362\\RIPFILE\\..\\SETFILE\\JobSet.bin", false},
        {"D:\\PX-7362\\LISTFILE\\a.rtl", false},
        {"/etc/passwd", false},
        {"", false},
    };
    for (const PathCase& c : cases) {
        JobHistoryRecord r;
        r.szFilePath = c.pszPath;
        r.nPrintMode = 7;
        const JobItem job = JobItemOfHistoryRecord(r);
        // A rejected path becomes empty while the rest of the record is still converted, as the
        // print mode shows.
        EXPECT_EQ(job.strFilePath, c.bKept ? CString(c.pszPath) : CString()) << c.pszPath;
        EXPECT_EQ(job.nPrintMode, 7);
    }
}

} // namespace
