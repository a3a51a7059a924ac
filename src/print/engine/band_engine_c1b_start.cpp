// Band engine B's job start: pass tables, colour band, the buffers of the job and their sizes,
// band widths, direction and the band total. Engine A's job start runs first: it writes the
// job header, allocates the staging buffers and sets the colour band that places both layers.

#include "print/engine/band_engine_c1b.h"

#include "print/engine/band_widths.h"
#include "print/engine/job_length.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/resolution.h"
#include "print/engine/rip_file.h"

#include <algorithm>

namespace {

constexpr const char* kFileDatFail = "메모리 부족 (Memory Allocation Fail) (g_pFileDatBuf_C1B[i], size = %lld)";

// Where engine A's colour band puts the image, in dots: M + S of engine A.
int ImageStartDots()
{
    return g_bandEngineC1A.m_nMarginDots + g_bandEngineC1A.m_nStartDots;
}

template <std::size_t N>
void CopyTable(int (&dst)[N], const int (&src)[N])
{
    std::copy(std::begin(src), std::end(src), std::begin(dst));
}

} // namespace

void CBandEngineC1B::BuildPassTables()
{
    // Engine A's tables for the same pass and print modes; this side's rows start at row 0.
    PassTables t;
    FillPassTables(t, m_pJob->nPassMode, m_pJob->nPrintMode);
    CopyTable(m_nozzleNo, t.m_arrNozzleNo);
    CopyTable(m_arrPos, t.m_arrPos);
    CopyTable(m_remainNo, t.m_arrRemainNo);
    CopyTable(m_maxPassTbl, t.m_arrMaxPass);
    CopyTable(m_arrInc, t.m_arrInc);
    m_nLeadBands = 0;
}

void CBandEngineC1B::GetResolutionDpi(int nResIndex)
{
    SetResolutionDpi(nResIndex, m_nDpiX, m_nDpiY);
}

int CBandEngineC1B::AllocBuffers()
{
    FreeBuffers();

    const ColourBandDots colour = ColourBandOf(*m_pJob, m_nResIndex);
    m_nStartDots = static_cast<DWORD>(colour.nStartDots);
    m_nMarginDots = static_cast<DWORD>(colour.nMarginDots);

    const int nWidth = std::max(RipFile().m_nRasterWidth, 0);
    const DWORD nMarginBytes = (m_nMarginDots + m_nStartDots) / 4;
    m_nLineBytes = static_cast<DWORD>(nWidth / 4) + 32 + 901 + 2 * nMarginBytes;
    m_nHalfLineBytes = static_cast<DWORD>(nWidth / 8) + 32 + 2 * (nMarginBytes / 2) + 901;
    const unsigned long long nRowBytes = static_cast<unsigned long long>(m_nLineBytes) + 4;

    m_nMaxPass = std::clamp(m_maxPassTbl[m_nResIndex], 1, kRowPointerSlots);
    const int nInc = std::max(m_arrInc[m_nResIndex], 1);

    CBandMemoryBudget budget(&m_pages);
    if (!AllocRowBuffers(Buffers(), budget, 0, m_nMaxPass, nInc, nRowBytes, kFileDatFail))
        return 0;

    const int nOwnColourDots = static_cast<int>(m_nMarginDots + m_nStartDots);
    const BandWidths widths = BandWidthsOf(*m_pJob, nWidth, ImageStartDots());
    const BandLayout layout
        = BandLayoutOf(*m_pJob, widths, m_nResIndex, static_cast<int>(m_nStartDots), ImageStartDots());
    const BandSizing sizing = BandSizingOf(*m_pJob, widths, layout, static_cast<int>(m_nLineBytes),
                                           static_cast<int>(m_nHalfLineBytes), nOwnColourDots);
    // Room for engine A's band too, which the merge ORs in whole.
    const unsigned long long nBandBytes = std::max(sizing.nBandBytes, g_bandEngineC1A.BandBufferSize());

    // Engine A sized the staging buffers for a band of head blocks of its own: a wider band of
    // this side could not be staged whole.
    const unsigned long long nSlots = static_cast<unsigned long long>(std::max(m_pJob->nHeadBlockSlots, 0));
    const bool bFits = sizing.nBandLines <= 0x7FFFFFFF && (nBandBytes + 48) * nSlots <= g_printOutput.DataBufferSize();
    if (!AllocBandBuffers(Buffers(), budget, nBandBytes, bFits))
        return 0;
    m_nBandBufBytes = nBandBytes;
    return 1;
}

int CBandEngineC1B::StartJob(const PrintJobSettings& job)
{
    m_pJob = &job;
    CRipFile& rip = RipFile();
    m_bExtraBand = 0;
    m_bExtraBand2 = 0;
    m_nBandCount = 0;
    m_nBandPhase = 0;
    BuildPassTables();
    m_nResIndex = rip.GetResolutionIndex();

    // A reader without a valid header has no resolution to size anything by.
    if (AllocJobBuffers(*this) != 0)
        return -1;
    // Every row goes where engine A's colour band puts the image.
    rip.SetRowLayout(static_cast<DWORD>(ImageStartDots()) / 4, m_nLineBytes);

    m_nBandRow = 0;
    m_bInputEnd = 0;
    m_nLineCount = 0;
    m_nFixedLineCount = 0;
    m_nBandCycle = 0;
    m_nFlushBands = 0;
    m_nCopiesRead = 0;
    m_nDoubleStrike = Side().nDoubleStrike;
    // The row length of the flush bands of a job that ends before its first line.
    m_nRowBytes = 0;
    m_nHalfRowBytes = 0;
    m_bOneWay = Side().nPrintDir == 1 ? 1 : 0;
    m_bReverseDir = 0;

    GetResolutionDpi(m_nResIndex);
    const BandWidths widths = BandWidthsOf(job, rip.m_nRasterWidth, ImageStartDots());
    m_nWidthDots = rip.m_nRasterWidth;
    m_nCopyWidth = widths.nCopyLines;
    m_nHalfCopyWidth = widths.nHalfCopyLines;
    m_nBandWidth = static_cast<int>(widths.nBandLines);
    m_nHalfBandWidth = static_cast<int>(widths.nHalfBandLines);
    m_bandLayout = BandLayoutOf(job, widths, m_nResIndex, static_cast<int>(m_nStartDots), ImageStartDots());
    m_nTotalLines = rip.m_nRasterHeight;
    m_nFileLines = rip.m_nRasterHeightOrg;

    CalcBandTotal();
    ResetPrintTabProgress(m_nBandTotal);
    return 0;
}

int CBandEngineC1B::WriteJobEnd()
{
    return 0;
}

void CBandEngineC1B::CalcBandTotal()
{
    m_nBandTotal = CountJobBands(JobLengthInputOf(*m_pJob, Side(), m_nDpiY));
}
