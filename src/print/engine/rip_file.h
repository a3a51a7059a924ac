#pragma once
// CRipFile: the reader of the RTL job files ("RIP files"): header check and file information,
// device lines into raster rows, and the end check. One stream per reader; user-interface
// thread only.

#include "platform/cstring.h"
#include "platform/win_types.h"
#include "print/engine/resolution.h"
#include "print/pack/head_line.h"

#include <cstdio>
#include <memory>

class CRipBandRead;

class CRipFile {
public:
    CRipFile();
    ~CRipFile();
    CRipFile(const CRipFile&) = delete;
    CRipFile& operator=(const CRipFile&) = delete;

    // 0, or 0xFF when m_strFilePath cannot be opened.
    BYTE Open();
    void Close();

    // Header from the file's first byte; leaves the stream at the first device line (at the
    // end of the last one in reverse line order). bKeepDirection keeps m_nPrintDir.
    int DeviceHeader(BOOL bKeepDirection);
    // Header values only; the stream stays right after the header.
    int ReadHeaderInfo();
    // Opens, reads the header with sizes and dpi, closes. A failure leaves the file open.
    int ReadJobInfo();
    int GetResolutionIndex() const;
    // The stream must stand at the end marker, and the file end after it.
    int DeviceClose();
    int CheckEndMarker();

    int ReadEscNumber(char chGroup, char chFinal);
    int ReadDigits(char chGroup, char chFinal, int* pnBytes);
    int ScanFirstLine(char chGroup, char chPrefix, char chFinal);

    // ---- device lines ----
    // ppRows: eight RasterRow buffers by head (DeviceLinePlanes: by plane in file order).
    // 0 when the whole line was consumed, -1 when a plane's row command is malformed or its
    // byte count does not fit the buffer; a short plane shows its message and reading goes on.
    int ReadRowCommand(char chGroup, char chPrefix, char chFinal);
    int DeviceLineMode0(RasterRow* const* ppRows, int nPlanes);
    int DeviceLineMode2(RasterRow* const* ppRows, int nPlanes);
    int DeviceLineMode1(RasterRow* const* ppRows, RasterRow* const* ppUnused);
    int CopyFileLineC1A(RasterRow* const* ppRows, RasterRow* const* ppUnused);
    int DeviceLineMode1C1B(RasterRow* const* ppRows, RasterRow* const* ppUnused);
    int CopyFileLineC1B(RasterRow* const* ppRows, RasterRow* const* ppUnused);
    // The file check's read: buffers of m_nRasterWidth / 4 + 36 bytes, no margin; a short
    // plane fails the line without a message.
    int DeviceLinePlanes(RasterRow* const* ppRows);

    // The band engines' row buffers, which the readers must know before a job's first line:
    // every row goes after nSkipBytes of blank margin, ((m_nMarginDots + m_nStartDots) / 4
    // of band engine A), and may fill nRowBytes after the length word (m_nLineLen).
    void SetRowLayout(DWORD nSkipBytes, DWORD nRowBytes);

    // While a line feeder reads a band, the device lines go through CRipBandRead: their data
    // bytes reach the rows at CompleteBandRows (one task per head) or at the latest at
    // EndBandRead. Any other use of the stream in between first completes them.
    void BeginBandRead();
    void CompleteBandRows();
    void EndBandRead();
    // The band read's window is had at the job start and touched on workers (band engines'
    // WarmUpPages); true once it is.
    void WarmUpBandRead();
    bool BandReadWarm() const;

    CString m_strFilePath;
    FILE* m_pFile = nullptr;
    int m_nRasterWidth = 0;
    int m_nRasterWidthOrg = 0;
    int m_nRasterHeight = 0;
    int m_nRasterHeightOrg = 0;
    int m_nRasterParamM = 0;
    int m_nRasterParamB = 0;
    int m_nResolutionCode = 0;
    CString m_strResolutionName[kResolutionCount];
    int m_nPrintDir = 0;
    double m_dWidthMm = 0.0;
    double m_dLengthMm = 0.0;
    int m_nDpiAcross = 0;
    int m_nDpiAlong = 0;
    int m_nDoubleStrike = 0;
    int m_nFirstRowCmdLen = 0;
    int m_nFirstRowBytes = 0;
    int m_nDeviceLineBytes = 0;
    int m_bHoriMirror = 0;
    int m_bVertMirror = 0;
    DWORD m_nRowSkip = 0;
    DWORD m_nRowRoom = 0;

private:
    void SettleBandRead();
    // The band read when one is on, started at the stream's position; else nullptr.
    CRipBandRead* BandRead();
    long long Tell();
    bool SeekTo(long long llPos);

    enum class Sizes { kNone, kMillimetres, kMillimetresAndDpi };
    int ReadHeaderValues(bool bStoreDirection, Sizes sizes);
    bool SeekOverDeviceLines();
    bool StepBackOneLine();
    int ReadBandLine(const char* const* ppMessages, BYTE* const* ppKept, int* pnKeptBytes, RasterRow* const* ppRows);
    int CopyKeptLine(BYTE* const* ppKept, int nKeptBytes, RasterRow* const* ppRows);

    bool m_bBandRead = false;
    std::unique_ptr<CRipBandRead> m_pBandRead;
};
