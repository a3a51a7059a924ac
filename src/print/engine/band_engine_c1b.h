#pragma once
// CBandEngineC1B: band engine B, the engine of side "c1b". It runs only in the two-layer print
// modes (100 and 200), beside band engine A on the job's second reader: it prints its
// layer with the first nozzle rows of every head (the first half, or the 96 reserved rows),
// begins every job with empty lead-in bands, ORs engine A's last arranged band into each of
// its own and writes the head blocks of both layers. It is engine A's twin: the feeder, the
// pointer moves, the masks, the band layout, the arrangement and the stream are engine A's,
// with this engine's members and the differences of its own.

#include "platform/page_arena.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/plane_masks.h"

#include <cstddef>

class CRipFile;

class CBandEngineC1B {
public:
    CBandEngineC1B();
    ~CBandEngineC1B();
    CBandEngineC1B(const CBandEngineC1B&) = delete;
    CBandEngineC1B& operator=(const CBandEngineC1B&) = delete;

    // ---- job start and buffers ----
    // 0, or -1 after "Memory Empty" (the failed buffer's own message first). After engine A's,
    // with the same settings, which stay the engine's until the next start.
    int StartJob(const PrintJobSettings& job);
    void BuildPassTables();
    // 1, or 0 at the first failure, already shown.
    int AllocBuffers();
    void FreeBuffers();
    // ---- the pages the job's buffers are carved from, kept for the next job ----
    CPageArena& Pages() { return m_pages; }
    void ReleasePages();

    // Engine A writes the job end: 0, nothing written.
    int WriteJobEnd();
    void CalcBandTotal();
    void GetResolutionDpi(int nResIndex);

