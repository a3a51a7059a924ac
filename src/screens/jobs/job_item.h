#pragma once
// JobItem: one row of the job list, an RTL job file of the job folder with the operator's
// settings for it, its status, print order and progress. g_arrJobTable holds the rows; the
// job being printed is g_pCurJob. User-interface thread only.

#include "platform/ctime.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

class CRipFile;

enum JobStatus {
    JOB_RECEIVED = 0,
    JOB_STANDBY = 1,
    JOB_PRINT_WAIT = 2,
    JOB_PRINTING = 3,
    JOB_PAUSE = 4,
    JOB_PRINTED = 5,
    JOB_ABORT = 6,
};

inline constexpr int kJobTableRows = 256;
inline constexpr const char* kJobFolder = "D:\\PX-7362\\RIPFILE\\";

// Sizes in millimetres unless marked as dots or lines. A row is built blank.
struct JobItem {
    JobItem();

    CString strFilePath;
    CString strFileName; // with its ".rtl"
    ULONGLONG nFileSize;
    FILETIME ftCreationTime;
    FILETIME ftLastWriteTime;
    CString strMemo;
    int bSettingDone; // Job Setting confirmed: the job may be ordered
    int nStatus;      // JobStatus
    int nOrderNo;     // 1 to the order count; 0 = not ordered
    int nProgress;    // percent
    int nRepeatMode;  // 0 Counter, 1 Length
    int nMainCopyNo;
    int nSubCopyNo;
    int nMainLength;
    int nSubLength;
    int nMainRepeat;
    double dMainRepeat;
    int nSubRepeat;
    double dMainGap;
    double dSubGap;
    int nRtlWidth;       // dots
    int nRtlHeight;      // lines
    int nResolutionCode; // 0 to 11
    double dOriginalWidth;
    double dOriginalHeight;
    double dSpecifiedWidth;
    double dSpecifiedLength;
    int nSpecifiedWidthDots;
    int nSpecifiedLengthDots;
    int nRightMargin;
    int nDirection; // 0 bidirectional, else unidirectional
    int nPrintMode; // 0 to 11
    int nDotType;   // 0 to 3
    int bColorBand;
    int nColorBandPos;
};

// The settings a job file gets from its RTL header (the reader after ReadJobInfo): the
// resolution code and every setting from nRepeatMode to nColorBandPos. Path, name, size,
// times, memo, status, order and progress are left alone.
void ApplyHeaderDefaults(JobItem& job, const CRipFile& rip);

// One number put into a printf format, as the job screens' texts are made.
CString Formatted(const char* pszFormat, double d);
CString Formatted(const char* pszFormat, int n);

// A job file's time as the job screens show it: local, "%04d-%02d-%02d %02d:%02d".
CString FormatFileTime(const FILETIME& ft);

// Truncation toward zero into the int range (a value beyond it gives the nearest bound).
int TruncToInt(double d);

extern JobItem g_arrJobTable[kJobTableRows];
extern int g_nCurJobRow;
// Always a row of g_arrJobTable: row 0 until a job of the print order is picked.
extern JobItem* g_pCurJob;
