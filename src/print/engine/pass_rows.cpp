#include "print/engine/pass_rows.h"

#include "print/engine/nozzle_count_tables.h"

namespace {

// Entries of a nozzle-count table at column c: first row, usable rows and rows of one pass
// at c + offset (no first-row entry: row 0).
struct RowEntries {
    const int* pTable;
    int nFirstOffset; // -1: row 0
    int nCountOffset;
    int nPerPassOffset;
};

const RowEntries kRowEntries[] = {
    {g_nozzleFull, -1, 7, 14},
    {g_nozzleHalf, 7, 7, 14},
    {g_nozzleValid, 7, 0, 14},
    {g_nozzleHalf, -1, 7, 14},
};

} // namespace

HeadRowSet HeadRowSetOfPrintMode(int nPrintMode)
{
    return nPrintMode == 100 ? HeadRowSet::Half : nPrintMode == 200 ? HeadRowSet::Valid : HeadRowSet::Full;
}

PassRows PassRowsOf(HeadRowSet set, int nPasses)
{
    const int c = PassColumn(nPasses);
    if (c < 0)
        return {};
    const RowEntries& e = kRowEntries[static_cast<int>(set)];
    return {e.nFirstOffset < 0 ? 0 : e.pTable[c + e.nFirstOffset], e.pTable[c + e.nCountOffset],
            e.pTable[c + e.nPerPassOffset]};
}
