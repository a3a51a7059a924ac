#include "print/engine/nozzle_count_tables.h"

#include <array>

namespace {

constexpr int kWholeHeadRows = 2558;
constexpr int kHalfHeadRows = 1278;
constexpr int kThirdHeadRows = 852;
constexpr int kReservedRows = 96;
constexpr int kValidRows = kWholeHeadRows - kReservedRows;

using CountTable = std::array<int, 21>;

// Rows of one pass = R / P, rounded down; usable rows = P times that.
constexpr CountTable MakeCounts(int nRows)
{
    CountTable t{};
    for (int c = 0; c < kPassColumns; ++c) {
        const int nPerPass = nRows / kPassCountOfColumn[c];
        t[c] = t[7 + c] = nPerPass * kPassCountOfColumn[c];
        t[14 + c] = nPerPass;
    }
    return t;
}

constexpr CountTable kFullNormal = MakeCounts(kWholeHeadRows);
constexpr CountTable kHalfNormal = MakeCounts(kHalfHeadRows);
constexpr CountTable kReserved = MakeCounts(kValidRows);
constexpr CountTable kThird = MakeCounts(kThirdHeadRows);

constexpr std::array<int, 42> MakeValid()
{
    std::array<int, 42> t{};
    for (int c = 0; c < kPassColumns; ++c) {
        t[c] = kReserved[c];
        t[7 + c] = kReservedRows;
        t[14 + c] = kReserved[14 + c];
        t[21 + c] = kReservedRows / kPassCountOfColumn[c];
        t[28 + c] = kReservedRows;
        t[35 + c] = 0;
    }
    return t;
}
constexpr std::array<int, 42> kValid = MakeValid();

static_assert(kFullNormal[7 + 5] == 2552 && kFullNormal[14 + 2] == 852);
static_assert(kHalfNormal[3] == 1276 && kHalfNormal[14 + 6] == 79);
static_assert(kReserved[6] == 2448 && kValid[21 + 6] == 6);
static_assert(kThird[4] == 852 && kThird[5] == 848);

// Only the entries that change are written: a print set-up resets the tables to what they
// hold while the band work of the job before may still read them.
template <std::size_t N>
void Copy(int (&dst)[N], const std::array<int, N>& src)
{
    for (std::size_t i = 0; i < N; ++i)
        if (dst[i] != src[i])
            dst[i] = src[i];
}

} // namespace

int g_nozzleFull[21] = {2558, 2558, 2556, 2556, 2556, 2552, 2544, 2558, 2558, 2556, 2556,
                        2556, 2552, 2544, 2558, 1279, 852,  639,  426,  319,  159};
int g_nozzleHalf[21] = {1278, 1278, 1278, 1276, 1278, 1272, 1264, 1278, 1278, 1278, 1276,
                        1278, 1272, 1264, 1278, 639,  426,  319,  213,  159,  79};
int g_nozzleValid[42] = {};
const std::array<int, 21> g_nozzleThird = kThird;

void SetNozzleCountTables(bool bReserve96)
{
    if (bReserve96) {
        // Half a head gets the whole reserved range: in print mode 200 each engine uses 2,462 rows.
        Copy(g_nozzleFull, kReserved);
        Copy(g_nozzleHalf, kReserved);
        Copy(g_nozzleValid, kValid);
    } else {
        Copy(g_nozzleFull, kFullNormal);
        Copy(g_nozzleHalf, kHalfNormal);
    }
}

int PassColumn(int nPasses)
{
    for (int c = 0; c < kPassColumns; ++c)
        if (kPassCountOfColumn[c] == nPasses)
            return c;
    return -1;
}
