#include "print/engine/plane_masks.h"

#include "print/engine/nozzle_count_tables.h"
#include "print/engine/pass_tables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

BYTE g_arrPlaneMaskA[4][2][kHeadCount][kMaskRows][kMaskRowBytes];

PlaneMaskTable& g_arrPlaneMaskSrcOdd = g_arrPlaneMaskA[0][0];
PlaneMaskTable& g_arrPlaneMaskSrc = g_arrPlaneMaskA[0][1];
PlaneMaskTable& g_arrPlaneMaskAllInv = g_arrPlaneMaskA[1][0];
PlaneMaskTable& g_arrPlaneMaskAll = g_arrPlaneMaskA[1][1];
PlaneMaskTable& g_arrPlaneMaskEvenInv = g_arrPlaneMaskA[2][0];
PlaneMaskTable& g_arrPlaneMaskEven = g_arrPlaneMaskA[2][1];
PlaneMaskTable& g_arrPlaneMaskOddInv = g_arrPlaneMaskA[3][0];
PlaneMaskTable& g_arrPlaneMaskOdd = g_arrPlaneMaskA[3][1];

namespace {

constexpr std::size_t kUsedBlockBytes = static_cast<std::size_t>(kMaskUsedRows) * kMaskRowBytes;

// The head blocks are all alike: work on block 0, then give the others its rows.
void ReplicateHeadBlocks(PlaneMaskTable& t)
{
    for (int h = 1; h < kHeadCount; ++h)
        std::memcpy(t[h], t[0], kUsedBlockBytes);
}

using WordOp = std::uint64_t (*)(std::uint64_t);

void Derive(PlaneMaskTable& dst, const PlaneMaskTable& src, WordOp op)
{
    const BYTE* pSrc = &src[0][0][0];
    BYTE* pDst = &dst[0][0][0];
    for (std::size_t i = 0; i < kUsedBlockBytes; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, pSrc + i, 8);
        w = op(w);
        std::memcpy(pDst + i, &w, 8);
    }
}

// clang-format off
std::uint64_t Invert(std::uint64_t w) { return ~w; }
std::uint64_t KeepOddFields(std::uint64_t w) { return w & 0x3333333333333333ull; }
// Each byte shifted left by 2 on its own: the second and fourth fields move onto the first and third.
std::uint64_t ShiftFieldsLeft(std::uint64_t w) { return (w << 2) & 0xFCFCFCFCFCFCFCFCull; }
// clang-format on

void CopyPattern(PlaneMaskTable& dst, const MaskPattern& p)
{
    std::memcpy(dst[0], p.byRow, kUsedBlockBytes);
}

void CopyRows(PlaneMaskTable& dst, const PlaneMaskTable& src, int nRows)
{
    nRows = std::clamp(nRows, 0, kMaskUsedRows);
    std::memcpy(dst[0], src[0], static_cast<std::size_t>(nRows) * kMaskRowBytes);
}

// Step 3 of both row copies: the complements and the Even table from Odd and All.
void DeriveFromOddAndAll()
{
    Derive(g_arrPlaneMaskOddInv, g_arrPlaneMaskOdd, Invert);
    Derive(g_arrPlaneMaskEven, g_arrPlaneMaskOdd, ShiftFieldsLeft);
    Derive(g_arrPlaneMaskEvenInv, g_arrPlaneMaskEven, Invert);
    Derive(g_arrPlaneMaskAllInv, g_arrPlaneMaskAll, Invert);
}

void ReplicateDerived()
{
    for (PlaneMaskTable* t : {&g_arrPlaneMaskAllInv, &g_arrPlaneMaskAll, &g_arrPlaneMaskEvenInv, &g_arrPlaneMaskEven,
                              &g_arrPlaneMaskOddInv, &g_arrPlaneMaskOdd})
        ReplicateHeadBlocks(*t);
}

