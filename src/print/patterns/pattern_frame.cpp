// The pattern job frame: buffers, line operations, the job's commands and the hand-over.

#include "print/patterns/calib_pattern_job.h"

#include "platform/message_box.h"
#include "platform/page_arena.h"
#include "platform/parallel.h"
#include "print/pack/arrange_head_lines.h"
#include "print/pack/arrange_scale.h"
#include "print/engine/command_stream.h"
#include "print/engine/print_output.h"
#include "text/texts.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace {

// The pattern buffers of every build, from pages kept from one build to the next as the
// staging buffers' are: the drawing of a calibration print meets no freshly mapped page,
// which costs far more than writing it. The blocks go back together, once none is in use.
class CPatternPages {
public:
    BYTE* Take(std::size_t nBytes)
    {
        BYTE* p = m_pages.Take(nBytes);
        if (p)
            ++m_nTaken;
        return p;
    }
    void Give()
    {
        if (m_nTaken > 0 && --m_nTaken == 0)
            m_pages.Reset();
    }

private:
    CPageArena m_pages;
    int m_nTaken = 0;
};

CPatternPages& PatternPages()
{
    static CPatternPages pages;
    return pages;
}

// Room for the lines that the arrangement adds (at most 396) and more.
constexpr DWORD kRasterHeadroom = 840472;
constexpr DWORD kHeadBufExtra = 48;
constexpr DWORD kLevelLines = 150;
constexpr char kChannelLetters[] = "ABCDEFGHIJKLMNOP";
// The staging buffers of a job end alone: one page each.
constexpr DWORD kJobEndBufferBytes = 4096;

} // namespace

CCalibPatternJob::CCalibPatternJob(CPrintOutput& output, CalibrationTabPatternValues& repeat)
    : m_output(output), m_nCalibPrintState(repeat.m_nCalibPrintState), m_nCalibSendCount(repeat.m_nCalibSendCount)
{
    InitPatternData();
}

CCalibPatternJob::~CCalibPatternJob()
{
    // Here the call reaches this class's own release: an allocator that a derived class
    // puts in front must hand out this class's buffers.
    FreePatternBuffers();
}

void CCalibPatternJob::SetPrinterSerialNo(const CString& strSerial)
{
    // CString holds UTF-8, the console's ANSI code page: the label takes its first 14 bytes.
    std::memset(m_szPrinterSerial, 0, sizeof m_szPrinterSerial);
    std::memcpy(m_szPrinterSerial, strSerial.GetString(),
                std::min<std::size_t>(sizeof m_szPrinterSerial, static_cast<std::size_t>(strSerial.GetByteLength())));
}

void CCalibPatternJob::InitPatternData()
{
    std::memset(m_colorString, 0, sizeof m_colorString);
    std::memcpy(m_colorString, kChannelLetters, sizeof kChannelLetters - 1);
    FreePatternBuffers();
    m_nPatternPasses = 1;
    m_bJobEndFailed = false;
}

BYTE* CCalibPatternJob::AllocPatternBuffer(DWORD nBytes)
{
    // Zeroed, and refused at once when the machine cannot give the pages.
    return PatternPages().Take(nBytes);
}

bool CCalibPatternJob::ConvertsInOneWalk() const
{
    return ConvertsPatternInOneWalk();
}

void CCalibPatternJob::FreePatternBuffer(BYTE*)
{
    PatternPages().Give();
}

int CCalibPatternJob::AllocPatternBuffers(DWORD patternSize)
{
    FreePatternBuffers();
    m_bConversionBuffersWritten = false;
    const ULONGLONG nRaster = static_cast<ULONGLONG>(patternSize) + kRasterHeadroom;
    const ULONGLONG nHead = nRaster + kHeadBufExtra;
    const ULONGLONG nStaging = nHead * kHeadCount * static_cast<ULONGLONG>(std::max(m_nPatternPasses, 1));
    // Sizes that the 32-bit counts cannot hold are refused like a failed allocation.
    const bool bFits = nStaging <= 0xFFFFFFFFull;
    m_nRasterBufSize = bFits ? static_cast<DWORD>(nRaster) : 0;
    for (int h = 0; h < kHeadCount; ++h) {
        pCalData[h] = bFits ? AllocPatternBuffer(m_nRasterBufSize) : nullptr;
        if (!pCalData[h]) {
            AfxMessageBox("Memory Allocation Error ! (pCalData)");
            return -1;
        }
        pCal2Data[h] = AllocPatternBuffer(m_nRasterBufSize);
        if (!pCal2Data[h]) {
            AfxMessageBox("Memory Allocation Error ! (pCal2Data)");
            return -1;
        }
    }
    m_nHeadBufSize = static_cast<DWORD>(nHead);
    for (int h = 0; h < kHeadCount; ++h) {
        pHeadData[h] = AllocPatternBuffer(m_nHeadBufSize);
        if (!pHeadData[h]) {
            AfxMessageBox("Memory Allocation Error ! (pHeadData)");
            return -1;
        }
    }
    if (m_output.AllocDataBuffers(static_cast<DWORD>(nStaging)) != 1)
        return -1;
    return 0;
}

