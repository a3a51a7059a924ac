/*
 * Turns the settings of one job row into the numbers and log lines a print start needs. Print mode
 * and resolution code are looked up in fixed tables, with a fallback for values outside them. Copy
 * counts or specified lengths, depending on the repeat mode, become a parameter block, which
 * ApplyJobParameters then hands to the print tab's values. The functions keep no state: each
 * result depends on its arguments alone.
 */
#include "screens/jobs/job_print_values.h"

#include <array>

namespace {

// The print mode is the index. Modes run in threes with pass modes 0, 1 and 2, so mode 7 is the
// second of the third group: pass mode 1 with two layers.
constexpr std::array<JobVariant, 12> kJobVariants = {{
    {0, 0, 0, 0, 0},   // Normal
    {1, 0, 0, 0, 0},   // Interleave 1
    {2, 0, 0, 0, 0},   // Interleave 2
    {0, 100, 1, 0, 0}, // Normal - Fine 3
    {1, 100, 1, 0, 0}, // Interleave 1 - Fine 3
    {2, 100, 1, 0, 0}, // Interleave 2 - Fine 3
    {0, 100, 0, 1, 0}, // Normal - Fine 2
    {1, 100, 0, 1, 0}, // Interleave 1 - Fine 2
    {2, 100, 0, 1, 0}, // Interleave 2 - Fine 2
    {0, 200, 1, 0, 0}, // Normal - Fine 1
    {1, 200, 1, 0, 0}, // Interleave 1 - Fine 1
    {2, 200, 1, 0, 0}, // Interleave 2 - Fine 1
}};

// Indexed by the same print mode as kJobVariants, so both tables must keep the same order and
// length.
constexpr std::array<const char*, 12> kPrintModeLogNames = {
    "Normal",          "Interleave 1",          "Interleave 2",
    "Normal - Fine 3", "Interleave 1 - Fine 3", "Interleave 2 - Fine 3",
    "Normal - Fine 2", "Interleave 1 - Fine 2", "Interleave 2 - Fine 2",
    "Normal - Fine 1", "Interleave 1 - Fine 1", "Interleave 2 - Fine 1",
};

// The DPI line of resolution codes 0 to 5; 6 to 11 write none, any other code the 300 line.
constexpr std::array<const char*, 6> kDpiLogNames
    = {"600x600", "600x1200", "600x1800", "600x2400", "600x300", "600x900"};

// Indexed by dot type; a type outside the table gets no log line.
constexpr std::array<const char*, 4> kDotTypeLogNames
    = {"Fixed 1 [dpd]", "Fixed 2 [dpd]", "Fixed 3 [dpd]", "Variable 3"};

// Dots along per inch of each resolution code; any other code 300.
constexpr std::array<int, 12> kDpiAlong = {600, 1200, 1800, 2400, 300, 900, 300, 600, 900, 1200, 1800, 2400};

constexpr int kColorBandGapMm = 8;
// In mm, like the margin it is compared with in JobMarginsOf.
constexpr int kMinColorBandMargin = 28;

bool IsKnownPrintMode(int nPrintMode)
{
    return nPrintMode >= 0 && nPrintMode < static_cast<int>(kJobVariants.size());
}

// Every code outside 6 to 11, unknown ones included, counts as 600 across.
bool Is900Across(int nResolutionCode)
{
    return nResolutionCode >= 6 && nResolutionCode <= 11;
}

double PitchAcrossMm(const JobItem& job)
{
    // Interleave 1 and 2 both halve the dots across. At 600 the pitch grows from 25.4 / 600 =
    // 0.0423 mm to 25.4 / 300 = 0.0847 mm; at 900 it is taken from 450.
    const bool bInterleave = JobVariantOf(job.nPrintMode).nPassMode != 0;
    const int nDpi = Is900Across(job.nResolutionCode) ? 900 : 600;
    return 25.4 / (bInterleave ? nDpi / 2 : nDpi);
}

double PitchAlongMm(int nResolutionCode)
{
    // The range check comes before the table access, so an unknown code gives 25.4 / 300 mm
    // instead of reading past the table.
    const bool bKnown = nResolutionCode >= 0 && nResolutionCode < static_cast<int>(kDpiAlong.size());
    return 25.4 / (bKnown ? kDpiAlong[static_cast<std::size_t>(nResolutionCode)] : 300);
}

CString Line(const char* pszFormat)
{
    return CString(pszFormat);
}

// The value goes straight into a printf-style format, so its type must match the specifier. That
// is why the file size is cast to long for %ld and a path is passed as GetString() for %s.
template <class T>
CString Line(const char* pszFormat, T value)
{
    CString s;
    s.Format(pszFormat, value);
    return s;
}

} // namespace

