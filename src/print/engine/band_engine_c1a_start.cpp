// Band engine A's job start: pass tables, colour band, the buffers of the job and their
// sizes, band widths, direction and the job header; and the whole-file read check.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/band_memory.h"
#include "print/engine/command_stream.h"
#include "print/engine/file_data_buffers.h"
#include "print/engine/nozzle_count_tables.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"
#include "print/engine/resolution.h"
#include "print/engine/rip_file.h"
#include "print/engine/rtl_commands.h"

#include "platform/message_box.h"

#include <algorithm>

struct CBandEngineC1A::BandWidths {
    long long nBandLines = 0;
    long long nHalfBandLines = 0;
    int nCopyLines = 0;
    int nHalfCopyLines = 0;
    int nCopies = 1;
    int nGapDots = 0;
    int nGapHalfDots = 0;
};

namespace {

// Colour band by the resolution across: its width in dots and the dot pitch in mm.
struct ColourBand {
    int nWidthDots;
    double dDotPitchMm;
};
constexpr ColourBand kColourBand[2] = {{188, 0.042333333333333334}, {283, 0.02822222222222222}};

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

constexpr const char* kLineBufFail = "메모리 부족 (Memory Allocation Fail) (m_pLineDataBuf[i][j][k], size = %lld)";
constexpr const char* kLineBufMidFail = "메모리 부족 (Memory Allocation Fail) (m_pLineDataBuf[i][j+l][k], size = %lld)";
constexpr const char* kFileDatFail = "메모리 부족 (Memory Allocation Fail) (g_pFileDatBuf_C1A[i], size = %lld)";
constexpr const char* kLineStrFail = "메모리 부족 (Memory Allocation Fail) (m_pLineDataStr[i][j], size = %lld)";
constexpr const char* kLineTmpFail = "메모리 부족 (Memory Allocation Fail) (m_pLineTmp, size = %lld)";
constexpr const char* kNotArrFail = "메모리 부족 (Memory Allocation Fail) (m_pNotArrBuf[i], size = %lld)";
constexpr const char* kArrOutFail = "메모리 부족 (Memory Allocation Fail) (m_pArrOutBuf[i], size = %lld)";
constexpr const char* kPlaneBufFail = "메모리 부족 (Memory Allocation Fail) (pLineBuf[i], size = %lld)";

void ShowAllocFailure(const char* pszFormat, unsigned long long nBytes)
{
    CString strMessage;
    strMessage.Format(pszFormat, static_cast<long long>(nBytes));
    AfxMessageBox(strMessage, MB_OK);
}

// The colour band's distance from the image, in dots, from a job row's location in mm; kept
// within the widest raster, since the location comes from the job settings file.
int MarginDotsOf(int nLocationMm, double dDotPitchMm)
{
    const double dDots = nLocationMm / dDotPitchMm;
    return static_cast<int>(std::clamp(dDots, 0.0, static_cast<double>(rtl::kMaxRasterWidth)));
}

} // namespace

void CBandEngineC1A::BuildPassTables()
{
    FillPassTables(m_passTables, g_nPassMode, g_nPrintMode);
}

void CBandEngineC1A::GetResolutionDpi(int nResIndex)
{
    if (nResIndex < 0 || nResIndex >= kResolutionCount)
        return;
    m_nDpiX = kResolutions[nResIndex].nDpiAcross;
    m_nDpiY = kResolutions[nResIndex].nDpiAlong;
}

CBandEngineC1A::BandWidths CBandEngineC1A::ComputeBandWidths() const
{
    const PrintTabJobValues& tab = g_printTab;
    BandWidths w;
    // Copy counts and gaps come from the job settings: no fewer than one copy, no negative gap.
    w.nCopies = std::max(tab.m_nCopiesAcross, 1);
    w.nGapDots = std::max(tab.m_nCopyGapDots, 0);
    w.nGapHalfDots = std::max(tab.m_nCopyGapHalfDots, 0);
    const int nWidth = std::max(RipFile().m_nRasterWidth, 0);
    const long long nEven = nWidth + (nWidth & 1);
    const long long nColour = static_cast<long long>(m_nMarginDots) + m_nStartDots;
    w.nCopyLines = nWidth;
    w.nHalfCopyLines = static_cast<int>(nEven / 2);
    w.nBandLines = nEven * w.nCopies + static_cast<long long>(w.nCopies - 1) * w.nGapDots + 2 * nColour;
    w.nHalfBandLines = nEven / 2 * w.nCopies + static_cast<long long>(w.nCopies - 1) * w.nGapHalfDots + 2 * (nColour / 2);
    return w;
}

