#pragma once
// The calibration and test patterns as complete print jobs. This holds the frame that every
// pattern builder shares (the per-head rasters, their conversion, the job header, the head
// blocks, the job end and the hand-over to the print output engine) and the builders. The
// calibration print dialog derives from it and sets the inputs below before a build.

#include "print/patterns/pattern_raster.h"
#include "platform/captions.h"
#include "platform/cstring.h"
#include "print/engine/print_output.h"
#include "print/engine/print_screens.h"

#include <functional>
#include <initializer_list>

// The row-delay maps of the arrangement: normal patterns Y600, interleave patterns Y300.
enum class PatternArrangeMap { Y600, Y300 };

class CCalibPatternJob {
public:
    // The engine that sends the jobs and the calibration page's counters of a repeated pattern.
    explicit CCalibPatternJob(CPrintOutput& output = g_printOutput,
                              CalibrationTabPatternValues& repeat = g_calibrationTabPattern);
    virtual ~CCalibPatternJob();
    CCalibPatternJob(const CCalibPatternJob&) = delete;
    CCalibPatternJob& operator=(const CCalibPatternJob&) = delete;

    // ---- What the opening screen sets ----
    int m_nPassMode = 0;     // pattern 2: the feed mode; 18 and 19: the pass count; 0: not set
    int m_nColor = -1;       // one-colour patterns: the head 0 to 7; -1: not set
    int m_nFeedDpiMode = -1; // pattern 2: its title 0 to 7 (the low byte is read); else none
    int m_nPatternParam = 0; // pattern 21: its builder's argument
    // Settings the patterns print with.
    int m_nCalibDropSize = 0; // the drop level; its low two bits are written
    int m_nKindOfInk = 0;     // 1: head 5 is labelled "V"
    // The serial as the prime label prints it: its first 14 bytes in the ANSI code page.
    void SetPrinterSerialNo(const CString& strSerial);

    // Tests see each cycle's eight drawn rasters (m_nPatternSize bytes each) before they are
    // converted; nCycle counts the conversion cycles of the build from 0.
    using RasterCapture = std::function<void(int nCycle, BYTE* const (&rasters)[kHeadCount], DWORD nSize)>;
    void SetRasterCapture(RasterCapture capture) { m_rasterCapture = std::move(capture); }

    // Where the build step's run-time log lines go (the screens give the main dialog's log).
    using LogSink = std::function<void(const char* pszLine)>;
    void SetLogSink(LogSink sink) { m_log = std::move(sink); }

    // The build step of a calibration print: by pattern number the run-time log line, the
    // passes and the builder. True when a job was staged and handed over.
    bool BuildPattern(int nPattern);
    // False for the patterns that build nothing by design (0, 13, 14, 16, 17, 21, 22 and
    // numbers without a pattern): their print starts without a job. For every other pattern a
    // build that stages nothing means the print must not start.
    static bool PatternHasLayout(int nPattern);

    // ---- The frame ----
    DWORD m_nPatternSize = 0;  // bytes of one head's raster
    DWORD m_nHeadDataSize = 0; // bytes of one head's converted data
    BYTE m_nRegD = 0;          // job header register D
    WORD m_nModeCode = 0;      // job header register Q
    char m_colorString[24] = {};
    DWORD m_nRasterBufSize = 0; // each pCalData and pCal2Data buffer
    DWORD m_nHeadBufSize = 0;   // each pHeadData buffer
    BYTE* pCalData[kHeadCount] = {};
    BYTE* pCal2Data[kHeadCount] = {};
    BYTE* pHeadData[kHeadCount] = {};
    DWORD m_nJobLines = 0;    // register W
    DWORD m_nJobNozzles = 0;  // register H
    int m_nPatternPasses = 1; // sets of eight head blocks the job will hold

