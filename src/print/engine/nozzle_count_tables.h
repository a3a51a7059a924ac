#pragma once
// How many nozzle rows of a head a band may use, and how many one pass covers, for the pass
// counts 1, 2, 3, 4, 6, 8 and 16 (the columns c = 0 .. 6), for the three uses of a head:
// the whole head (print mode 0), half a head (100) and 2,462 rows from row 96 (200).

#include <array>

constexpr int kPassColumns = 7;
constexpr int kPassCountOfColumn[kPassColumns] = {1, 2, 3, 4, 6, 8, 16};

// g_nozzleFull, g_nozzleHalf: [c] usable rows, [7 + c] the same again, [14 + c] rows of one pass.
// g_nozzleValid adds [7 + c] first usable row 96, [21 + c] 96 / P, [28 + c] first row of
// engine A's lines (96), [35 + c] first row of engine B's lines (0); all 0 until first reserved.
extern int g_nozzleFull[21];
extern int g_nozzleHalf[21];
extern int g_nozzleValid[42];
// The same layout as g_nozzleHalf for a third of a head; fixed.
extern const std::array<int, 21> g_nozzleThird;

// false: the normal counts; true: 96 rows reserved (print mode 200), also for g_nozzleValid.
void SetNozzleCountTables(bool bReserve96);

// The column of a pass count, or -1.
int PassColumn(int nPasses);
