/*
 * Estimates a job file's ink by counting the 2-bit pixel values of its eight planes and weighting
 * them by drop size. CountInkUsage opens the file, takes the sizes from the header, allocates a
 * buffer per plane, then reads and counts line by line. Length mode repeats the image across and
 * down to cover the specified size; otherwise one pass is multiplied by the copy numbers. From the
 * line loop on, exits go through EndScan, which closes the file and frees the buffers.
 */
#include "print/engine/ink_usage_rip.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "print/engine/device_line_reader.h"
#include "print/engine/ink_usage_handover.h"
#include "print/engine/print_globals.h"
#include "print/engine/rtl_commands.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

CInkUsageRip::~CInkUsageRip()
{
    Close();
    FreePlaneBuffers();
}

void CInkUsageRip::ShowInBox(const char* pszMessage)
{
    AfxMessageBox(pszMessage, MB_OK);
}

BYTE CInkUsageRip::Open()
{
    // Closing first lets a second Open start again at the top of the file without leaking the
    // handle; length mode relies on this.
    Close();
    m_pFile = _tfopen(m_strFilePath, "rb");
    return m_pFile ? 0 : 0xFF;
}

void CInkUsageRip::Close()
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

int CInkUsageRip::ReadHeader()
{
    if (!m_pFile)
        return -1;
    rtl::Header h;
    const int nResult = rtl::ReadHeader(m_pFile, h, true);
    // Fields are taken over as far as the header was read, even when the result is a failure. With
    // nRead at 5, the width, height and m_nRasterParamM are updated and the others keep their
    // former values.
    if (h.nRead >= 3)
        m_nRasterWidth = h.nRasterWidth;
    if (h.nRead >= 4)
        m_nRasterHeight = h.nRasterHeight;
    if (h.nRead >= 5)
        m_nRasterParamM = h.nParamM;
    if (h.nRead >= 6)
        m_nResolutionCode = h.nResolutionCode;
    if (h.nRead >= 7)
        m_nPrintDir = h.nPrintDir;
    if (h.nRead >= 8)
        m_nRasterParamB = h.nParamB;
    return nResult;
}

int CInkUsageRip::ReadLine(BYTE* const* ppPlaneBuf)
{
    rtl::DeviceLineLayout layout;
    // The room leaves out the 4-byte length word, which the allocation adds on top. A row that
    // announces more than this fails the line instead of overrunning the buffer.
    layout.nRoom = m_nLineBytes > 0 ? static_cast<DWORD>(m_nLineBytes) : 0;
    layout.ppShortPlaneMessage = rtl::kShortPlaneMessagesMode0;
    layout.pfnShortPlane = &m_fnShortPlane;
    return m_pFile ? rtl::ReadDeviceLine(m_pFile, layout, ppPlaneBuf) : -1;
}

int CInkUsageRip::CheckEndMarker()
{
    return m_pFile ? rtl::CheckEndMarker(m_pFile) : -1;
}

int CInkUsageRip::ReadEscNumber(char chGroup, char chFinal)
{
    return m_pFile ? rtl::ReadEscNumber(m_pFile, chGroup, chFinal) : -1;
}

int CInkUsageRip::ReadRowCommand(char chGroup, char chPrefix, char chFinal)
{
    return m_pFile ? rtl::ReadRowCommand(m_pFile, chGroup, chPrefix, chFinal) : -1;
}

int CInkUsageRip::AllocPlaneBuffers()
{
    for (BYTE*& p : m_pPlaneBuf) {
        if (!p)
            p = static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(m_nBufBytes), 1));
        if (!p)
            return -1;
    }
    return 0;
}

void CInkUsageRip::FreePlaneBuffers()
{
    for (BYTE*& p : m_pPlaneBuf) {
        std::free(p);
        // Cleared because the destructor calls this again after a scan has ended, and a second
        // free of the same block would be an error.
        p = nullptr;
    }
}

// The request of the job start, or a later job start that has taken over the totals.
bool CInkUsageRip::StopRequested() const
{
    // A ticket of 0 means the scan is not tied to the handover, so just the global stop flag can
    // end it.
    return g_bInkThreadStop.load() != 0 || (m_nScanTicket != 0 && !g_inkUsageHandover.IsCurrent(m_nScanTicket));
}

// The range indexes the whole buffer, length word included, so callers start at 4. A byte holds
// four pixels: 0x1B adds one each to the counts of values 3, 2, 1 and 0.
void CInkUsageRip::CountPlaneBytes(DWORD nFirst, DWORD nEnd)
{
    for (int p = 0; p < 8; ++p) {
        const BYTE* pBuf = m_pPlaneBuf[p];
        ULONGLONG* pCount = m_ullDotCount[p];
        for (DWORD i = nFirst; i < nEnd; ++i) {
            const BYTE b = pBuf[i];
            ++pCount[b & 3];
            ++pCount[(b >> 2) & 3];
            ++pCount[(b >> 4) & 3];
            ++pCount[(b >> 6) & 3];
        }
    }
}

