// Band engine A's job start: pass tables, colour band, the buffers of the job and their
// sizes, band widths, direction and the job header; and the whole-file read check.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/band_memory.h"
#include "print/engine/band_widths.h"
#include "print/engine/command_stream.h"
#include "print/engine/engine_buffers.h"
#include "print/engine/file_data_buffers.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/resolution.h"
#include "print/engine/rip_file.h"
#include "print/engine/rtl_commands.h"
#include "print/engine/rtl_file_check.h"

#include <algorithm>

namespace {

// Print mode 100: side A's line buffers start at g_nozzleHalf[entry] - back, by dpi along
// (index mod 6), for pass modes 0 and 2 and for pass mode 1; an entry of -1 starts at row 0.
struct FirstRow {
    int nEntry;
    int nBack;
};
constexpr FirstRow kHalfFirstRow[6][2] = {
    {{-1, 0}, {-1, 0}},  {{7, 32}, {8, 32}},  {{-1, 0}, {-1, 0}},
    {{8, 32}, {10, 64}}, {{9, 48}, {11, 48}}, {{10, 64}, {12, 64}},
};

constexpr const char* kFileDatFail = "메모리 부족 (Memory Allocation Fail) (g_pFileDatBuf_C1A[i], size = %lld)";

} // namespace

void CBandEngineC1A::BuildPassTables()
{
    FillPassTables(m_passTables, m_pJob->nPassMode, m_pJob->nPrintMode);
}

void CBandEngineC1A::GetResolutionDpi(int nResIndex)
{
    SetResolutionDpi(nResIndex, m_nDpiX, m_nDpiY);
}

int CBandEngineC1A::AllocBuffers()
{
    FreeBuffers();

    // Colour band: the job list's, at the resolution across; a multiple of 4 dots.
    const ColourBandDots colour = ColourBandOf(*m_pJob, m_nResIndex);
    m_nStartDots = colour.nStartDots;
    m_nMarginDots = colour.nMarginDots;

    const int nWidth = std::max(RipFile().m_nRasterWidth, 0);
    const unsigned nMarginBytes = static_cast<unsigned>(m_nMarginDots + m_nStartDots) / 4;
    m_nLineLen = nWidth / 4 + 32 + 901 + 2 * static_cast<int>(nMarginBytes);
    m_nHalfLineLen = nWidth / 8 + 32 + 2 * static_cast<int>(nMarginBytes / 2) + 901;
    const unsigned long long nRowBytes = static_cast<unsigned long long>(m_nLineLen) + 4;

    int r0 = 0;
    if (m_pJob->nPrintMode == 100) {
        const FirstRow& f = kHalfFirstRow[m_nResIndex % 6][m_pJob->nPassMode == 1 ? 1 : 0];
        r0 = f.nEntry < 0 ? 0 : std::clamp(g_nozzleHalf[f.nEntry] - f.nBack, 0, kNozzleRows);
    }
    const int nPasses = std::clamp(m_passTables.m_arrMaxPass[m_nResIndex], 1, kRowPointerSlots);
    const int nInc = std::max(m_passTables.m_arrInc[m_nResIndex], 1);
    m_nPassCount = nPasses;

    CBandMemoryBudget budget(&m_pages);
    if (!AllocRowBuffers(Buffers(), budget, r0, nPasses, nInc, nRowBytes, kFileDatFail))
        return 0;

    const int nColourDots = m_nMarginDots + m_nStartDots;
    const BandWidths widths = BandWidthsOf(*m_pJob, nWidth, nColourDots);
    const BandSizing sizing
        = BandSizingOf(*m_pJob, widths, BandLayoutOf(*m_pJob, widths, m_nResIndex, m_nStartDots, nColourDots),
                       m_nLineLen, m_nHalfLineLen, nColourDots);
    const unsigned long long nBandBytes = sizing.nBandBytes;

    // One staging buffer takes a whole band of head blocks and is sent with a 32-bit length.
    const unsigned long long nSlots = static_cast<unsigned long long>(std::max(m_pJob->nHeadBlockSlots, 0));
    const bool bFits = sizing.nBandLines <= 0x7FFFFFFF && (nBandBytes + 48) * nSlots <= 0xFFFFFFFFULL;
    if (!AllocBandBuffers(Buffers(), budget, nBandBytes, bFits))
        return 0;
    m_nBandBufBytes = nBandBytes;
    return g_printOutput.AllocDataBuffers(static_cast<DWORD>((nBandBytes + 48) * nSlots)) ? 1 : 0;
}

int CBandEngineC1A::StartJob(const PrintJobSettings& job)
{
    m_pJob = &job;
    CRipFile& rip = RipFile();
    m_bRepeatPassPending = 0;
    m_bSecondPassPending = 0;
    BuildPassTables();
    m_nResIndex = rip.GetResolutionIndex();

    // A reader without a valid header has no resolution to size anything by.
    if (AllocJobBuffers(*this) != 0)
        return -1;
    // The reader stores every row after the colour band's margin, within the row buffers.
    rip.SetRowLayout(static_cast<DWORD>(m_nMarginDots + m_nStartDots) / 4, static_cast<DWORD>(m_nLineLen));

    m_nBandRow = 0;
    m_bDataEnd = 0;
    m_nLineNo = 0;
    m_nLengthCount = 0;
    m_nPassPhase = 0;
    m_nFlushBands = 0;
    m_nCopiesRead = 0;
    m_nDoubleStrike = Side().nDoubleStrike;
    // The row length of the flush bands of a job that ends before its first line.
    m_nRowBytes = 0;
    m_bUniDir = Side().nPrintDir == 1 ? 1 : 0;
    m_bReversePass = 0;

    GetResolutionDpi(m_nResIndex);
    const int nColourDots = m_nMarginDots + m_nStartDots;
    const BandWidths widths = BandWidthsOf(*m_pJob, rip.m_nRasterWidth, nColourDots);
    m_nImageWidth = rip.m_nRasterWidth;
    m_nCopyLines = widths.nCopyLines;
    m_nHalfCopyLines = widths.nHalfCopyLines;
    m_nBandLines = static_cast<int>(widths.nBandLines);
    m_nHalfBandLines = static_cast<int>(widths.nHalfBandLines);
    m_nImageHeight = rip.m_nRasterHeight;
    m_bandLayout = BandLayoutOf(*m_pJob, widths, m_nResIndex, m_nStartDots, nColourDots);

    JobHeaderValues header;
    header.nDpiX = m_nDpiX;
    header.nDpiY = m_nDpiY;
    header.nWidth = rip.m_nRasterWidth;
    header.nHeight = rip.m_nRasterHeight;
    header.nResolutionCode = rip.m_nResolutionCode;
    header.nPassMode = job.nPassMode;
    header.nPrintDir = Side().nPrintDir;
    header.nPrintMode = job.nPrintMode;
    header.bRepeatFile = job.bMultiBackCopy;
    header.nCopies = job.nBackCopyNumber;
    AppendJobHeader(g_printOutput, header);

    CalcJobLength();
    ResetPrintTabProgress(m_nTotalBands);
    return 0;
}

int CBandEngineC1A::AllocLineBuffers(CRipFile& rip, const int& bCancel)
{
    return CheckRtlLines(rip, PumpPrintScreensMessage, bCancel);
}