    void InitPatternData();
    // 0 when the rasters and the staging buffers are ready; -1 after the failure's message.
    int AllocPatternBuffers(DWORD patternSize);
    void FreePatternBuffers();
    int ClearPatternBuffers();
    // 150 lines of every head from the byte offset, every pixel at the level.
    void FillLevelLines(DWORD byteOffset, BYTE level);
    void FillLevelLinesAtStart(BYTE level) { FillLevelLines(0, level); }
    // Pixels 0 to 48 and 2,607 to 2,655 of one 664-byte line become 0.
    static void ApplyNozzleMask(BYTE* pLine);
    // Line i of src to line n - 1 - i of dst, n = byteSize / 664.
    static void CopyLinesReversed(BYTE* dst, const BYTE* src, DWORD byteSize);
    CPatternRaster Raster(int h) const { return CPatternRaster(pCalData[h], m_nPatternSize / kHeadLineBytes); }

    // The staging-buffer appends (a refused one leaves the job unfinished; it is not handed over).
    void WriteCommand(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void WriteJobHeader(DWORD r, DWORD y, DWORD w, DWORD h, DWORD q, DWORD d, DWORD t);
    void WriteHeadData();
    void WriteJobEnd();
    // The job-end-only job that closes a repeated pattern, in small staging buffers that take
    // the place of the repeated job's. True when it was staged; after a failure the repeat
    // stays set for the next try.
    bool EndPatternJob();

    // ---- The conversion: one parallel loop over the heads per step ----
    void PackHeads();
    void CopyLinesReversedHeads();
    // The arrangement loop; sets m_nHeadDataSize when all eight have finished.
    void ArrangeHeads(PatternArrangeMap map, BYTE direction);
    void MirrorHeadTask(int h);
    void CopyLinesReversedTask(int h);
    void ArrangeHeadTaskY600(int h) { ArrangeHeadTask(h, PatternArrangeMap::Y600, 0); }
    void ArrangeHeadTaskY600Reverse(int h) { ArrangeHeadTask(h, PatternArrangeMap::Y600, 1); }
    void ArrangeHeadTaskY300(int h) { ArrangeHeadTask(h, PatternArrangeMap::Y300, 0); }
    void ArrangeHeadTaskY300Reverse(int h) { ArrangeHeadTask(h, PatternArrangeMap::Y300, 1); }

    // ---- Prime pattern (1) and the builders that build nothing (13, 14, 21) ----
    bool BuildPrimePattern();
    void DrawNozzleLadder(BYTE level);
    void DrawDropSizeBands();
    void DrawPrimeLabels(DWORD byteOffset);
    bool BuildPattern13() { return false; }
    bool BuildPattern14() { return false; }
    bool BuildPattern21(BYTE) { return false; }
    // Pattern 25 has a conversion but no drawing: refused with its message.
    bool BuildPattern25(BYTE);

    // ---- Feed adjustment (2) and feed compensation (18, 19) ----
    bool BuildFeedStepPattern(int feedMode);
    void BuildFeedAdjustRaster(BYTE dropSize, BYTE side, BYTE passType);
    void DrawFeedAdjustLabels(WORD labelColumn, BYTE dpiMode);
    static void FillFeedAdjustLine(BYTE* pLine, BYTE passType, BYTE side, BYTE value);
    bool BuildFeedCompensationPattern(BYTE passCount);
    void DrawFeedCompensationMarks(BYTE dropSize, BYTE passCount);

    // ---- Bidirectional alignment (7 to 10, 15, 20) ----
    bool BuildBidirNormalPattern(int nDpi) { return BuildAlignmentPattern(kBidirNormal, nDpi, -1); }
    bool BuildBidirInterleavePattern(int nDpi) { return BuildAlignmentPattern(kBidirInterleave, nDpi, -1); }
    bool BuildBidirNormalOneColorPattern(int nDpi, BYTE nColor)
    {
        return BuildAlignmentPattern(kBidirNormal, nDpi, nColor);
    }
    bool BuildBidirInterleaveOneColorPattern(int nDpi, BYTE nColor)
    {
        return BuildAlignmentPattern(kBidirInterleave, nDpi, nColor);
    }
    void DrawBidirNormalMarks(BYTE dropSize, BYTE reverse) { DrawBidirMarks(dropSize, reverse, kBidirNormal, 0, -1); }
    void DrawBidirNormalOneColorMarks(BYTE dropSize, BYTE reverse, BYTE color)
    {
        DrawBidirMarks(dropSize, reverse, kBidirNormal, 0, color);
    }
    void DrawBidirInterleaveMarks(BYTE dropSize, BYTE reverse, BYTE phase)
    {
        DrawBidirMarks(dropSize, reverse, kBidirInterleave, phase, -1);
    }
    void DrawBidirInterleaveOneColorMarks(BYTE dropSize, BYTE reverse, BYTE phase, BYTE color)
    {
        DrawBidirMarks(dropSize, reverse, kBidirInterleave, phase, color);
    }
    void DrawBidirNormalScale(WORD column) { DrawAlignmentScale(kBidirNormal, column); }
    void DrawBidirInterleaveScale(WORD column) { DrawAlignmentScale(kBidirInterleave, column); }
    void DrawBidirNormalTitle600(WORD column) { DrawAlignmentTitle(kBidirNormal, 0, column); }
    void DrawBidirNormalTitle900(WORD column) { DrawAlignmentTitle(kBidirNormal, 1, column); }
    void DrawBidirInterleaveTitle600(WORD column) { DrawAlignmentTitle(kBidirInterleave, 0, column); }
    void DrawBidirInterleaveTitle900(WORD column) { DrawAlignmentTitle(kBidirInterleave, 1, column); }
    void DrawBidirHeadLabels() { DrawAlignmentHeadLabels(kBidirNormal); }
    void DrawBidirHeadLabelsHalf() { DrawAlignmentHeadLabels(kBidirInterleave); }

    // ---- Horizontal alignment (3 to 6, 23, 24) ----
    bool BuildHorizontalNormalPattern(int nDpi) { return BuildAlignmentPattern(kHorizontalNormal, nDpi, -1); }
    bool BuildHorizontalInterleavePattern(int nDpi) { return BuildAlignmentPattern(kHorizontalInterleave, nDpi, -1); }
    bool BuildHorizontalNormalOneColorPattern(int nDpi, BYTE nColor)
    {
        return BuildAlignmentPattern(kHorizontalNormal, nDpi, nColor);
    }
    bool BuildHorizontalInterleaveOneColorPattern(int nDpi, BYTE nColor)
    {
        return BuildAlignmentPattern(kHorizontalInterleave, nDpi, nColor);
    }
    void DrawHorizontalNormalBlocks(BYTE dropSize) { DrawHorizontalBlocks(dropSize, 0, kHorizontalNormal, -1); }
    void DrawHorizontalNormalOneColorBlocks(BYTE dropSize, BYTE color)
    {
        DrawHorizontalBlocks(dropSize, 0, kHorizontalNormal, color);
    }
    void DrawHorizontalInterleaveBlocks(BYTE dropSize, BYTE phase)
    {
        DrawHorizontalBlocks(dropSize, phase, kHorizontalInterleave, -1);
    }
    void DrawHorizontalInterleaveOneColorBlocks(BYTE dropSize, BYTE phase, BYTE color)
    {
        DrawHorizontalBlocks(dropSize, phase, kHorizontalInterleave, color);
    }
    void DrawHorizontalNormalScale(WORD column) { DrawAlignmentScale(kHorizontalNormal, column); }
    void DrawHorizontalInterleaveScale(WORD column) { DrawAlignmentScale(kHorizontalInterleave, column); }
    void DrawHorizontalNormalTitle600(WORD column) { DrawAlignmentTitle(kHorizontalNormal, 0, column); }
    void DrawHorizontalNormalTitle900(WORD column) { DrawAlignmentTitle(kHorizontalNormal, 1, column); }
    void DrawHorizontalInterleaveTitle600(WORD column) { DrawAlignmentTitle(kHorizontalInterleave, 0, column); }
    void DrawHorizontalInterleaveTitle900(WORD column) { DrawAlignmentTitle(kHorizontalInterleave, 1, column); }
    void DrawHorizontalHeadLabels() { DrawAlignmentHeadLabels(kHorizontalNormal); }
    void DrawHorizontalHeadLabelsHalf() { DrawAlignmentHeadLabels(kHorizontalInterleave); }

    // ---- Slant and level (11, 12) ----
    bool BuildSlantLevelPattern(BYTE bidirectional);
    bool BuildLevelPattern();
    void DrawSlantLines(BYTE dropSize);
    void DrawSlantLevelCombs(BYTE dropSize);
    void DrawLevelCombs(BYTE dropSize);
    static void FillCombLine(BYTE* pLine, BYTE dropSize);

protected:
    // Zeroed memory for one pattern buffer, or nullptr; tests make one fail.
    virtual BYTE* AllocPatternBuffer(DWORD nBytes);
    // Whether a head is converted straight into its blocks in one walk (AVX2 processors) or
    // step by step through pCal2Data and pHeadData; tests take the step path on any machine.
    virtual bool ConvertsInOneWalk() const;
    virtual void FreePatternBuffer(BYTE* p);

private:
    // What a builder gives the frame before it draws.
    struct JobValues {
        DWORD nPatternSize;
        DWORD nAllocFactor; // 2 where the raster buffers hold twice the pattern
        DWORD nRegR;        // 300 for the horizontal interleave patterns, else 600
        WORD nModeCode;
        BYTE nRegD;
    };
    // Steps 1 to 4 of every builder: values, buffers, header. False when the buffers failed.
    bool BeginPatternJob(const JobValues& job);
    // One conversion cycle once its rasters are drawn: the capture sees them, the heads are
    // converted (mirrored and reversed, or reversed alone), and for each pass the heads are
    // arranged in its direction and the eight head blocks appended.
    void ConvertAndWriteHeads(bool bMirror, PatternArrangeMap map, std::initializer_list<BYTE> passDirections);
    void ConvertHeadsIntoBlocks(bool bMirror, PatternArrangeMap map, std::initializer_list<BYTE> passDirections);
    // The job end (none for a repeated pattern), the buffers freed and the hand-over; a
    // repeated pattern also sets how often the engine sends it.
    bool FinishPatternJob(bool bJobEnd, int nRepeatTarget = 0);
    bool Refuse(TextTable pszWhy);
    void ArrangeHeadTask(int h, PatternArrangeMap map, BYTE direction);
    template <class Task>
    void ForEachHead(Task task);
    BYTE DropSize() const { return static_cast<BYTE>(m_nCalibDropSize); }

    // The alignment patterns: one builder and one set of label drawers for both families,
    // each family drawing its own blocks.
    enum AlignmentKind : BYTE { kBidirNormal, kBidirInterleave, kHorizontalNormal, kHorizontalInterleave };
    bool BuildAlignmentPattern(AlignmentKind kind, int nDpi, int nColor);
    void DrawAlignmentLabels(AlignmentKind kind, int nDpi, bool bOneColor);
    void DrawAlignmentScale(AlignmentKind kind, WORD column);
    void DrawAlignmentTitle(AlignmentKind kind, int nDpi, WORD column);
    void DrawAlignmentHeadLabels(AlignmentKind kind);
    void DrawBidirMarks(BYTE dropSize, BYTE reverse, AlignmentKind kind, BYTE phase, int nColor);
    void DrawHorizontalBlocks(BYTE dropSize, BYTE phase, AlignmentKind kind, int nColor);
    void DrawCombs(BYTE dropSize, DWORD nBase);

    CPrintOutput& m_output;
    int& m_nCalibPrintState; // sends of the staged pattern in all; 0 sends it once
    int& m_nCalibSendCount;  // the sends the engine has counted
    char m_szPrinterSerial[14] = {'N', 'o', 'n', 'e'};
    RasterCapture m_rasterCapture;
    LogSink m_log;
    int m_nRasterCycle = 0;
    DWORD m_anArrangedSize[kHeadCount] = {};
    bool m_bConversionBuffersWritten = false; // pCal2Data or pHeadData since their last clear
    bool m_bJobEndFailed = false;             // the job end's failure has been told
};
