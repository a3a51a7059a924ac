/*
 * Holds the job table with the current-row index and pointer, and the helpers that fill and format
 * its rows. A row starts with the constructor's placeholder values; ApplyHeaderDefaults then
 * overwrites its settings from a RIP header that has already been read, narrowing millimetres
 * through TruncToInt. The formatting functions only return text.
 */
#include "screens/jobs/job_item.h"

#include "print/engine/rip_file.h"

#include <cmath>
#include <limits>

JobItem g_arrJobTable[kJobTableRows];
int g_nCurJobRow = 0;
JobItem* g_pCurJob = &g_arrJobTable[0];

namespace {
constexpr int kDefaultColorBandPosMm = 20;
} // namespace

JobItem::JobItem()
    : nFileSize(0), bSettingDone(0), nStatus(JOB_RECEIVED), nOrderNo(0), nProgress(0), nRepeatMode(0), nMainCopyNo(1),
      nSubCopyNo(1), nMainLength(1), nSubLength(1), nMainRepeat(1), dMainRepeat(1.0), nSubRepeat(1), dMainGap(0.0),
      dSubGap(0.0), nRtlWidth(1), nRtlHeight(1), nResolutionCode(0), dOriginalWidth(1.0), dOriginalHeight(1.0),
      dSpecifiedWidth(1.0), dSpecifiedLength(1.0), nSpecifiedWidthDots(1), nSpecifiedLengthDots(1), nRightMargin(0),
      nDirection(0), nPrintMode(0), nDotType(0), bColorBand(1), nColorBandPos(kDefaultColorBandPosMm)
{
}

int TruncToInt(double d)
{
    // NaN fails both range comparisons below, so it must be caught here before the cast, which is
    // undefined for it.
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

void ApplyHeaderDefaults(JobItem& job, const CRipFile& rip)
{
    job.nResolutionCode = rip.m_nResolutionCode;
    job.nRepeatMode = 0;
    job.nMainCopyNo = 1;
    job.nSubCopyNo = 1;
    // The int lengths drop the fraction that the double sizes below keep: 1371.6 mm gives 1371
    // here and 1371.6 in dSpecifiedWidth.
    job.nMainLength = TruncToInt(rip.m_dWidthMm);
    job.nSubLength = TruncToInt(rip.m_dLengthMm);
    job.nMainRepeat = 1;
    job.dMainRepeat = 1.0;
    job.nSubRepeat = 1;
    job.dMainGap = 0.0;
    job.dSubGap = 0.0;
    job.nRtlWidth = rip.m_nRasterWidth;
    job.nRtlHeight = rip.m_nRasterHeight;
    job.dOriginalWidth = rip.m_dWidthMm;
    job.dOriginalHeight = rip.m_dLengthMm;
    job.dSpecifiedWidth = rip.m_dWidthMm;
    job.dSpecifiedLength = rip.m_dLengthMm;
    job.nSpecifiedWidthDots = rip.m_nRasterWidth;
    job.nSpecifiedLengthDots = rip.m_nRasterHeight;
    job.nRightMargin = 0;
    job.nDirection = rip.m_nPrintDir;
    job.nPrintMode = rip.m_nRasterParamM;
    job.nDotType = rip.m_nRasterParamB;
    job.bColorBand = 1;
    job.nColorBandPos = kDefaultColorBandPosMm;
}

// The argument's type picks the overload, so it must match the format: a double for "%.2f", an int
// for "%d".
CString Formatted(const char* pszFormat, double d)
{
    CString s;
    s.Format(pszFormat, d);
    return s;
}

CString Formatted(const char* pszFormat, int n)
{
    CString s;
    s.Format(pszFormat, n);
    return s;
}

CString FormatFileTime(const FILETIME& ft)
{
    FILETIME local;
    SYSTEMTIME st;
    // If either conversion fails the text is empty, and st is never read unfilled.
    if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st))
        return CString();
    CString s;
    s.Format("%04d-%02d-%02d %02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
    return s;
}