BandLayout CBandEngineC1A::MakeBandLayout(const BandWidths& w) const
{
    const bool bHalf = g_nPassMode != 0;
    const int e = bHalf ? 2 : 1;
    BandLayout l;
    l.nSpan = BandArrangerOf(m_nResIndex, g_nPassMode).nSpan;
    l.nColourLines = m_nStartDots / e;
    l.nFirstCopy = (m_nMarginDots + m_nStartDots) / e;
    l.nCopyLines = bHalf ? w.nHalfCopyLines : w.nCopyLines;
    l.nGapLines = bHalf ? w.nGapHalfDots : w.nGapDots;
    l.nCopies = w.nCopies;
    l.bFixedWidth = g_printTab.m_bLengthMode != 0;
    l.nWidthLines = std::max(g_printTab.m_nWidthLines, 0);
    l.bColourBand = g_bPrintFromPrintTab == 0 && g_pCurJobRow->m_bColorBand != 0;
    return l;
}

int CBandEngineC1A::AllocBuffers()
{
    FreeBuffers();

    // Colour band: the job list's, at the resolution across; a multiple of 4 dots.
    int nStart = 0;
    int nMargin = 0;
    if (g_bPrintFromPrintTab == 0 && g_pCurJobRow->m_bColorBand) {
        const ColourBand& band = kColourBand[m_nResIndex >= 6 ? 1 : 0];
        nStart = band.nWidthDots;
        nMargin = MarginDotsOf(g_pCurJobRow->m_nColorBandPos, band.dDotPitchMm);
    }
    m_nStartDots = nStart / 4 * 4;
    m_nMarginDots = nMargin / 4 * 4;

    const int nWidth = std::max(RipFile().m_nRasterWidth, 0);
    const unsigned nMarginBytes = static_cast<unsigned>(m_nMarginDots + m_nStartDots) / 4;
    m_nLineLen = nWidth / 4 + 32 + 901 + 2 * static_cast<int>(nMarginBytes);
    m_nHalfLineLen = nWidth / 8 + 32 + 2 * static_cast<int>(nMarginBytes / 2) + 901;
    const unsigned long long nRowBytes = static_cast<unsigned long long>(m_nLineLen) + 4;

    int r0 = 0;
    if (g_nPrintMode == 100) {
        const FirstRow& f = kHalfFirstRow[m_nResIndex % 6][g_nPassMode == 1 ? 1 : 0];
        r0 = f.nEntry < 0 ? 0 : std::clamp(g_nozzleHalf[f.nEntry] - f.nBack, 0, kNozzleRows);
    }
    const int nPasses = std::clamp(m_passTables.m_arrMaxPass[m_nResIndex], 1, kRowPointerSlots);
    const int nInc = std::max(m_passTables.m_arrInc[m_nResIndex], 1);
    m_nPassCount = nPasses;

    CBandMemoryBudget budget;
    for (int h = 0; h < kHeadCount; ++h) {
        for (int k = 0; k < nPasses; ++k) {
            if (k == 0 || k == nPasses - 1) {
                for (int r = r0; r < kNozzleRows; ++r) {
                    if (!(m_pLineDataBuf[h][r][k] = budget.AllocZeroed(nRowBytes))) {
                        ShowAllocFailure(kLineBufFail, nRowBytes);
                        return 0;
                    }
                }
                continue;
            }
            // A middle slot holds rows only where a group's pointer of that age can stand.
            for (int j = r0; j < kNozzleRows; j += nInc) {
                for (int l = 0; l <= k && j + l < kNozzleRows; ++l) {
                    if (!(m_pLineDataBuf[h][j + l][k] = budget.AllocZeroed(nRowBytes))) {
                        ShowAllocFailure(kLineBufMidFail, nRowBytes);
                        return 0;
                    }
                }
            }
        }
        if (!(g_pFileDatBuf_C1A[h] = budget.AllocZeroed(nRowBytes))) {
            ShowAllocFailure(kFileDatFail, nRowBytes);
            return 0;
        }
        for (int r = r0; r < kNozzleRows; ++r) {
            if (!(m_pLineDataStr[h][r] = budget.AllocZeroed(nRowBytes))) {
                ShowAllocFailure(kLineStrFail, nRowBytes);
                return 0;
            }
        }
    }
    if (!(m_pLineTmp = budget.AllocZeroed(nRowBytes))) {
        ShowAllocFailure(kLineTmpFail, nRowBytes);
        return 0;
    }

    const BandWidths widths = ComputeBandWidths();
    BandBufferInputs in;
    in.layout = MakeBandLayout(widths);
    in.nBaseLineLen = g_nPassMode == 0 ? m_nLineLen : m_nHalfLineLen;
    in.nRowRoom = m_nLineLen;
    in.nLinesPerRowByte = g_nPassMode == 0 ? 4 : 2;
    in.nBandColourDots = m_nMarginDots + m_nStartDots;
    in.nCopyGapDots = in.layout.nGapLines;
    const long long nBandLines = g_nPassMode == 0 ? widths.nBandLines : widths.nHalfBandLines;
    in.nBandLines = static_cast<int>(std::min<long long>(nBandLines, 0x7FFFFFFF));
    const unsigned long long nBandBytes = BandBufferBytes(in);

    // One staging buffer takes a whole band of head blocks and is sent with a 32-bit length.
    const unsigned long long nSlots = static_cast<unsigned long long>(std::max(g_nHeadBlockSlots, 0));
    const bool bFits = nBandLines <= 0x7FFFFFFF && (nBandBytes + 48) * nSlots <= 0xFFFFFFFFULL;
    for (int h = 0; h < kHeadCount; ++h) {
        if (!bFits || !(m_pNotArrBuf[h] = budget.AllocZeroed(nBandBytes))) {
            ShowAllocFailure(kNotArrFail, nBandBytes);
            return 0;
        }
    }
    for (int h = 0; h < kHeadCount; ++h) {
        if (!(m_pArrOutBuf[h] = budget.AllocZeroed(nBandBytes))) {
            ShowAllocFailure(kArrOutFail, nBandBytes);
            return 0;
        }
    }
    m_nBandBufBytes = nBandBytes;
    return g_printOutput.AllocDataBuffers(static_cast<DWORD>((nBandBytes + 48) * nSlots)) ? 1 : 0;
}