void CCalibPatternJob::FreePatternBuffers()
{
    for (int h = 0; h < kHeadCount; ++h) {
        for (BYTE** pp : {&pCalData[h], &pCal2Data[h]}) {
            if (*pp)
                FreePatternBuffer(*pp);
            *pp = nullptr;
        }
    }
    for (BYTE*& p : pHeadData) {
        if (p)
            FreePatternBuffer(p);
        p = nullptr;
    }
}

int CCalibPatternJob::ClearPatternBuffers()
{
    // The conversion buffers hold nothing unless the conversion loops wrote them.
    const bool bConverted = m_bConversionBuffersWritten;
    m_bConversionBuffersWritten = false;
    concurrency::parallel_for(0, kHeadCount, [&](int h) {
        if (pCalData[h])
            std::memset(pCalData[h], 0, m_nRasterBufSize);
        if (!bConverted)
            return;
        if (pCal2Data[h])
            std::memset(pCal2Data[h], 0, m_nRasterBufSize);
        if (pHeadData[h])
            std::memset(pHeadData[h], 0, m_nHeadBufSize);
    });
    return 0;
}

void CCalibPatternJob::FillLevelLines(DWORD byteOffset, BYTE level)
{
    // Cut at the raster's end, so that no layout reaches past the pattern.
    if (byteOffset >= m_nPatternSize)
        return;
    const DWORD n = std::min(kLevelLines * kHeadLineBytes, m_nPatternSize - byteOffset);
    for (BYTE* p : pCalData) {
        if (p)
            std::memset(p + byteOffset, SpreadLevel(level), n);
    }
}

void CCalibPatternJob::ApplyNozzleMask(BYTE* pLine)
{
    // Pixels 0 to 47 and 2,608 to 2,655 are whole bytes; pixels 48 and 2,607 share a byte
    // with the first and the last nozzle.
    std::memset(pLine, 0, 12);
    std::memset(pLine + 652, 0, 12);
    pLine[12] &= 0xFC;
    pLine[651] &= 0x3F;
}

void CCalibPatternJob::CopyLinesReversed(BYTE* dst, const BYTE* src, DWORD byteSize)
{
    const DWORD n = byteSize / kHeadLineBytes;
    for (DWORD i = 0; i < n; ++i)
        std::memcpy(dst + static_cast<std::size_t>(n - 1 - i) * kHeadLineBytes,
                    src + static_cast<std::size_t>(i) * kHeadLineBytes, kHeadLineBytes);
}

void CCalibPatternJob::WriteCommand(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendCommandV(m_output, pszFormat, args);
    va_end(args);
}

void CCalibPatternJob::WriteJobHeader(DWORD r, DWORD y, DWORD w, DWORD h, DWORD q, DWORD d, DWORD t)
{
    //                                             R  Y  W  H  Q  D  C  A  B           P  T  E  F
    const DWORD dwRegisters[kJobRegisterCount] = {r, y, w, h, q, d, 0, 0, 0x00100000, 0, t, 1, 0};
    AppendJobRegisters(m_output, dwRegisters);
}

void CCalibPatternJob::WriteHeadData()
{
    for (int h = 0; h < kHeadCount; ++h) {
        if (pHeadData[h])
            AppendHeadBlock(m_output, m_colorString[h], pHeadData[h], m_nHeadDataSize);
    }
}

void CCalibPatternJob::WriteJobEnd()
{
    AppendJobEnd(m_output);
}

bool CCalibPatternJob::BeginPatternJob(const JobValues& job)
{
    m_nPatternSize = job.nPatternSize;
    m_nModeCode = job.nModeCode;
    m_nRegD = job.nRegD;
    if (AllocPatternBuffers(job.nPatternSize * job.nAllocFactor) != 0)
        return false;
    m_nJobLines = m_nPatternSize / kHeadLineBytes;
    m_nJobNozzles = kNozzleRows;
    m_nRasterCycle = 0;
    WriteJobHeader(job.nRegR, 600, m_nJobLines, m_nJobNozzles, m_nModeCode, m_nRegD, 1);
    return true;
}

