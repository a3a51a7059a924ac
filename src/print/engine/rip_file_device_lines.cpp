// CRipFile's device-line readers: the band engines' readers of the three pass modes, which may
// deliver the lines from the last to the first, and the file check's reader.

#include "print/engine/device_line_reader.h"
#include "print/engine/file_data_buffers.h"
#include "print/engine/rip_band_read.h"
#include "print/engine/rip_file.h"
#include "print/engine/rtl_commands.h"

#include "platform/files.h"

#include <algorithm>
#include <cstring>

int CRipFile::ReadRowCommand(char chGroup, char chPrefix, char chFinal)
{
    SettleBandRead();
    return m_pFile ? rtl::ReadRowCommand(m_pFile, chGroup, chPrefix, chFinal) : -1;
}

// Reverse line order: one device line back from the current position.
bool CRipFile::StepBackOneLine()
{
    const long long llPos = Tell();
    if (m_nDeviceLineBytes <= 0 || llPos < m_nDeviceLineBytes)
        return false;
    return SeekTo(llPos - m_nDeviceLineBytes);
}

int CRipFile::ReadBandLine(const char* const* ppMessages, BYTE* const* ppKept, int* pnKeptBytes,
                           RasterRow* const* ppRows)
{
    if (!m_pFile)
        return -1;
    CRipBandRead* pBand = BandRead();
    const bool bReverse = m_bHoriMirror != 0;
    if (bReverse && !StepBackOneLine())
        return -1;
    rtl::DeviceLineLayout layout;
    layout.pBufferOfPlane = rtl::kPlaneToHead;
    layout.nSkip = m_nRowSkip;
    layout.nRoom = m_nRowRoom;
    layout.ppShortPlaneMessage = ppMessages;
    layout.ppKeptLine = ppKept;
    layout.pnKeptBytes = pnKeptBytes;
    const long long llStart = bReverse ? Tell() : 0;
    if ((pBand ? rtl::ReadDeviceLineFrom(*pBand, layout, ppRows) : rtl::ReadDeviceLine(m_pFile, layout, ppRows)) != 0)
        return -1;
    if (bReverse) {
        // Going back line by line only lands on line starts when every line has the size of
        // the first; any other line would be read from the middle of its neighbours.
        if (Tell() - llStart != m_nDeviceLineBytes)
            return -1;
        // One line before the one just read, where the next call starts.
        StepBackOneLine();
    }
    return 0;
}

int CRipFile::CopyKeptLine(BYTE* const* ppKept, int nKeptBytes, RasterRow* const* ppRows)
{
    if (!ppRows)
        return 0;
    // The kept count was checked against these buffers when it was read.
    const DWORD nSpace = m_nRowRoom > m_nRowSkip ? m_nRowRoom - m_nRowSkip : 0;
    const DWORD n = std::min<DWORD>(nKeptBytes > 0 ? static_cast<DWORD>(nKeptBytes) : 0, nSpace);
    CRipBandRead* pBand = BandRead();
    for (int h = 0; h < rtl::kPlanes; ++h) {
        if (!ppRows[h])
            continue;
        if (ppKept[h] && pBand)
            pBand->CopyKept(h, ppKept[h], ppRows[h] + 4 + m_nRowSkip, n);
        else if (ppKept[h])
            std::memcpy(ppRows[h] + 4 + m_nRowSkip, ppKept[h], n);
        SetRasterRowLength(ppRows[h], n + m_nRowSkip);
    }
    return 0;
}

int CRipFile::DeviceLineMode0(RasterRow* const* ppRows, int)
{
    return ReadBandLine(rtl::kShortPlaneMessagesMode0, nullptr, nullptr, ppRows);
}

int CRipFile::DeviceLineMode2(RasterRow* const* ppRows, int nPlanes)
{
    return DeviceLineMode0(ppRows, nPlanes);
}

int CRipFile::DeviceLineMode1(RasterRow* const* ppRows, RasterRow* const*)
{
    return ReadBandLine(rtl::kShortPlaneMessagesMode1, g_pFileDatBuf_C1A, &g_nFileDatLen, ppRows);
}

int CRipFile::DeviceLineMode1C1B(RasterRow* const* ppRows, RasterRow* const*)
{
    return ReadBandLine(rtl::kShortPlaneMessagesMode1, g_pFileDatBuf_C1B, &g_nFileDatLenC1B, ppRows);
}

int CRipFile::CopyFileLineC1A(RasterRow* const* ppRows, RasterRow* const*)
{
    return CopyKeptLine(g_pFileDatBuf_C1A, g_nFileDatLen, ppRows);
}

int CRipFile::CopyFileLineC1B(RasterRow* const* ppRows, RasterRow* const*)
{
    return CopyKeptLine(g_pFileDatBuf_C1B, g_nFileDatLenC1B, ppRows);
}

int CRipFile::DeviceLinePlanes(RasterRow* const* ppRows)
{
    SettleBandRead();
    rtl::DeviceLineLayout layout;
    layout.nRoom = static_cast<DWORD>(std::max(m_nRasterWidth, 0) / 4 + 32);
    return m_pFile ? rtl::ReadDeviceLine(m_pFile, layout, ppRows) : -1;
}
