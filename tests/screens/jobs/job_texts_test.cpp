// The job tab's texts: the list columns and the two panels, in English and Korean.

#include "job_folder_fixture.h"

#include "screens/jobs/job_texts.h"
#include "text/texts.h"

#include <cstdlib>
#include <ctime>

namespace {

using jobtest::JobFolderTest;

// Checks the exact strings the job tab's text functions build from job records, file headers and
// times. Each test calls these functions directly and compares whole strings, so rounding, units
// and spacing all count. Two pieces of process-wide state shape the results: the TZ variable,
// which the fixture pins to UTC before a test and puts back afterwards, and g_nLanguage, which the
// tests switch between 0 for English and 1 for Korean. The functions read the language when
// called, so it has to be set before the call it should affect.
class JobTextsTest : public JobFolderTest {
protected:
    void SetUp() override
    {
        JobFolderTest::SetUp();
        const char* pszTz = std::getenv("TZ");
        // An unset TZ is remembered apart from an empty one, because TearDown must remove the
        // variable in the first case and write it back in the second.
        m_bHadTz = pszTz != nullptr;
        // The text is copied, since the pointer from getenv may no longer be valid once SetZone
        // calls setenv.
        if (pszTz)
            m_oldTz = pszTz;
        SetZone("UTC0");
    }
    void TearDown() override
    {
        if (m_bHadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        // Needed after either branch: the C library keeps its own zone data until tzset reads the
        // environment again.
        tzset();
        JobFolderTest::TearDown();
    }
    static void SetZone(const char* pszTz)
    {
        setenv("TZ", pszTz, 1);
        tzset();
    }

private:
    bool m_bHadTz = false;
    std::string m_oldTz;
};

// 2024-03-05 07:08:09 UTC.
FILETIME SampleTime()
{
    SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 5;
    st.wHour = 7;
    st.wMinute = 8;
    st.wSecond = 9;
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

TEST_F(JobTextsTest, FileSizes)
{
    // A unit changes only above its power of 1024: 1024 stays in bytes and 1025 becomes 1.0 KB,
    // just as 1048576 is still 1024.0 KB. One decimal is kept, so 1500 / 1024 = 1.46 reads 1.5.
    // The ULL suffix keeps 5 * 1073741824 from overflowing int.
    const std::pair<ULONGLONG, const char*> cases[] = {
        {0, "0 Byte"},
        {1000, "1000 Byte"},
        {1024, "1024 Byte"},
        {1025, "1.0 KB"},
        {1500, "1.5 KB"},
        {1048576, "1024.0 KB"},
        {3 * 1048576 + 104858, "3.1 MB"},
        {1073741824, "1024.0 MB"},
        {5ULL * 1073741824, "5.0 GB"},
    };
    for (const auto& [nBytes, pszText] : cases)
        EXPECT_EQ(FileSizeText(nBytes), pszText) << nBytes;
}

TEST_F(JobTextsTest, FileTimesInLocalTime)
{
    EXPECT_EQ(FormatFileTime(SampleTime()), "2024-03-05 07:08");
    // POSIX zone strings count hours west of UTC as positive, so KST-9 is nine hours ahead and
    // 07:08 becomes 16:08.
    SetZone("KST-9");
    EXPECT_EQ(FormatFileTime(SampleTime()), "2024-03-05 16:08");
}

TEST_F(JobTextsTest, StatusWords)
{
    const char* english[] = {"Received", "Standby", "Print Wait", "Printing", "Pause", "Printed", "Abort"};
    const char* korean[] = {"수신된", "대기", "인쇄 대기", "인쇄중", "일시정지", "인쇄된", "중단"};
    for (int s = 0; s < 7; ++s) {
        g_nLanguage = 0;
        EXPECT_EQ(JobStatusText(s), english[s]);
        g_nLanguage = 1;
        EXPECT_EQ(JobStatusText(s), korean[s]);
    }
    // Codes just outside 0 to 6 give an empty text on both sides.
    EXPECT_EQ(JobStatusText(7), "");
    EXPECT_EQ(JobStatusText(-1), "");
}

TEST_F(JobTextsTest, PrintModesAndDotTypes)
{
    // The index is 3 * group + base mode, with groups in the order plain, DBF Ⅲ, DBF Ⅱ, DBF Ⅰ.
    // Mode 7 is 3 * 2 + 1, so Interleave Ⅰ with DBF Ⅱ.
    const char* modes[] = {
        "Normal",         "Interleave Ⅰ",         "Interleave Ⅱ",
        "Normal - DBF Ⅲ", "Interleave Ⅰ - DBF Ⅲ", "Interleave Ⅱ - DBF Ⅲ",
        "Normal - DBF Ⅱ", "Interleave Ⅰ - DBF Ⅱ", "Interleave Ⅱ - DBF Ⅱ",
        "Normal - DBF Ⅰ", "Interleave Ⅰ - DBF Ⅰ", "Interleave Ⅱ - DBF Ⅰ",
    };
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(PrintModeText(m), modes[m]) << m;
    // Unknown print modes fall back to the text of mode 0, while an unknown dot type gives an
    // empty text.
    EXPECT_EQ(PrintModeText(12), "Normal");
    EXPECT_EQ(PrintModeText(-3), "Normal");

    EXPECT_EQ(DotTypeText(0), "Fixed 1 [dpd]");
    EXPECT_EQ(DotTypeText(2), "Fixed 3 [dpd]");
    EXPECT_EQ(DotTypeText(3), "Variable Max 3");
    EXPECT_EQ(DotTypeText(4), "");

    g_nLanguage = 1;
    EXPECT_EQ(PrintModeText(4), "인터리브 Ⅰ - DBF Ⅲ");
    EXPECT_EQ(DotTypeText(1), "고정 2 [dpd]");
}

TEST_F(JobTextsTest, ListRowInEnglishAndKorean)
{
    WriteJob("poster.rtl", Header(6000, 12000, 1)); // 600 x 1200 dpi: 254 x 254 mm
    JobItem job;
    job.strFilePath = JobPath("poster.rtl");
    job.strFileName = "poster.rtl";
    job.ftCreationTime = SampleTime();
    // FILETIME counts 100 ns steps, so 600 s * 10000000 adds ten minutes and moves 07:08 to 07:18.
    job.ftLastWriteTime = UInt64ToFileTime(FileTimeToUInt64(SampleTime()) + 600ULL * 10000000ULL);
    job.nStatus = JOB_PRINT_WAIT;
    job.nOrderNo = 2;
    job.nProgress = 35;
    job.strMemo = "두 번째";

    // The second argument is a row index from zero, shown as 4 + 1 = 5. The size columns fit
    // metres with two decimals: 254 mm is 0.254 m, shown as 0.25.
    const std::array<CString, kJobListColumns> english = JobListRowTexts(job, 4);
    const std::array<CString, kJobListColumns> wantEnglish = {
        "5", "poster", "2024-03-05 07:08", "2024-03-05 07:18", "Print Wait", "2", "35 %", "0.25", "0.25", "두 번째",
    };
    EXPECT_EQ(english, wantEnglish);
    g_nLanguage = 1;
    EXPECT_EQ(JobListRowTexts(job, 4)[4], "인쇄 대기");

    // A file that is gone shows the file error and no size.
    job.strFilePath = JobPath("gone.rtl");
    const std::array<CString, kJobListColumns> gone = JobListRowTexts(job, 0);
    // Index 1 is the Korean text, as g_nLanguage is still 1 here.
    EXPECT_EQ(gone[4], g_strColorRtlFileError[1]);
    EXPECT_EQ(gone[7], "");
    EXPECT_EQ(gone[8], "");
}

TEST_F(JobTextsTest, RtlInformationPanel)
{
    WriteJob("poster.rtl", Header(6000, 12000, 1));
    JobItem job;
    job.strFilePath = JobPath("poster.rtl");
    job.strFileName = "poster.rtl";
    job.nFileSize = 1500;
    job.nStatus = JOB_STANDBY;
    job.strMemo = "m";

    // The last argument picks the unit, 0 for millimetres and 1 for inches. 6000 pixels at 600 DPI
    // are 10 inches, or 254.00 mm.
    const RtlInfoTexts t = MakeRtlInfoTexts(job, 0);
    EXPECT_EQ(t.strJobName, "poster");
    EXPECT_EQ(t.strDpiAcross, "600 DPI");
    EXPECT_EQ(t.strDpiAlong, "1200 DPI");
    EXPECT_EQ(t.strWidth, "6000 pixel");
    EXPECT_EQ(t.strHeight, "12000 pixel");
    EXPECT_EQ(t.strFileSize, "1.5 KB");
    EXPECT_EQ(t.strImageSize, "254.00 x 254.00");
    EXPECT_EQ(t.strStatus, "Standby");
    EXPECT_EQ(t.strMemo, "m");

    g_nLanguage = 1;
    const RtlInfoTexts k = MakeRtlInfoTexts(job, 1);
    EXPECT_EQ(k.strWidth, "6000 픽셀");
    EXPECT_EQ(k.strImageSize, "10.00 x 10.00");
    EXPECT_EQ(k.strStatus, "대기");
}

TEST_F(JobTextsTest, SettingsPanelInBothUnitSystems)
{
    JobItem job;
    // Repeat mode 1 takes the main and sub texts from the lengths; mode 0, further down, takes
    // them from the copy numbers.
    job.nRepeatMode = 1;
    job.nMainLength = 254;
    job.nSubLength = 1000;
    job.dSpecifiedWidth = 254.0;
    job.dSpecifiedLength = 1000.0;
    job.nRightMargin = 10;
    job.nDirection = 1;
    job.nPrintMode = 7;
    job.nDotType = 3;
    job.bColorBand = 0;
    job.nColorBandPos = 20;

    const JobSettingsTexts mm = MakeJobSettingsTexts(job, 0);
    EXPECT_TRUE(mm.bLengthMode);
    EXPECT_EQ(mm.strMain, "254");
    EXPECT_EQ(mm.strSub, "1000");
    EXPECT_EQ(mm.strSpecifiedWidth, "254.00");
    EXPECT_EQ(mm.strRightMargin, "10");
    EXPECT_EQ(mm.strDirection, "Single");
    EXPECT_EQ(mm.strPrintMode, "Interleave Ⅰ - DBF Ⅱ");
    EXPECT_EQ(mm.strDotType, "Variable Max 3");
    EXPECT_EQ(mm.strColorBand, "OFF");
    // The band position is still given while the band is OFF.
    EXPECT_EQ(mm.strLocation, "20");

    // Inches are millimetres / 25.4 with two decimals, also for fields that are whole numbers in
    // millimetres: 10 gives 0.39 and 20 gives 0.79.
    const JobSettingsTexts inch = MakeJobSettingsTexts(job, 1);
    EXPECT_EQ(inch.strMain, "10.00");
    EXPECT_EQ(inch.strSpecifiedWidth, "10.00");
    EXPECT_EQ(inch.strSpecifiedLength, "39.37");
    EXPECT_EQ(inch.strRightMargin, "0.39");
    EXPECT_EQ(inch.strLocation, "0.79");

    job.nRepeatMode = 0;
    job.nMainCopyNo = 3;
    job.nSubCopyNo = 2;
    job.nDirection = 0;
    job.bColorBand = 1;
    // Inches are asked for again, yet the copy counts stay plain numbers because they are not
    // lengths.
    const JobSettingsTexts counter = MakeJobSettingsTexts(job, 1);
    EXPECT_FALSE(counter.bLengthMode);
    EXPECT_EQ(counter.strMain, "3");
    EXPECT_EQ(counter.strSub, "2");
    EXPECT_EQ(counter.strDirection, "Bidirectional");
    EXPECT_EQ(counter.strColorBand, "ON");
}

} // namespace
