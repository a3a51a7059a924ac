#pragma once
// The nozzle rows that the multi-pass operations of a band engine work on: the first row B,
// the usable rows U and the rows of one pass Q, for the whole head (print mode 0), its
// second half (engine A in print mode 100), the 2,462 rows from row 96 (engine A in 200) or
// its first half (engine B in 100), read from the nozzle-count tables at the time of the call.

enum class HeadRowSet { Full, Half, Valid, FirstHalf };

struct PassRows {
    int nFirst = 0;   // B
    int nCount = 0;   // U
    int nPerPass = 0; // Q
};

HeadRowSet HeadRowSetOfPrintMode(int nPrintMode);

// Zero rows for a pass count that has no column.
PassRows PassRowsOf(HeadRowSet set, int nPasses);
