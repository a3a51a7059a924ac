#pragma once
// CInkUsageRip: the ink-usage scanner. Reads a job file once on the ink-usage thread, through a
// stream of its own, counts the two-bit pixels of every plane by value and weighs them with
// the drop volumes into eight totals in picolitres (C, M, Y, K, R, O, B, LK).

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <cstdio>
#include <functional>

// The settings of the job row that the scan counts for, copied when the job starts: the job
// table may move on to the next job while the scan still runs.
struct InkUsageJobSettings {
    int m_bLengthMode = 0;      // 0: copies by counter; else by length
    int m_nMainCopyNo = 1;      // counter mode: copies across
    int m_nSubCopyNo = 1;       // counter mode: copies along the feed
    int m_nMainRepeat = 1;      // length mode: copies of the row across the specified width
    int m_nSpecWidthDots = 0;   // length mode: the specified width in pixels
    int m_nSpecLengthLines = 0; // length mode: the lines counted
};

class CInkUsageRip {
public:
    CInkUsageRip() = default;
    ~CInkUsageRip();
    CInkUsageRip(const CInkUsageRip&) = delete;
    CInkUsageRip& operator=(const CInkUsageRip&) = delete;

    // 0: m_ullInkUsage holds the totals; -1: the file could not be read; -2: asked to stop.
    int CountInkUsage();

    BYTE Open();
    void Close();
    int ReadHeader();
    int ReadLine(BYTE* const* ppPlaneBuf);
    int CheckEndMarker();
    int ReadEscNumber(char chGroup, char chFinal);
    int ReadRowCommand(char chGroup, char chPrefix, char chFinal);
    int AllocPlaneBuffers();
    void FreePlaneBuffers();

    CString m_strFilePath;
    FILE* m_pFile = nullptr;
    int m_nRasterWidth = 0;
    int m_nRasterHeight = 0;
    int m_nRasterParamM = 0;
    int m_nResolutionCode = 0;
    int m_nPrintDir = 0;
    int m_nRasterParamB = 0;
    ULONGLONG m_ullDotCount[8][4] = {};
    ULONGLONG m_ullInkUsage[8] = {};
    BYTE* m_pPlaneBuf[8] = {};
    int m_nLineBytes = 0;
    int m_nBufBytes = 0;

    InkUsageJobSettings m_jobSettings;
    // The job start's scan ticket (g_inkUsageHandover); 0 for a scan that no job start opened.
    DWORD m_nScanTicket = 0;
    // Where the message of a short plane goes, from the scan's thread: what the scan's starter
    // hands over, or a message box.
    std::function<void(const char*)> m_fnShortPlane = ShowInBox;

private:
    static void ShowInBox(const char* pszMessage);

    bool StopRequested() const;
    void CountPlaneBytes(DWORD nFirst, DWORD nEnd);
    int EndScan(int nResult);
};
