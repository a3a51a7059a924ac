#pragma once
// CBandEngineC1A: band engine A, the engine of side "c1a". It turns the job in its c1a reader
// into the print-data command stream band by band: one feeder call reads a band into the
// line table, moves the row pointers for the passes, masks, packs every head in parallel,
// arranges and appends the head blocks. The start and the progress run on the user-interface
// thread, the feeder calls in a band's work; both read the job's settings only.

#include "platform/page_arena.h"
#include "print/engine/band_layout.h"
#include "print/engine/engine_buffers.h"
#include "print/engine/pass_rows.h"
#include "print/engine/pass_tables.h"
#include "print/engine/print_job_settings.h"
#include "print/pack/head_line.h"
#include "print/pack/nozzle_data_packer.h"

class CRipFile;
struct BandArranger;

using HeadPackerMember = void (CNozzleDataPacker::*)(DWORD*, int, DWORD, const LineTable&) const;

class CBandEngineC1A {
public:
    CBandEngineC1A();
    ~CBandEngineC1A();
    CBandEngineC1A(const CBandEngineC1A&) = delete;
    CBandEngineC1A& operator=(const CBandEngineC1A&) = delete;

    // ---- job start and buffers ----
    // 0, or -1 after "Memory Empty" (the failed buffer's own message first). The settings
    // stay the engine's until the next start.
    int StartJob(const PrintJobSettings& job);
    // 1, or 0 at the first failure, already shown.
    int AllocBuffers();
    // Whole-file read check of the reader's lines (CheckRtlLines, with the window messages and
    // the cancel of the RTL check): 0, -1 (a line or a buffer failed), -2 (cancelled).
    static int AllocLineBuffers(CRipFile& rip, const int& bCancel);
    void FreeBuffers();
    // ---- the pages the job's buffers are carved from, kept for the next job ----
    CPageArena& Pages() { return m_pages; }
    // Also the staging buffers' pages, which this engine's job start sizes.
    void ReleasePages();
    void BuildPassTables();
    void GetResolutionDpi(int nResIndex);

    // ---- job length and progress ----
    double CalcJobLength();
    double CalcBandGeometry();
    void UpdateProgress();
    // The print tab's bar and percentage, both at the bands the controller has printed.
    void ShowPrintTabProgress();

