// What a job-list job's start derives from its row: the variant of each print mode, the
// calibration set, the margins, the job parameter block and the print-start block.

#include "screens/jobs/job_print_values.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds a job with the colour band off and the other fields at their JobItem defaults. The print
// mode comes first here, while the case tables below mostly list the resolution code first, so the
// two are easily swapped.
JobItem Job(int nPrintMode, int nResolutionCode)
{
    JobItem job;
    job.nPrintMode = nPrintMode;
    job.nResolutionCode = nResolutionCode;
    job.bColorBand = 0;
    return job;
}

// The variant's own nPrintMode is not the job's mode but 0, 100 or 200: job mode 10 gives pass
// mode 1 with 200. Modes outside the table, such as 12 and -1, fall back to the same zeros as mode
// 0.
TEST(JobPrintValues, EachPrintModeHasItsPassModeLayersAndMasks)
{
    struct Case {
        int nPrintMode;
        JobVariant v;
    };
    const Case kCases[] = {
        {0, {0, 0, 0, 0, 0}},    {2, {2, 0, 0, 0, 0}},    {4, {1, 100, 1, 0, 0}}, {8, {2, 100, 0, 1, 0}},
        {10, {1, 200, 1, 0, 0}}, {11, {2, 200, 1, 0, 0}}, {12, {0, 0, 0, 0, 0}},  {-1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        const JobVariant v = JobVariantOf(c.nPrintMode);
        EXPECT_EQ(v.nPassMode, c.v.nPassMode) << c.nPrintMode;
        EXPECT_EQ(v.nPrintMode, c.v.nPrintMode) << c.nPrintMode;
        EXPECT_EQ(v.bLayerMaskA, c.v.bLayerMaskA) << c.nPrintMode;
        EXPECT_EQ(v.bLayerMaskB, c.v.bLayerMaskB) << c.nPrintMode;
        EXPECT_EQ(v.bLayerMaskC, 0) << c.nPrintMode;
    }
}

// Interleave 1, here modes 1, 4 and 10, selects the odd set of a pair: code 1 gives 2 in mode 0
// and 3 in mode 10, code 2 gives 4 and 5. Unknown codes such as 12 share sets 0 and 1. Code 3
// gives 0 even in mode 1.
TEST(JobPrintValues, TheCalibrationSetFollowsTheResolutionAndInterleave1)
{
    struct Case {
        int nCode, nPrintMode, nCalib;
    };
    const Case kCases[] = {
        {1, 10, 3}, {2, 10, 5}, {0, 10, 1}, {4, 10, 1}, {1, 0, 2},  {2, 3, 4},
        {0, 2, 0},  {3, 1, 0},  {7, 7, 0},  {-1, 4, 1}, {12, 1, 1}, {12, 0, 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CalibValueOf(c.nCode, c.nPrintMode), c.nCalib) << c.nCode << " " << c.nPrintMode;
}

// Margins go in as millimetres and the left margin comes out in tenths. All band cases fit an
// offset of the band position plus 8: margin 100 at position 20 leaves 100 - 28 = 72, so 720 and a
// band margin of 72. At margin 50 the 22 left is raised to 28 for the band margin only; the left
// margin stays 220, and it may go negative, as -280 shows.
TEST(JobPrintValues, TheColourBandMovesTheMarginAndHasAtLeast28Millimetres)
{
    struct Case {
        int bColorBand, nPos, nMargin, nLeft, nBand;
    };
    const Case kCases[] = {
        {1, 20, 50, 220, 28}, {1, 20, 100, 720, 72}, {1, 20, 0, -280, 28}, {0, 20, 50, 500, 0}, {1, 0, 36, 280, 28},
    };
    for (const Case& c : kCases) {
        JobItem job = Job(0, 0);
        job.bColorBand = c.bColorBand;
        job.nColorBandPos = c.nPos;
        job.nRightMargin = c.nMargin;
        const JobMargins m = JobMarginsOf(job);
        EXPECT_EQ(m.nRtlLeftMargin, c.nLeft) << c.nMargin;
        EXPECT_EQ(m.nColorBandMargin, c.nBand) << c.nMargin;
    }
}

// Main copies lie across the width and sub copies along the length: 1000 x 3 = 3000 dots and 500 x
// 2 = 1000 lines. Millimetres are cut, not rounded: 42.33 x 3 = 126.99 becomes 126.
TEST(JobPrintValues, CounterModeMultipliesTheRasterByTheCopies)
{
    JobItem job = Job(0, 0);
    job.nRepeatMode = 0;
    job.nMainCopyNo = 3;
    job.nSubCopyNo = 2;
    job.nRtlWidth = 1000;
    job.nRtlHeight = 500;
    job.dOriginalWidth = 42.33;
    job.dOriginalHeight = 21.17;
    const JobParameterBlock p = JobParametersOf(job);
    EXPECT_EQ(p.m_nPrintWidthDots, 3000);
    EXPECT_EQ(p.m_nPrintLengthLines, 1000);
    EXPECT_EQ(p.m_nSubCopies, 2);
    EXPECT_EQ(p.m_nMainCopies, 3);
    EXPECT_EQ(p.m_bMultiCopy, 1);
    EXPECT_EQ(p.m_nPrintWidthMm, 126);
    EXPECT_EQ(p.m_nPrintLengthMm, 42);
    EXPECT_EQ(p.m_nMainGapDots, 0);

    PrintTabJobValues tab;
    ApplyJobParameters(p, tab);
    // On the tab, the back copies are the sub copies and the side copies are the main copies.
    EXPECT_EQ(tab.m_nBackCopyNumber, 2);
    EXPECT_EQ(tab.m_bMultiBackCopy, 1);
    EXPECT_EQ(tab.m_nSideCopyNumber, 3);
    EXPECT_EQ(tab.m_bPrintByLength, 0);
}

// The specified size is turned into dots by its length in inches: 254 mm is 10 inches, so 900 x
// 600 gives 9000 dots by 6000 lines. The repeats don't multiply it, unlike the copies in counter
// mode.
TEST(JobPrintValues, LengthModeMeasuresInThePitchOfTheResolutionAndPassMode)
{
    struct Case {
        int nCode, nPrintMode;
        double dWidth, dLength;
        int nDots, nLines;
    };
    // clang-format off
    const Case kCases[] = {
        {7, 0, 254.0, 254.0, 9000, 6000},   // 900 x 600, Normal
        {7, 1, 254.0, 254.0, 4500, 6000},   // Interleave: half the dots across
        {0, 2, 254.0, 25.4, 3000, 600},
        {3, 9, 25.4, 25.4, 600, 2400},
        {20, 0, 25.4, 25.4, 600, 300},      // an unknown code measures 300 along
    };
    // clang-format on
    for (const Case& c : kCases) {
        // The arguments change places against the case, which lists the code before the mode.
        JobItem job = Job(c.nPrintMode, c.nCode);
        job.nRepeatMode = 1;
        job.nMainRepeat = 2;
        job.dMainRepeat = 2.5;
        job.nSubRepeat = 1;
        job.dSpecifiedWidth = c.dWidth;
        job.dSpecifiedLength = c.dLength;
        const JobParameterBlock p = JobParametersOf(job);
        // One dot of tolerance allows for the floating-point conversion from millimetres to dots.
        EXPECT_NEAR(p.m_nPrintWidthDots, c.nDots, 1) << c.nCode << " " << c.nPrintMode;
        EXPECT_NEAR(p.m_nPrintLengthLines, c.nLines, 1) << c.nCode << " " << c.nPrintMode;
        // The whole repeat count and the fractional one are carried side by side, 2 and 2.5,
        // neither derived from the other. Two main repeats don't turn on multi copy while the sub
        // repeat is 1.
        EXPECT_EQ(p.m_nMainCopies, 2);
        EXPECT_EQ(p.m_dMainCopies, 2.5);
        EXPECT_EQ(p.m_bMultiCopy, 0);
        PrintTabJobValues tab;
        ApplyJobParameters(p, tab);
        EXPECT_EQ(tab.m_bPrintByLength, 1);
        // Compared with the block and not with the case, so this must match exactly: the tab takes
        // over the computed values unchanged.
        EXPECT_EQ(tab.m_nWidthLines, p.m_nPrintWidthDots);
        EXPECT_EQ(tab.m_nLengthLines, p.m_nPrintLengthLines);
    }
}

TEST(JobPrintValues, ThePrintStartBlockListsTheJobLineByLine)
{
    JobItem job = Job(10, 1);
    job.strFilePath = "D:\\PX-7362\\RIPFILE\\a.rtl";
    job.nFileSize = 123456;
    job.nOrderNo = 2;
    job.nRepeatMode = 1;
    job.nMainLength = 500;
    job.nSubLength = 700;
    job.nRtlWidth = 1200;
    job.nRtlHeight = 600;
    job.dOriginalWidth = 50.8;
    job.dOriginalHeight = 12.7;
    job.dSpecifiedWidth = 500.0;
    job.dSpecifiedLength = 700.0;
    job.nRightMargin = 30;
    job.nDirection = 1;
    job.nDotType = 3;
    job.bColorBand = 1;
    job.nColorBandPos = 20;
    // The whole vector is compared, so the order of lines, the spacing and the final newlines all
    // count, down to the missing space in "20[mm]". Main Length and Specified Width both read 500
    // here but come from separate fields.
    const std::vector<CString> expected = {
        "------------ Print Start ------------\n",
        "File Path : D:\\PX-7362\\RIPFILE\\a.rtl\n",
        "File Size : 123456 [bytes]\n",
        "Order Number : 2\n",
        "Repeat : Length\n",
        "Main Length : 500 [mm]\n",
        "Sub Length : 700 [mm]\n",
        "RTL Width : 1200 [dot]\n",
        "RTL Height : 600 [dot]\n",
        "DPI : 600x1200\n",
        "Original Width : 50.80 [mm]\n",
        "Original Height : 12.70 [mm]\n",
        "Specified Width : 500.00 [mm]\n",
        "Specified Length : 700.00 [mm]\n",
        "Right Margin : 30 [mm]\n",
        "Direction : UNI\n",
        "Print Mode : Interleave 1 - Fine 1\n",
        "Dot Type : Variable 3\n",
        "Color Band : ON\n",
        "Color Band Position : 20[mm]\n",
    };
    EXPECT_EQ(PrintStartLogLines(job), expected);
}

// An unknown print mode such as 99 is logged as Normal and an unknown code such as -3 as 600x300,
// but an unknown dot type drops its line. Code 7 has no DPI line either, although length mode
// measures it at 900 x 600.
TEST(JobPrintValues, TheDpiPrintModeAndDotTypeLinesFollowTheirTables)
{
    struct Case {
        int nCode, nPrintMode, nDotType;
        const char* pszDpi; // nullptr: no DPI line
        const char* pszMode;
        const char* pszDot; // nullptr: no dot type line
    };
    const Case kCases[] = {
        {7, 0, 0, nullptr, "Print Mode : Normal\n", "Dot Type : Fixed 1 [dpd]\n"},
        {4, 99, 2, "DPI : 600x300\n", "Print Mode : Normal\n", "Dot Type : Fixed 3 [dpd]\n"},
        {-3, 5, 7, "DPI : 600x300\n", "Print Mode : Interleave 2 - Fine 3\n", nullptr},
        {5, 6, 1, "DPI : 600x900\n", "Print Mode : Normal - Fine 2\n", "Dot Type : Fixed 2 [dpd]\n"},
    };
    for (const Case& c : kCases) {
        JobItem job = Job(c.nPrintMode, c.nCode);
        job.nDotType = c.nDotType;
        const std::vector<CString> lines = PrintStartLogLines(job);
        // Matches a complete line including its newline, wherever it stands, because left-out
        // lines shift the positions of the rest.
        auto has = [&](const char* psz) { return std::find(lines.begin(), lines.end(), CString(psz)) != lines.end(); };
        // Looks for the prefix at the start of a line, so for a code without a DPI line any
        // resolution at all fails the check, not just one particular value.
        const bool bAnyDpi
            = std::any_of(lines.begin(), lines.end(), [](const CString& s) { return s.Find("DPI :") == 0; });
        EXPECT_EQ(bAnyDpi, c.pszDpi != nullptr) << c.nCode;
        if (c.pszDpi) {
            EXPECT_TRUE(has(c.pszDpi)) << c.nCode;
        }
        EXPECT_TRUE(has(c.pszMode)) << c.nPrintMode;
        const bool bAnyDot
            = std::any_of(lines.begin(), lines.end(), [](const CString& s) { return s.Find("Dot Type") == 0; });
        EXPECT_EQ(bAnyDot, c.pszDot != nullptr) << c.nDotType;
        if (c.pszDot) {
            EXPECT_TRUE(has(c.pszDot)) << c.nDotType;
        }
        EXPECT_TRUE(has("Color Band : OFF\n"));
        // The repeat mode isn't set in this test, so the JobItem default has to be counter mode.
        EXPECT_TRUE(has("Repeat : Counter\n"));
    }
}

} // namespace