    // ---- the end of a band ----
    // The copies across and the colour band, then both layers' head blocks.
    void FlushBand();
    void MergeC1A();
    void WriteHeadBlocks();
    void WriteCommand(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    // ---- line-pointer shifts: groups of N rows of slot N - 1 rotated by the band cycle ----
    void ShiftLinePtrs2Full(int nHead);
    void ShiftLinePtrs3Full(int nHead);
    void ShiftLinePtrs4Full(int nHead);
    void ShiftLinePtrs6Full(int nHead);
    void ShiftLinePtrs8Full(int nHead);
    void ShiftLinePtrs2Half1(int nHead);
    void ShiftLinePtrs3Half1(int nHead);
    void ShiftLinePtrs4Half1(int nHead);
    void ShiftLinePtrs6Half1(int nHead);
    void ShiftLinePtrs8Half1(int nHead);
    void ShiftLinePtrs2Half2(int nHead);
    void ShiftLinePtrs3Half2(int nHead);
    void ShiftLinePtrs4Half2(int nHead);
    void ShiftLinePtrs6Half2(int nHead);
    void ShiftLinePtrs8Half2(int nHead);
    void ShiftLinePtrs2Reserved(int nHead);
    void ShiftLinePtrs3Reserved(int nHead);
    void ShiftLinePtrs4Reserved(int nHead);
    void ShiftLinePtrs6Reserved(int nHead);
    void ShiftLinePtrs8Reserved(int nHead);
    void ShiftLinePtrs2Third2(int nHead);
    void ShiftLinePtrs3Third2(int nHead);
    void ShiftLinePtrs4Third2(int nHead);
    void ShiftLinePtrs6Third2(int nHead);
    void ShiftLinePtrs8Third2(int nHead);
    void ShiftLinePtrs2Third3(int nHead);
    void ShiftLinePtrs3Third3(int nHead);
    void ShiftLinePtrs4Third3(int nHead);
    void ShiftLinePtrs6Third3(int nHead);
    void ShiftLinePtrs8Third3(int nHead);

    // ---- pass mode 0 ----
    // 0 a band (or an empty one) was written or nothing is left, 1 no band yet, -1 read error.
    int FeedLineMode0();
    int ProcessBandMode0();
    void GatherRowsHalf1Mode0(int nHead);
    void GatherReservedRowsMode0(int nHead, int nPhase);
    void ApplyLayerMaskHalfMode0(int nHead);
    void ApplyLayerMaskReservedMode0(int nHead);
    void RotateSlotsHalfMode0(int nHead);
    void AdvanceBandCycleMode0();

    // ---- pass mode 2: every band as an even-dot and an odd-dot band ----
    int FeedLineMode2();
    int ProcessBandMode2();
    void ApplyLayerMaskHalfMode2(int nHead, bool bSecond);
    void ApplyLayerMaskReservedMode2(int nHead, bool bSecond);

    // ---- pass mode 1 ----
    int FeedLineMode1();
    int ProcessBandMode1();
    void GatherRowsHalf1Mode1(int nHead);
    void GatherReservedRowsMode1(int nHead, int nPhase);
    void ApplyLayerMaskHalfMode1(int nHead);
    void ApplyLayerMaskReservedMode1(int nHead);
    void RotateSlotsHalfMode1(int nHead);
    void AdvanceBandCycleMode1();

    // ---- shared by the pack and arrange tasks ----
    void PackHead(HeadPackerMember packer, int nHead);
    // Two-way jobs arrange every other band reversed.
    bool ArrangesReversed() const;

    CRipFile& RipFile() const { return *Side().pRipFile; }
    const PrintJobSettings& Job() const { return *m_pJob; }
    const PrintJobSide& Side() const { return m_pJob->sideB; }
    // Heads written to the stream, as engine A's.
    int HeadCount() const;
    EngineBuffers Buffers();
    unsigned long long BandBufferSize() const { return m_nBandBufBytes; }

    DWORD m_nLineBytes;
    DWORD m_nHalfLineBytes;
    int m_nDpiX;
    int m_nDpiY;
    int m_nWidthDots;
    int m_nTotalLines;
    int m_nFileLines;
    BYTE* m_pLineTmp;
    int m_nBandRow;
    DWORD m_nLineCount; // compared unsigned
    DWORD m_nFixedLineCount;
    int m_nFlushBands;
    BYTE m_bInputEnd;
    int m_nozzleNo[kResolutionCount];
    char m_colorString[24];
    int m_nBandCycle;
    RasterRow* m_pSwapTmp[8];
    int m_arrPos[kResolutionCount];
    int m_remainNo[kResolutionCount];
    int m_maxPassTbl[kResolutionCount];
    int m_nMaxPass;
    int m_arrInc[kResolutionCount];
    DWORD m_nBandTotal;
    DWORD m_nHalfRowBytes;
    int m_nBandWidth;
    int m_nHalfBandWidth;
    int m_nCopyWidth;
    int m_nHalfCopyWidth;
    int m_nLeadBands;
    int m_bExtraBand;
    int m_bExtraBand2;
    DWORD m_nMarginDots;
    DWORD m_nStartDots;
    LineTable m_pLineDataBuf;
    RasterRow* m_pLineDataStr[kHeadCount][kNozzleRows];
    BYTE* m_pNotArrBuf[kHeadCount];
    BYTE* m_pPackOut[kHeadCount];
    BYTE* m_pArrOutBuf[kHeadCount];
    DWORD m_nRowBytes;
    int m_bOneWay;
    int m_nResIndex;
    int m_bReverseDir;
    int m_nBandCount;
    int m_nBandPhase;
    // Copies along whose lines this side has read: engine A's count runs ahead by the lead-in
    // bands and, with short copies, by whole copies.
    int m_nCopiesRead;
    int m_nDoubleStrike; // 3 while on: the job's, until a copy's header read switches it off

private:
    struct FeederShape;
    // One head's records as the merge reads them: engine B's (nullptr without buffers) and
    // engine A's data and their byte counts within their buffers, and the merged length.
    struct HeadMerge {
        const BYTE* pB = nullptr;
        std::size_t nB = 0;
        const BYTE* pA = nullptr;
        std::size_t nA = 0;
        std::size_t n = 0;
    };
    HeadMerge MergeOf(int nHead) const;
    struct BandSteps;
    enum class ShiftRange { Full, Half1, Half2, Reserved, Third2, Third3 };

    int FeedLine(const FeederShape& shape);
    bool RunLeadInBand();
    bool RunPendingBandMode2();
    void RunOddDotBandMode2();
    // The lead-in bands: as many as the passes that carry a band's rows.
    int LeadInBands() const;
    void StepBandPhase();
    void RunBand(const BandSteps& steps, int nBandLines);
    void GatherReservedRowsOfPhase(int nHead);
    void MaskEvenDotsHalf(int nHead);
    void MaskEvenDotsReserved(int nHead);
    void MaskOddDotsHalf(int nHead);
    void MaskOddDotsReserved(int nHead);
    void SetBandStart(int nBandLines);
    void ArrangeBands();
    bool StageBothLayers();
    void RunHeadTasks(void (*task)(CBandEngineC1B&, int), void (CBandEngineC1B::*mask)(int));

    void ShiftLinePtrs(int nHead, ShiftRange range, int nPasses);
    void GatherFirstHalf(int nHead);
    void MaskRows(int nHead, bool bReserved, const PlaneMaskTable& plane, int nEdgeTable, MaskStep step);

    const PrintJobSettings* m_pJob;
    unsigned long long m_nBandBufBytes;
    // The band work writes these blocks, only after the pages are warm.
    CPageArena m_pages{EZeroing::InWarmUp, EPages::Huge};
    BandLayout m_bandLayout;
};

extern CBandEngineC1B g_bandEngineC1B;

// The bodies of the per-head parallel loops of the band processors and the arrangement.
void C1BMode0PackHeadTask1(CBandEngineC1B& engine, int nHead);
void C1BMode0PackHeadTask2(CBandEngineC1B& engine, int nHead);
void C1BMode1PackHeadTask1(CBandEngineC1B& engine, int nHead);
void C1BMode1PackHeadTask2(CBandEngineC1B& engine, int nHead);
void C1BMode2PackHeadTask1(CBandEngineC1B& engine, int nHead);
void C1BMode2PackHeadTask2(CBandEngineC1B& engine, int nHead);
void C1BMode2PackHeadTask3(CBandEngineC1B& engine, int nHead);
void C1BMode2PackHeadTask4(CBandEngineC1B& engine, int nHead);