    // ---- the command stream ----
    void WriteCommand(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void WriteHeadBlocks();
    // Print modes 0 and 50: this engine writes the head blocks of its bands.
    bool WritesHeadBlocks() const;
    int WriteJobEnd();

    // ---- the end of a band pass ----
    void FlushBand();
    // The two-layer modes: the copies across and the colour band; the arrangement is due.
    void ComposeBand();

    // In the two-layer modes engine B stages this engine's last band with its own. Until it
    // asks for it, the arrangement of that band is only due: B arranges both bands as one
    // where they are arranged alike, and otherwise has it completed into m_pArrOutBuf, whose
    // byte counts are set at once. A new band of this engine replaces the one due.
    struct DueArrangement {
        const BandArranger* pArranger = nullptr; // null: nothing due
        bool bVertMirror = false;
        bool bReverse = false;
    };
    const DueArrangement& ArrangementDue() const { return m_arrangementDue; }
    void CompleteArrangement();

    // ---- row-pointer shifts: groups of n rows of slot n - 1, by the pass phase ----
    void RotateRowPtrsFull2(int nHead);
    void RotateRowPtrsFull3(int nHead);
    void RotateRowPtrsFull4(int nHead);
    void RotateRowPtrsFull6(int nHead);
    void RotateRowPtrsFull8(int nHead);
    void RotateRowPtrsHalf2(int nHead);
    void RotateRowPtrsHalf3(int nHead);
    void RotateRowPtrsHalf4(int nHead);
    void RotateRowPtrsHalf6(int nHead);
    void RotateRowPtrsHalf8(int nHead);
    void RotateRowPtrsValid2(int nHead);
    void RotateRowPtrsValid3(int nHead);
    void RotateRowPtrsValid4(int nHead);
    void RotateRowPtrsValid6(int nHead);
    void RotateRowPtrsValid8(int nHead);

    // ---- pass mode 0 ----
    // 0 a band (or its repeat) was processed or the job closed, 1 no band yet, -1 read error.
    int FeedLineMode0();
    int ProcessBandMode0();
    void GatherPassRowsFull(int nHead);
    void GatherPassRowsHalf(int nHead);
    void GatherPassRowsValid(int nHead);
    void RotatePassSlotsFull(int nHead);
    void RotatePassSlotsHalf(int nHead);
    void RotatePassSlotsValid(int nHead);
    void ApplyPlaneMaskHalf(int nHead);
    void ApplyPlaneMaskValid(int nHead);
    void AdvancePassPhase();

    // ---- pass mode 2 ----
    int FeedLineMode2();
    int ProcessBandMode2();
    void MaskLayerRows100Mode2(int nHead, int nPass);
    void MaskLayerRows200Mode2(int nHead, int nPass);

    // ---- pass mode 1 ----
    int FeedLineMode1();
    int ProcessBandMode1();
    void GatherInterleaveRowsFull(int nHead);
    void GatherInterleaveRowsHalf(int nHead);
    void GatherInterleaveRowsValid(int nHead);
    void RotateInterleaveSlotsFull(int nHead);
    void RotateInterleaveSlotsHalf(int nHead);
    void RotateInterleaveSlotsValid(int nHead);
    void ApplyInterleaveMaskHalf(int nHead);
    void ApplyInterleaveMaskValid(int nHead);
    void AdvanceInterleavePhase();

    // ---- shared by the pack and arrange tasks ----
    // One packer over one head's slot-0 rows, into its band from m_pNotArrPos.
    void PackHead(HeadPackerMember packer, int nHead);
    // The arrangement of this band pass reads its lines in reverse (bidirectional, return pass).
    bool ArrangesReversed() const;

    CRipFile& RipFile() const { return *Side().pRipFile; }
    const PrintJobSettings& Job() const { return *m_pJob; }
    const PrintJobSide& Side() const { return m_pJob->sideA; }
    // Heads written to the stream (the job's head count, at most the line table's heads).
    int HeadCount() const;
    // The size of each band buffer of the job.
    unsigned long long BandBufferSize() const { return m_nBandBufBytes; }
    const BandLayout& CurrentBandLayout() const { return m_bandLayout; }

    int m_nLineLen;
    int m_nHalfLineLen;
    int m_nDpiX;
    int m_nDpiY;
    int m_nImageWidth;
    int m_nImageHeight;
    BYTE* m_pLineTmp;
    int m_nBandRow;
    DWORD m_nLineNo;
    DWORD m_nLengthCount;
    int m_nFlushBands;
    BYTE m_bDataEnd;
    PassTables m_passTables; // its m_arrStartNzNo outlives the job
    char m_szHeadLetters[24];
    char m_szHexDigits[17];
    int m_nPassPhase;
    RasterRow* m_pSpareRow[7];
    int m_nPassCount;
    DWORD m_nTotalBands;
    DWORD m_nBandsDone;
    int m_nProgressPercent;
    int m_nBandLines;
    int m_nHalfBandLines;
    int m_nCopyLines;
    int m_nHalfCopyLines;
    int m_bRepeatPassPending;
    int m_bSecondPassPending;
    int m_nMarginDots;
    int m_nStartDots;
    LineTable m_pLineDataBuf;
    RasterRow* m_pLineDataStr[kHeadCount][kNozzleRows];
    BYTE* m_pNotArrBuf[kHeadCount];
    BYTE* m_pNotArrPos[kHeadCount];
    BYTE* m_pArrOutBuf[kHeadCount];
    DWORD m_nRowBytes;
    int m_bUniDir;
    int m_nResIndex;
    int m_bReversePass;
    int m_nCopiesRead;   // copies along whose lines have ended
    int m_nDoubleStrike; // 3 while on: the job's, until a copy's header read switches it off

    // The job's buffers as both engines allocate and free them.
    EngineBuffers Buffers();

    using HeadOperation = void (CBandEngineC1A::*)(int);
    using PassMaskOperation = void (CBandEngineC1A::*)(int, int);

private:
    struct FeederShape;

    int FeedLine(const FeederShape& shape);
    bool RunNoPendingPass();
    bool RunPendingSecondPass();
    int FirstBandRow() const;

    void SetBandStart(int nBandLines);
    void RunHeadTasks(void (*task)(CBandEngineC1A&, int), HeadOperation mask);
    void RunHeadTasks(void (*task)(CBandEngineC1A&, int), PassMaskOperation mask, int nPass);
    void RunSecondPassMode2();

    void RotateRowPtrs(int nHead, HeadRowSet set, int nPasses);
    void GatherRows(int nHead, HeadRowSet set);
    void RotateSlots(int nHead, HeadRowSet set);

    const PrintJobSettings* m_pJob;
    unsigned long long m_nBandBufBytes;
    // The band work writes these blocks, only after the pages are warm.
    CPageArena m_pages{EZeroing::InWarmUp, EPages::Huge};
    BandLayout m_bandLayout;
    DueArrangement m_arrangementDue;
};

extern CBandEngineC1A g_bandEngineC1A;

// The bodies of the per-head parallel loops of the band processors.
void C1AMode0PackHeadTask1(CBandEngineC1A& engine, int nHead);
void C1AMode0PackHeadTask3(CBandEngineC1A& engine, int nHead);
void C1AMode0PackHeadTask4(CBandEngineC1A& engine, int nHead);
void C1AMode1PackHeadTask1(CBandEngineC1A& engine, int nHead);
void C1AMode1PackHeadTask2(CBandEngineC1A& engine, int nHead);
void C1AMode1PackHeadTask3(CBandEngineC1A& engine, int nHead);
void C1AMode2PackHeadTask1(CBandEngineC1A& engine, int nHead);
void C1AMode2PackHeadTask2(CBandEngineC1A& engine, int nHead);
void C1AMode2PackHeadTask3(CBandEngineC1A& engine, int nHead);
void C1AMode2PackHeadTask4(CBandEngineC1A& engine, int nHead);
void C1AMode2PackHeadTask5(CBandEngineC1A& engine, int nHead);
void C1AMode2PackHeadTask6(CBandEngineC1A& engine, int nHead);