int CInkUsageRip::EndScan(int nResult)
{
    Close();
    FreePlaneBuffers();
    return nResult;
}

int CInkUsageRip::CountInkUsage()
{
    const InkUsageJobSettings job = m_jobSettings;
    const bool bLengthMode = job.m_bLengthMode != 0;

    if (Open() != 0)
        return -1;
    std::memset(m_ullDotCount, 0, sizeof(m_ullDotCount));
    if (ReadHeader() != 0) {
        Close();
        return -1;
    }

    // Four pixels to a byte plus 64 bytes of slack: a width of 4000 gives 1064.
    m_nLineBytes = m_nRasterWidth / 4 + 64;
    const int nRepeat = bLengthMode ? std::max(job.m_nMainRepeat, 1) : 1;
    const long long llBufBytes = static_cast<long long>(m_nLineBytes + 4) * nRepeat;
    // The product is formed in 64 bits and checked before it is narrowed to the int that the
    // allocation uses.
    if (llBufBytes > INT_MAX) {
        Close();
        return -1;
    }
    m_nBufBytes = static_cast<int>(llBufBytes);
    if (AllocPlaneBuffers() != 0) {
        Close();
        return -1;
    }

    const int nLines = bLengthMode ? job.m_nSpecLengthLines : m_nRasterHeight;
    int nSinceOpen = 0;
    for (int nLine = 0; nLine < nLines; ++nLine) {
        if (bLengthMode && nSinceOpen == m_nRasterHeight) {
            // Length mode runs through the image's lines again until the length is counted.
            if (Open() != 0 || ReadHeader() != 0)
                return EndScan(-1);
            nSinceOpen = 0;
        }
        // Checked once per line. Both tables are zeroed so that a partial count cannot pass for a
        // result, and -2 tells a stop from the -1 of a failure.
        if (StopRequested()) {
            std::memset(m_ullDotCount, 0, sizeof(m_ullDotCount));
            std::memset(m_ullInkUsage, 0, sizeof(m_ullInkUsage));
            return EndScan(-2);
        }
        if (ReadLine(m_pPlaneBuf) != 0)
            return EndScan(-1);
        ++nSinceOpen;

        // Every plane of the line is counted over the first plane's count.
        const DWORD n = RasterRowLength(m_pPlaneBuf[0]);
        if (!bLengthMode) {
            CountPlaneBytes(4, 4 + n);
        } else {
            // The row's copies side by side across the specified width, then its width counted.
            for (int p = 0; p < 8; ++p)
                for (int k = 1; k < nRepeat; ++k)
                    std::memmove(m_pPlaneBuf[p] + 4 + static_cast<std::size_t>(k) * n, m_pPlaneBuf[p] + 4, n);
            const DWORD nWidthBytes = static_cast<DWORD>(std::max(job.m_nSpecWidthDots, 0) / 4);
            // The width is capped at the bytes the copies really fill. With rows of 1000 bytes,
            // three copies and 10000 dots specified, 2500 of the 3000 bytes are counted.
            CountPlaneBytes(4, 4 + std::min<DWORD>(nWidthBytes, static_cast<DWORD>(nRepeat) * n));
        }
    }

    const ULONGLONG d1 = g_byDropSize[0].load();
    const ULONGLONG d2 = g_byDropSize[1].load();
    const ULONGLONG d3 = g_byDropSize[2].load();
    for (int p = 0; p < 8; ++p) {
        // Value 0 is left out, as it adds no ink. Counts of 100, 50 and 10 with drop sizes 1, 2
        // and 3 give 230.
        m_ullInkUsage[p] = d1 * m_ullDotCount[p][1] + d2 * m_ullDotCount[p][2] + d3 * m_ullDotCount[p][3];
        if (!bLengthMode) {
            m_ullInkUsage[p] *= static_cast<ULONGLONG>(static_cast<long long>(job.m_nMainCopyNo));
            m_ullInkUsage[p] *= static_cast<ULONGLONG>(static_cast<long long>(job.m_nSubCopyNo));
        }
    }

    // Length mode may stop in the middle of the image, where no end marker is due. Otherwise a
    // failed check returns -1 although the usage values are already filled in, so callers must go
    // by the result.
    if (!bLengthMode && CheckEndMarker() != 0)
        return EndScan(-1);
    return EndScan(0);
}
