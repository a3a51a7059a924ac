#pragma once
// The texts the job tab shows for a job, in the current language: the list columns, the
// RTL file information panel and the print settings panel. nUnitSystem 1 shows lengths in
// inches, any other value in millimetres.

#include "screens/jobs/job_item.h"

#include <array>

inline constexpr int kJobListColumns = 10;

CString JobStatusText(int nStatus); // empty for a value outside 0 to 6
// The status a job page shows for a job file: its status, or the file error when its
// header cannot be read.
CString JobRowStatusText(const JobItem& job);
CString PrintModeText(int nPrintMode); // Normal for a value outside 1 to 11
CString DotTypeText(int nDotType);     // empty for a value outside 0 to 3
CString FileSizeText(ULONGLONG nBytes);
CString JobNameOf(const CString& strFileName); // without its last four characters
// The refusal of a print wider than the model's maximum print width: the margin, the image
// and their sum in millimetres.
void ShowMaxPrintWidthMessage(double dMargin, double dWidth, double dTotal);

// Columns 0 to 9 of list row nRow; the image size comes from the file's header, and a
// header that cannot be read shows the file error for the status and no size.
std::array<CString, kJobListColumns> JobListRowTexts(const JobItem& job, int nRow);

// The RTL file information panel, the header read again from the job file.
struct RtlInfoTexts {
    CString strJobName;       // 1187
    CString strDpiAcross;     // 1604
    CString strDpiAlong;      // 1605
    CString strWidth;         // 1606
    CString strHeight;        // 1607
    CString strFileSize;      // 1608
    CString strImageSize;     // 1609
    CString strStatus;        // 1610
    CString strMemo;          // 1603
    bool bHeaderRead = false; // else the header values are the reader's zeros
};
RtlInfoTexts MakeRtlInfoTexts(const JobItem& job, int nUnitSystem);

// The print settings panel.
struct JobSettingsTexts {
    CString strStatus;          // 1610
    bool bLengthMode = false;   // 1019 checked, else 1018
    CString strMain;            // 1006
    CString strSub;             // 1614
    CString strSpecifiedWidth;  // 1611
    CString strSpecifiedLength; // 1612
    CString strRightMargin;     // 1169
    CString strDirection;       // 1615
    CString strPrintMode;       // 1138
    CString strDotType;         // 1613
    CString strColorBand;       // 1012
    CString strLocation;        // 1013
};
JobSettingsTexts MakeJobSettingsTexts(const JobItem& job, int nUnitSystem);
