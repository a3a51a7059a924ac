#include "fuzz_entries.h"

#include "platform/message_box.h"
#include "print/engine/file_data_buffers.h"
#include "print/engine/ink_usage_rip.h"
#include "print/engine/rip_file.h"
#include "print/engine/rtl_file_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Row buffers as band engine A sizes them for a job of this width with a colour band. The
// kept-line buffers stand in for band engine A's own while the input is read.
struct RowBuffers {
    explicit RowBuffers(std::size_t nBytes) : store(8 * nBytes), kept(8 * nBytes)
    {
        for (int h = 0; h < 8; ++h) {
            rows[h] = store.data() + h * nBytes;
            engineKept[h] = g_pFileDatBuf_C1A[h];
            g_pFileDatBuf_C1A[h] = kept.data() + h * nBytes;
        }
    }
    ~RowBuffers()
    {
        for (int h = 0; h < 8; ++h)
            g_pFileDatBuf_C1A[h] = engineKept[h];
    }
    BYTE* engineKept[8];
    std::vector<BYTE> store;
    std::vector<BYTE> kept;
    RasterRow* rows[8];
};

FILE* OpenInput(const std::uint8_t* pData, std::size_t nSize)
{
    return fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
}

// A job's road: header, lines by the band engines' readers, end check.
void ReadAsJob(const std::uint8_t* pData, std::size_t nSize, bool bReverse, bool bInterleave)
{
    CRipFile rip;
    rip.m_bHoriMirror = bReverse;
    rip.m_pFile = OpenInput(pData, nSize);
    if (!rip.m_pFile || rip.DeviceHeader(FALSE) != 0)
        return;
    const DWORD nSkip = 47;
    const DWORD nRoom = static_cast<DWORD>(rip.m_nRasterWidth / 4 + 933) + 2 * nSkip;
    RowBuffers buffers(nRoom + 4);
    rip.SetRowLayout(nSkip, nRoom);
    for (int line = 0; line < rip.m_nRasterHeightOrg; ++line) {
        const int r = bInterleave ? rip.DeviceLineMode1(buffers.rows, nullptr) : rip.DeviceLineMode0(buffers.rows, 8);
        if (r != 0)
            return;
        if (bInterleave)
            rip.CopyFileLineC1A(buffers.rows, nullptr);
    }
    rip.DeviceClose();
}

// The RTL page's whole-file check, with a cancel that never comes.
void CheckAsFile(const std::uint8_t* pData, std::size_t nSize)
{
    CRipFile rip;
    rip.m_pFile = OpenInput(pData, nSize);
    if (!rip.m_pFile)
        return;
    const int bNoCancel = 0;
    const int nResult = CheckRtlStream(rip, {}, bNoCancel);
    if (nResult != 0 && nResult != -1)
        std::abort();
    rip.Close();
}

// The ink-usage scan's reading, without its file.
void ScanForInk(const std::uint8_t* pData, std::size_t nSize)
{
    CInkUsageRip scan;
    scan.m_pFile = OpenInput(pData, nSize);
    if (!scan.m_pFile || scan.ReadHeader() != 0)
        return;
    scan.m_nLineBytes = scan.m_nRasterWidth / 4 + 64;
    scan.m_nBufBytes = scan.m_nLineBytes + 4;
    if (scan.AllocPlaneBuffers() != 0)
        return;
    for (int line = 0; line < scan.m_nRasterHeight; ++line)
        if (scan.ReadLine(scan.m_pPlaneBuf) != 0)
            return;
    scan.CheckEndMarker();
}

} // namespace

int RtlFuzzOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const bool bQuiet = [] {
        platform::SetMessageBoxHandler([](const CString&, UINT) { return IDOK; });
        return true;
    }();
    (void)bQuiet;
    if (nSize == 0)
        return 0;
    ReadAsJob(pData, nSize, false, false);
    ReadAsJob(pData, nSize, true, false);
    ReadAsJob(pData, nSize, false, true);
    ReadAsJob(pData, nSize, true, true);
    CheckAsFile(pData, nSize);
    ScanForInk(pData, nSize);
    return 0;
}