int CBandEngineC1A::StartJob()
{
    CRipFile& rip = RipFile();
    m_bRepeatPassPending = 0;
    m_bSecondPassPending = 0;
    BuildPassTables();
    m_nResIndex = rip.GetResolutionIndex();

    // A reader without a valid header has no resolution to size anything by.
    if (m_nResIndex < 0 || AllocBuffers() == 0) {
        FreeBuffers();
        AfxMessageBox("Memory Empty", MB_OK);
        return -1;
    }
    // The reader stores every row after the colour band's margin, within the row buffers.
    rip.SetRowLayout(static_cast<DWORD>(m_nMarginDots + m_nStartDots) / 4, static_cast<DWORD>(m_nLineLen));

    m_nBandRow = 0;
    m_bDataEnd = 0;
    m_nLineNo = 0;
    m_nLengthCount = 0;
    m_nPassPhase = 0;
    m_nFlushBands = 0;
    // The row length of the flush bands of a job that ends before its first line.
    m_nRowBytes = 0;
    m_bUniDir = rip.m_nPrintDir == 1 ? 1 : 0;
    m_bReversePass = 0;

    GetResolutionDpi(m_nResIndex);
    const BandWidths widths = ComputeBandWidths();
    m_nImageWidth = rip.m_nRasterWidth;
    m_nCopyLines = widths.nCopyLines;
    m_nHalfCopyLines = widths.nHalfCopyLines;
    m_nBandLines = static_cast<int>(widths.nBandLines);
    m_nHalfBandLines = static_cast<int>(widths.nHalfBandLines);
    m_nImageHeight = rip.m_nRasterHeight;
    m_bandLayout = MakeBandLayout(widths);

    JobHeaderValues job;
    job.nDpiX = m_nDpiX;
    job.nDpiY = m_nDpiY;
    job.nWidth = rip.m_nRasterWidth;
    job.nHeight = rip.m_nRasterHeight;
    job.nResolutionCode = rip.m_nResolutionCode;
    job.nPassMode = g_nPassMode;
    job.nPrintDir = rip.m_nPrintDir;
    job.nPrintMode = g_nPrintMode;
    job.bRepeatFile = g_printTab.m_bRepeatFile;
    job.nCopies = g_printTab.m_nCopies;
    AppendJobHeader(g_printOutput, job);

    CalcJobLength();
    g_printTab.m_nProgressMax = static_cast<int>(m_nTotalBands);
    g_printTab.m_nProgressPos = 0;
    g_printTab.m_strProgressPercent.Format("%d%%", 0);
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->UpdatePrintTabControls();
    g_printTab.m_nCopyCount = 0;
    return 0;
}

int CBandEngineC1A::AllocLineBuffers()
{
    CRipFile& rip = RipFile();
    const unsigned long long nBytes = static_cast<unsigned long long>(std::max(rip.m_nRasterWidth, 0) / 4) + 36;
    CBandMemoryBudget budget;
    BYTE* pLineBuf[kHeadCount] = {};
    int nResult = 0;
    for (int i = 0; i < kHeadCount; ++i) {
        if (!(pLineBuf[i] = budget.AllocZeroed(nBytes))) {
            ShowAllocFailure(kPlaneBufFail, nBytes);
            nResult = -1;
            break;
        }
    }
    for (int nLine = 1; nResult == 0 && nLine <= rip.m_nRasterHeight; ++nLine) {
        if (rip.DeviceLinePlanes(pLineBuf) == -1) {
            nResult = -1;
            break;
        }
        if (nLine % 100 == 0) {
            if (g_pPrintScreensHost)
                g_pPrintScreensHost->PumpOneMessage();
            if (g_printTab.m_bRtlCheckAbort == 1)
                nResult = -2;
        }
    }
    for (BYTE*& p : pLineBuf)
        FreeBandBlock(p);
    return nResult;
}