// Pass counts of a resolution code: interleave 1, and pass modes 0 and 2.
bool PassesOfCode(int nResolutionCode, int& nInterleavePasses, int& nPasses)
{
    const int r = ResolutionIndexOfCode(nResolutionCode);
    if (r < 0)
        return false;
    nInterleavePasses = maxPassTbl_2Z[r];
    nPasses = maxPassTbl_1X[r];
    return true;
}

} // namespace

void FillPlaneMaskSources()
{
    CopyPattern(g_arrPlaneMaskSrc, g_arrMaskPatternFade);
    Derive(g_arrPlaneMaskSrcOdd, g_arrPlaneMaskSrc, KeepOddFields);
    ReplicateHeadBlocks(g_arrPlaneMaskSrc);
    ReplicateHeadBlocks(g_arrPlaneMaskSrcOdd);
}

void FillPlaneMasksUniform()
{
    CopyPattern(g_arrPlaneMaskAll, g_arrMaskPatternUniform);
    Derive(g_arrPlaneMaskOdd, g_arrPlaneMaskAll, KeepOddFields);
    DeriveFromOddAndAll();
    ReplicateDerived();
}

// The mask rows that the band processors of print mode 100 read: the usable rows of half a
// head at the job's pass count, for every resolution. The Odd table also serves the masked
// rows of pass mode 2, which are those of the All table.
void CopyPlaneMaskRowsHalf(int nResolutionCode)
{
    int nInterleavePasses = 0;
    int nPasses = 0;
    if (PassesOfCode(nResolutionCode, nInterleavePasses, nPasses)) {
        const int nAllRows = g_nozzleHalf[PassColumn(nPasses)];
        const int nOddRows = std::max(g_nozzleHalf[PassColumn(nInterleavePasses)], nAllRows);
        CopyRows(g_arrPlaneMaskOdd, g_arrPlaneMaskSrcOdd, nOddRows);
        CopyRows(g_arrPlaneMaskAll, g_arrPlaneMaskSrc, nAllRows);
    }
    DeriveFromOddAndAll();
    ReplicateDerived();
}

// Print mode 200: the 96 reserved rows take every 13th row of the fade.
void CopyPlaneMaskRowsValid(int nResolutionCode)
{
    if (ResolutionIndexOfCode(nResolutionCode) >= 0) {
        for (int i = 0; i < 96; ++i) {
            std::memcpy(g_arrPlaneMaskOdd[0][i], g_arrPlaneMaskSrcOdd[0][13 * i], kMaskRowBytes);
            std::memcpy(g_arrPlaneMaskAll[0][i], g_arrPlaneMaskSrc[0][13 * i], kMaskRowBytes);
        }
    }
    DeriveFromOddAndAll();
    ReplicateDerived();
}

int MaskColumn(int nResIndex)
{
    return nResIndex >= 0 && nResIndex < kResolutionCount ? PassColumn(maxPassTbl_1X[nResIndex]) : 0;
}

int InterleaveMaskColumn(int nResIndex)
{
    return nResIndex >= 0 && nResIndex < kResolutionCount ? PassColumn(maxPassTbl_2Z[nResIndex]) : 1;
}

MaskRowRange PlaneMaskRowsHalf(int nColumn)
{
    const int h = g_nozzleHalf[nColumn];
    return {h, h};
}

MaskRowRange PlaneMaskRowsValid(int nColumn)
{
    return {g_nozzleValid[nColumn], g_nozzleValid[7 + nColumn]};
}

namespace {
// Eight bytes at a time: the row and the mask may lie anywhere, so the compiler would
// otherwise go byte by byte.
void AndBytes(BYTE* pTo, const BYTE* pMask, DWORD n)
{
    DWORD j = 0;
    for (; j + 8 <= n; j += 8) {
        std::uint64_t d;
        std::uint64_t m;
        std::memcpy(&d, pTo + j, 8);
        std::memcpy(&m, pMask + j, 8);
        d &= m;
        std::memcpy(pTo + j, &d, 8);
    }
    for (; j < n; ++j)
        pTo[j] &= pMask[j];
}

// The rows of a range that lie on the head and have a mask row.
MaskRowRange Clip(MaskRowRange r)
{
    const int nFirst = std::clamp(r.nFirst, 0, kNozzleRows);
    const int nCount = std::clamp(r.nCount, 0, std::min(kMaskRows, kNozzleRows - nFirst));
    return {nFirst, nCount};
}
} // namespace

