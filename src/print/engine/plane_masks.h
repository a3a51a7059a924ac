#pragma once
// The plane masks of the two-layer print modes (100 and 200): both band engines print the
// same job, and where their nozzle rows meet engine A keeps the pixels a mask keeps while
// engine B keeps those of its complement. Prepared once per job, applied per band and head.

#include "print/engine/mask_patterns.h"
#include "print/pack/head_line.h"

#include <array>

// One mask table: 8 head blocks (always alike) of 1,280 rows of 320 bytes; row 1,279 unused.
using PlaneMaskTable = BYTE[kHeadCount][kMaskRows][kMaskRowBytes];

// The eight tables in one block, as four pairs whose first half is (but for the sources)
// the complement of the second: engine B reads the first halves, engine A the second.
extern BYTE g_arrPlaneMaskA[4][2][kHeadCount][kMaskRows][kMaskRowBytes];

extern PlaneMaskTable& g_arrPlaneMaskSrcOdd;  // fade AND 0x33
extern PlaneMaskTable& g_arrPlaneMaskSrc;     // fade
extern PlaneMaskTable& g_arrPlaneMaskAllInv;  // engine B, pass mode 0
extern PlaneMaskTable& g_arrPlaneMaskAll;     // engine A, pass mode 0
extern PlaneMaskTable& g_arrPlaneMaskEvenInv; // engine B, pass mode 2
extern PlaneMaskTable& g_arrPlaneMaskEven;    // engine A, pass mode 2, first pass
extern PlaneMaskTable& g_arrPlaneMaskOddInv;  // engine B, pass modes 1 and 2
extern PlaneMaskTable& g_arrPlaneMaskOdd;     // engine A, pass mode 1 and second pass of 2

// Job start of a job-list job: print mode 100 and print mode 200, with the raw resolution
// code of engine A's reader. The fade pattern when m_bLayerMaskA is set, else the uniform one
// when m_bLayerMaskB is set, else nothing.
void PreparePlaneMasksA(int nResolutionCode);
void PreparePlaneMasksB(int nResolutionCode);

void FillPlaneMaskSources();
void FillPlaneMasksUniform();
void CopyPlaneMaskRowsHalf(int nResolutionCode);
void CopyPlaneMaskRowsValid(int nResolutionCode);

// ---- the masking step of the band processors ----

// The nozzle-count column of a ResolutionIndex's passes: k for pass modes 0 and 2, k' for
// pass mode 1.
int MaskColumn(int nResIndex);
int InterleaveMaskColumn(int nResIndex);

struct MaskRowRange {
    int nFirst = 0;
    int nCount = 0;
};
// Print mode 100: rows H .. 2H - 1 with H = g_nozzleHalf[k].
MaskRowRange PlaneMaskRowsHalf(int nColumn);
// Print mode 200: rows S .. S + N - 1 with S = g_nozzleValid[k], N = g_nozzleValid[7 + k].
MaskRowRange PlaneMaskRowsValid(int nColumn);

// ANDs the nRowBytes bytes after the length word of slot 0 of every row of the range of one
// head with its mask row (the range's first row with mask row 0); the 320-byte mask row
// repeats across the line.
void ApplyPlaneMaskRows(LineTable& rows, int nHead, MaskRowRange range, DWORD nRowBytes, const PlaneMaskTable& mask);
// Pass mode 2: the rows as they were before the first pass's mask, and back before the
// second's. ppStored is the head's row of stored buffers (m_pLineDataStr[head]).
void SavePlaneMaskRows(const LineTable& rows, RasterRow* const* ppStored, int nHead, MaskRowRange range,
                       DWORD nRowBytes);
void RestorePlaneMaskRows(LineTable& rows, RasterRow* const* ppStored, int nHead, MaskRowRange range, DWORD nRowBytes);

// How a masking step treats the rows: masked in place, or in pass mode 2 kept as read before
// the first band's mask and restored before the second's.
enum class MaskStep { Apply, SaveAndApply, RestoreAndApply };
void PrepareMaskRows(LineTable& rows, RasterRow* const* ppStored, int nHead, MaskRowRange range, DWORD nRowBytes,
                     MaskStep step);

// ---- the edge masks of band engine B (m_bLayerMaskC) ----

// Six tables of 8 heads x 1,280 bytes (byte h x 1280 + c), by c even / odd: 0xCC / 0x33 and
// the reverse, 0x0C / 0xC0 and the reverse, 0x03 / 0x30 and the reverse.
constexpr int kEdgeMaskBytes = kHeadCount * kMaskRows;
extern const std::array<std::array<BYTE, kEdgeMaskBytes>, 6> g_arrEdgeMask;

// ANDs the row bytes b of slot 0 of the range's rows with byte h x 1280 + (b mod the range's row
// count) of pEvenRows on even rows of the range (its first row counting as 0), of pOddRows on odd.
void ApplyEdgeMaskRows(LineTable& rows, int nHead, MaskRowRange range, DWORD nRowBytes, const BYTE* pEvenRows,
                       const BYTE* pOddRows);