JobVariant JobVariantOf(int nPrintMode)
{
    // The empty JobVariant has the same values as the table's first entry.
    return IsKnownPrintMode(nPrintMode) ? kJobVariants[static_cast<std::size_t>(nPrintMode)] : JobVariant{};
}

int CalibValueOf(int nResolutionCode, int nPrintMode)
{
    // These are the modes whose pass mode is 1. Interleave 2 shares the sets of Normal: with code
    // 1, mode 4 gives 3 while modes 3 and 5 give 2.
    const bool bInterleave1 = nPrintMode == 1 || nPrintMode == 4 || nPrintMode == 7 || nPrintMode == 10;
    switch (nResolutionCode) {
    case 1: return bInterleave1 ? 3 : 2;
    case 2: return bInterleave1 ? 5 : 4;
    // Codes 3 and 5 to 11 give set 0 whatever the print mode.
    case 3:
    // clang-format off
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: return 0;
    // clang-format on
    default: return bInterleave1 ? 1 : 0; // 0, 4 and every code outside 0 to 11
    }
}

JobMargins JobMarginsOf(const JobItem& job)
{
    JobMargins m;
    if (job.bColorBand == 0) {
        // From mm to 0.1 mm: a right margin of 15 gives 150. The colour band margin keeps its 0.
        m.nRtlLeftMargin = job.nRightMargin * 10;
        return m;
    }
    // The band's gap and position are taken off the margin first. Margin 50 and position 10 give
    // (50 - 8 - 10) * 10 = 320, and a band margin of 32.
    m.nRtlLeftMargin = (job.nRightMargin - kColorBandGapMm - job.nColorBandPos) * 10;
    m.nColorBandMargin = m.nRtlLeftMargin / 10;
    // Margin 30 and position 10 give 12, which is raised to 28; nRtlLeftMargin stays at 120.
    if (m.nColorBandMargin <= kMinColorBandMargin)
        m.nColorBandMargin = kMinColorBandMargin;
    return m;
}

JobParameterBlock JobParametersOf(const JobItem& job)
{
    JobParameterBlock p;
    p.m_nJobRepeatMode = job.nRepeatMode;
    // Repeat mode 0 counts copies, so the size is the original times the copies. Any other mode
    // starts from the specified size and takes the repeats from the row.
    if (job.nRepeatMode == 0) {
        p.m_nMainCopies = job.nMainCopyNo;
        p.m_dMainCopies = job.nMainCopyNo;
        p.m_nSubCopies = job.nSubCopyNo;
        // The product is truncated, not each copy: 3 copies of 100.5 mm give 301.
        p.m_nPrintWidthMm = TruncToInt(job.nMainCopyNo * job.dOriginalWidth);
        p.m_nPrintLengthMm = TruncToInt(job.nSubCopyNo * job.dOriginalHeight);
        // Dots come from the file's own pixel size, so no pitch or rounding enters here.
        p.m_nPrintWidthDots = job.nRtlWidth * job.nMainCopyNo;
        p.m_nPrintLengthLines = job.nRtlHeight * job.nSubCopyNo;
    } else {
        // The repeat is passed on both as a whole number and with its fraction, since a specified
        // width need not hold a whole number of copies.
        p.m_nMainCopies = job.nMainRepeat;
        p.m_dMainCopies = job.dMainRepeat;
        p.m_nSubCopies = job.nSubRepeat;
        p.m_nPrintWidthMm = TruncToInt(job.dSpecifiedWidth);
        p.m_nPrintLengthMm = TruncToInt(job.dSpecifiedLength);
        // 1000 mm at 600 across gives 23622 dots, and 11811 with interleave, where the pitch is
        // doubled.
        p.m_nPrintWidthDots = TruncToInt(job.dSpecifiedWidth / PitchAcrossMm(job));
        p.m_nPrintLengthLines = TruncToInt(job.dSpecifiedLength / PitchAlongMm(job.nResolutionCode));
    }
    // Only copies along the feed count here; several copies side by side leave it 0.
    p.m_bMultiCopy = p.m_nSubCopies > 1 ? 1 : 0;
    p.m_nMainGap = TruncToInt(job.dMainGap);
    p.m_dMainGapMm = p.m_nMainGap / 10.0;
    p.m_nMainGapDots = TruncToInt(job.dMainGap / (25.4 / 600));
    p.m_nMainGapHalfDots = TruncToInt(job.dMainGap / (25.4 / 300));
    p.m_nSubGap = TruncToInt(job.dSubGap);
    return p;
}