void ApplyPlaneMaskRows(LineTable& rows, int nHead, MaskRowRange range, DWORD nRowBytes, const PlaneMaskTable& mask)
{
    range = Clip(range);
    for (int i = 0; i < range.nCount; ++i) {
        RasterRow* pRow = rows[nHead][range.nFirst + i][0];
        if (!pRow)
            continue;
        BYTE* pData = pRow + 4;
        const BYTE* pMask = mask[nHead][i];
        for (DWORD b = 0; b < nRowBytes; b += kMaskRowBytes) {
            const DWORD nRun = std::min<DWORD>(kMaskRowBytes, nRowBytes - b);
            AndBytes(pData + b, pMask, nRun);
        }
    }
}

void SavePlaneMaskRows(const LineTable& rows, RasterRow* const* ppStored, int nHead, MaskRowRange range,
                       DWORD nRowBytes)
{
    range = Clip(range);
    for (int i = 0; i < range.nCount; ++i) {
        const int r = range.nFirst + i;
        if (rows[nHead][r][0] && ppStored[r])
            std::memcpy(ppStored[r], rows[nHead][r][0], nRowBytes + 4u);
    }
}

void PrepareMaskRows(LineTable& rows, RasterRow* const* ppStored, int nHead, MaskRowRange range, DWORD nRowBytes,
                     MaskStep step)
{
    if (step == MaskStep::SaveAndApply)
        SavePlaneMaskRows(rows, ppStored, nHead, range, nRowBytes);
    else if (step == MaskStep::RestoreAndApply)
        RestorePlaneMaskRows(rows, ppStored, nHead, range, nRowBytes);
}

namespace {

constexpr std::array<std::array<BYTE, kEdgeMaskBytes>, 6> MakeEdgeMasks()
{
    constexpr BYTE kEven[6] = {0xCC, 0x33, 0x0C, 0xC0, 0x03, 0x30};
    std::array<std::array<BYTE, kEdgeMaskBytes>, 6> t{};
    for (int k = 0; k < 6; ++k) {
        const BYTE nOther = kEven[k ^ 1];
        for (int i = 0; i < kEdgeMaskBytes; ++i)
            t[k][i] = i % 2 == 0 ? kEven[k] : nOther;
    }
    return t;
}

} // namespace

const std::array<std::array<BYTE, kEdgeMaskBytes>, 6> g_arrEdgeMask = MakeEdgeMasks();

void ApplyEdgeMaskRows(LineTable& rows, int nHead, MaskRowRange range, DWORD nRowBytes, const BYTE* pEvenRows,
                       const BYTE* pOddRows)
{
    range = Clip(range);
    if (range.nCount <= 0)
        return;
    const std::size_t nHeadBase = static_cast<std::size_t>(nHead) * kMaskRows;
    for (int i = 0; i < range.nCount; ++i) {
        RasterRow* pRow = rows[nHead][range.nFirst + i][0];
        if (!pRow)
            continue;
        const BYTE* pMask = (i % 2 == 0 ? pEvenRows : pOddRows) + nHeadBase;
        // Byte b takes mask byte b mod nCount: the mask repeats every nCount bytes.
        const DWORD nPeriod = static_cast<DWORD>(range.nCount);
        for (DWORD b = 0; b < nRowBytes; b += nPeriod)
            AndBytes(pRow + 4 + b, pMask, std::min(nPeriod, nRowBytes - b));
    }
}

void RestorePlaneMaskRows(LineTable& rows, RasterRow* const* ppStored, int nHead, MaskRowRange range, DWORD nRowBytes)
{
    range = Clip(range);
    for (int i = 0; i < range.nCount; ++i) {
        const int r = range.nFirst + i;
        if (rows[nHead][r][0] && ppStored[r])
            std::memcpy(rows[nHead][r][0], ppStored[r], nRowBytes + 4u);
    }
}
