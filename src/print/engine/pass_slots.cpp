/*
 * Reorders the row pointers of one head so that each pass finds its rows in slot 0, without
 * copying raster data. The functions share no state beyond the caller's table, and their swaps
 * build on the arrangement that earlier calls left, so the order of calls matters. Pass counts
 * outside 2 to kRowPointerSlots leave the table untouched in the first three.
 */
#include "print/engine/pass_slots.h"

#include <algorithm>
#include <utility>

void RotateRowPointers(LineTable& table, int nHead, int nPasses, int nFirst, int nEnd, int nPhase, RasterRow** ppSpare)
{
    if (nPasses < 2 || nPasses > kRowPointerSlots || nPhase < 1 || nPhase >= nPasses)
        return;
    const int s = nPasses - 1;
    auto& rows = table[nHead];
    // Whole groups only, and none past the head's last row.
    for (int r = std::max(nFirst, 0); r < nEnd && r + nPasses <= kNozzleRows; r += nPasses) {
        // With four passes and phase 1, the pointers a, b, c, d become b, c, d, a; the first
        // nPhase must be saved before the shift overwrites them.
        for (int j = 0; j < nPhase; ++j)
            ppSpare[j] = rows[r + j][s];
        for (int j = nPhase; j < nPasses; ++j)
            rows[r + j - nPhase][s] = rows[r + j][s];
        for (int j = 0; j < nPhase; ++j)
            rows[r + nPasses - nPhase + j][s] = ppSpare[j];
    }
}

void GatherPassRows(LineTable& table, int nHead, int nPasses, const PassRows& rows)
{
    if (nPasses < 2 || nPasses > kRowPointerSlots)
        return;
    auto& head = table[nHead];
    const int b = rows.nFirst;
    const int q = rows.nPerPass;
    for (int t = 0; t < nPasses; ++t) {
        const int nLast = t == nPasses - 1 ? b + rows.nCount - 1 : b + (t + 1) * q - 1;
        for (int i = b + t * q; i <= nLast; ++i) {
            // With B = 0, P = 4 and Q = 639, block t = 1 starts at row 639, which swaps with row 0
            // in slot 1, then row 640 with row 4.
            const int j = b + nPasses * (i - b - t * q);
            if (i < 0 || j < 0 || i >= kNozzleRows || j >= kNozzleRows)
                continue;
            std::swap(head[i][0], head[j][t]);
        }
    }
}

void RotatePassSlots(LineTable& table, int nHead, int nPasses, const PassRows& rows)
{
    if (nPasses < 2 || nPasses > kRowPointerSlots)
        return;
    auto& head = table[nHead];
    const int nEnd = rows.nFirst + rows.nCount;
    // s must rise: the slot-0 pointer of row g then rides from swap to swap to row g + P - 1 in
    // slot P - 1, while the others on its diagonal drop one slot and one row. For P = 3 it goes
    // (0,0), (1,1), (2,2).
    for (int s = 0; s <= nPasses - 2; ++s) {
        for (int g = std::max(rows.nFirst, 0); g < nEnd; g += nPasses) {
            for (int u = s; u >= 0; --u) {
                if (g + u + 1 >= kNozzleRows)
                    continue;
                std::swap(head[g + u][s], head[g + u + 1][s + 1]);
            }
        }
    }
}

void GatherReservedRows(LineTable& table, int nHead, int nPasses, int nReserved, int nValid, int nPhase)
{
    auto& head = table[nHead];
    const int nFirst = nValid - nPasses * nReserved;
    for (int i = 0; i < nReserved && i < kNozzleRows; ++i) {
        const int j = nFirst + nPasses * i + nPhase;
        if (j >= 0 && j < kNozzleRows)
            std::swap(head[i][0], head[j][0]);
    }
}

int NextPassPhase(int nPhase, int nPasses)
{
    if (nPasses < 2)
        return nPhase;
    return nPhase + 1 >= nPasses ? 0 : nPhase + 1;
}