void ApplyJobParameters(const JobParameterBlock& p, PrintTabJobValues& tab)
{
    tab.m_nBackCopyNumber = p.m_nSubCopies;
    tab.m_bMultiBackCopy = p.m_bMultiCopy;
    // The count starts again at 0 for the new job.
    tab.m_nCopyCount = 0;
    tab.m_nSideCopyNumber = p.m_nMainCopies;
    tab.m_nSideCopyMarginDots600 = p.m_nMainGapDots;
    tab.m_nSideCopyMarginDots300 = p.m_nMainGapHalfDots;
    // Any repeat mode other than 0 becomes 1.
    tab.m_bPrintByLength = p.m_nJobRepeatMode != 0 ? 1 : 0;
    tab.m_nWidthLines = p.m_nPrintWidthDots;
    tab.m_nLengthLines = p.m_nPrintLengthLines;
}

void FillJobRowPrintValues(const JobItem& job, JobRowPrintValues& row)
{
    row.m_bLengthMode = job.nRepeatMode != 0 ? 1 : 0;
    row.m_nMainCopyNo = job.nMainCopyNo;
    row.m_nSubCopyNo = job.nSubCopyNo;
    row.m_nMainRepeat = job.nMainRepeat;
    // The dots stored in the row are used here, while JobParametersOf works its own out from the
    // mm sizes.
    row.m_nSpecWidthDots = job.nSpecifiedWidthDots;
    row.m_nSpecLengthLines = job.nSpecifiedLengthDots;
    row.m_bColorBand = job.bColorBand;
    row.m_nColorBandPos = job.nColorBandPos;
    row.m_dSpecLengthMm = job.dSpecifiedLength;
    row.m_nProgress = job.nProgress;
}

std::vector<CString> PrintStartLogLines(const JobItem& job)
{
    // These four lines open every block; the ones after them depend on the row.
    std::vector<CString> lines = {
        Line("------------ Print Start ------------\n"),
        Line("File Path : %s\n", job.strFilePath.GetString()),
        Line("File Size : %ld [bytes]\n", static_cast<long>(job.nFileSize)),
        Line("Order Number : %d\n", job.nOrderNo),
    };
    if (job.nRepeatMode == 0) {
        lines.push_back(Line("Repeat : Counter\n"));
        lines.push_back(Line("Main Copy No : %d\n", job.nMainCopyNo));
        lines.push_back(Line("Sub Copy No : %d\n", job.nSubCopyNo));
    } else {
        lines.push_back(Line("Repeat : Length\n"));
        lines.push_back(Line("Main Length : %d [mm]\n", job.nMainLength));
        lines.push_back(Line("Sub Length : %d [mm]\n", job.nSubLength));
    }
    lines.push_back(Line("RTL Width : %d [dot]\n", job.nRtlWidth));
    lines.push_back(Line("RTL Height : %d [dot]\n", job.nRtlHeight));
    if (job.nResolutionCode >= 0 && job.nResolutionCode < static_cast<int>(kDpiLogNames.size()))
        lines.push_back(Line("DPI : %s\n", kDpiLogNames[static_cast<std::size_t>(job.nResolutionCode)]));
    else if (job.nResolutionCode < 0 || job.nResolutionCode > 11)
        lines.push_back(Line("DPI : 600x300\n"));
    lines.push_back(Line("Original Width : %.2f [mm]\n", job.dOriginalWidth));
    lines.push_back(Line("Original Height : %.2f [mm]\n", job.dOriginalHeight));
    lines.push_back(Line("Specified Width : %.2f [mm]\n", job.dSpecifiedWidth));
    lines.push_back(Line("Specified Length : %.2f [mm]\n", job.dSpecifiedLength));
    lines.push_back(Line("Right Margin : %d [mm]\n", job.nRightMargin));
    lines.push_back(Line(job.nDirection == 0 ? "Direction : BI\n" : "Direction : UNI\n"));
    // An unknown mode is logged as Normal, in step with what JobVariantOf returns for it.
    lines.push_back(
        Line("Print Mode : %s\n",
             kPrintModeLogNames[IsKnownPrintMode(job.nPrintMode) ? static_cast<std::size_t>(job.nPrintMode) : 0]));
    if (job.nDotType >= 0 && job.nDotType < static_cast<int>(kDotTypeLogNames.size()))
        lines.push_back(Line("Dot Type : %s\n", kDotTypeLogNames[static_cast<std::size_t>(job.nDotType)]));
    if (job.bColorBand == 0) {
        lines.push_back(Line("Color Band : OFF\n"));
    } else {
        lines.push_back(Line("Color Band : ON\n"));
        lines.push_back(Line("Color Band Position : %d[mm]\n", job.nColorBandPos));
    }
    return lines;
}