void CCalibPatternJob::ConvertAndWriteHeads(bool bMirror, PatternArrangeMap map,
                                            std::initializer_list<BYTE> passDirections)
{
    if (m_rasterCapture)
        m_rasterCapture(m_nRasterCycle, pCalData, m_nPatternSize);
    ++m_nRasterCycle;
    if (ConvertsInOneWalk()) {
        ConvertHeadsIntoBlocks(bMirror, map, passDirections);
        return;
    }
    bMirror ? PackHeads() : CopyLinesReversedHeads();
    int nArranged = -1; // the direction pHeadData holds
    for (const BYTE direction : passDirections) {
        if (direction != nArranged)
            ArrangeHeads(map, direction);
        nArranged = direction;
        WriteHeadData();
    }
}

// Each pass's head blocks reserved first and each head's raster converted straight into its
// block in one walk, one task per head; a pass in a direction already converted copies that
// pass's blocks. The same bytes as the conversion loops and WriteHeadData, without passing
// through pCal2Data and pHeadData, and the raster stays as drawn.
void CCalibPatternJob::ConvertHeadsIntoBlocks(bool bMirror, PatternArrangeMap map,
                                              std::initializer_list<BYTE> passDirections)
{
    const bool bY600 = map == PatternArrangeMap::Y600;
    const DWORD nSpan = static_cast<DWORD>(bY600 ? kDelayScaleY600.nSpan : kDelayScaleY300.nSpan);
    const DWORD nSize = (m_nPatternSize / kHeadLineBytes + nSpan) * kHeadLineBytes;
    const auto convert = bY600 ? &ConvertPatternLinesY600 : &ConvertPatternLinesY300;
    struct ConvertedPass {
        BYTE direction;
        BYTE* pBlock[kHeadCount];
    };
    std::vector<ConvertedPass> converted;
    for (const BYTE direction : passDirections) {
        const auto done = std::find_if(converted.begin(), converted.end(),
                                       [direction](const ConvertedPass& c) { return c.direction == direction; });
        if (done != converted.end()) {
            for (int h = 0; h < kHeadCount; ++h) {
                if (!pHeadData[h])
                    continue;
                // A block refused before is refused again.
                if (done->pBlock[h])
                    AppendHeadBlock(m_output, m_colorString[h], done->pBlock[h], nSize);
                else
                    ReserveHeadBlock(m_output, m_colorString[h], nSize);
            }
            continue;
        }
        ConvertedPass& pass = converted.emplace_back(ConvertedPass{direction, {}});
        for (int h = 0; h < kHeadCount; ++h) {
            if (pHeadData[h])
                pass.pBlock[h] = ReserveHeadBlock(m_output, m_colorString[h], nSize);
        }
        concurrency::parallel_for(0, kHeadCount, [&](int h) {
            if (pass.pBlock[h] && pCalData[h])
                convert(pass.pBlock[h], pCalData[h], m_nPatternSize, bMirror, direction);
        });
    }
    for (DWORD& n : m_anArrangedSize)
        n = nSize;
    m_nHeadDataSize = nSize;
}

bool CCalibPatternJob::FinishPatternJob(bool bJobEnd, int nRepeatTarget)
{
    if (bJobEnd)
        WriteJobEnd();
    FreePatternBuffers();
    if (m_output.AppendRefused()) {
        // A job cut short is never handed over: the engine would send half a pattern.
        AfxMessageBox(g_strPatternJobTooLarge[g_nLanguage]);
        return false;
    }
    if (nRepeatTarget) {
        m_nCalibPrintState = nRepeatTarget;
        m_nCalibSendCount = 0;
    }
    // Set last: the print tick never sees a job that is not complete.
    m_output.m_nState = kJobStatePatternStart;
    m_output.m_nNextState = kJobStatePatternStart;
    return true;
}

bool CCalibPatternJob::Refuse(TextTable pszWhy)
{
    AfxMessageBox(pszWhy[g_nLanguage]);
    return false;
}

bool CCalibPatternJob::BuildPattern25(BYTE)
{
    return Refuse(g_strPattern25NoLayout);
}

bool CCalibPatternJob::EndPatternJob()
{
    FreePatternBuffers();
    // Small buffers in place of the repeated job's: the staging buffers are let go (their
    // senders stopped) and the job end is all that is staged. A failure keeps the target, so
    // the next poll tries again; the operator is told the first time only.
    if (m_output.AllocDataBuffers(kJobEndBufferBytes, !m_bJobEndFailed) != 1) {
        m_bJobEndFailed = true;
        return false;
    }
    m_bJobEndFailed = false;
    WriteJobEnd();
    m_nCalibPrintState = 0;
    m_nCalibSendCount = 0;
    m_output.m_nState = kJobStatePatternEnd;
    m_output.m_nNextState = kJobStatePatternEnd;
    return true;
}
