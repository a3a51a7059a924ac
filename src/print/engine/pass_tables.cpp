/*
 * Works out, for each resolution index, how many passes a band takes and which rows, slots and
 * flush bands go with them. FillPassTables picks the constant family by pass mode, has
 * BuildNozzleTables look up the row counts for that family's pass counts, and copies what the
 * print mode needs into the caller's tables. The nozzle counts are read afresh on each call, so
 * SetNozzleCountTables must already have set them for the job.
 */
#include "print/engine/pass_tables.h"

#include "print/engine/nozzle_count_tables.h"

// By dpi along 300, 600, 900, 1200, 1800, 2400, repeated for 900 dpi across. 900 dpi along
// prints as 300 and 600 do (one pass, two in interleave 1): the gathers, rotations and phase
// steps treat it so, and with more passes its new lines would never reach slot 0.
#define HELMO_BY_DPI_ALONG(a, b, c, d, e, f)                                                                           \
    {                                                                                                                  \
        a, b, c, d, e, f, a, b, c, d, e, f                                                                             \
    }

const int maxPassTbl_1X[kResolutionCount] = HELMO_BY_DPI_ALONG(1, 1, 1, 2, 3, 4);
const int arrPos_1X[kResolutionCount] = HELMO_BY_DPI_ALONG(0, 0, 0, 1, 2, 3);
const int arrInc_1X[kResolutionCount] = HELMO_BY_DPI_ALONG(1, 1, 1, 2, 3, 4);
const int fullRemainNo_1X[kResolutionCount] = HELMO_BY_DPI_ALONG(1, 1, 1, 2, 3, 4);
const int halfRemainNo_1X[kResolutionCount] = HELMO_BY_DPI_ALONG(2, 2, 2, 4, 6, 8);
const int maxPassTbl_2Z[kResolutionCount] = HELMO_BY_DPI_ALONG(2, 2, 2, 4, 6, 8);
// The last slot, passes - 1, where the pointer moves expect new lines: 1200 dpi along has four
// passes here, so slot 3.
const int arrPos_2Z[kResolutionCount] = HELMO_BY_DPI_ALONG(1, 1, 1, 3, 5, 7);
const int arrInc_2Z[kResolutionCount] = HELMO_BY_DPI_ALONG(2, 2, 2, 4, 6, 8);
const int fullRemainNo_2Z[kResolutionCount] = HELMO_BY_DPI_ALONG(2, 2, 2, 4, 6, 8);
const int halfRemainNo_2Z[kResolutionCount] = HELMO_BY_DPI_ALONG(4, 4, 4, 8, 12, 16);

#undef HELMO_BY_DPI_ALONG

namespace {

struct Family {
    const int* maxPassTbl;
    const int* arrPos;
    const int* arrInc;
    const int* fullRemainNo;
    const int* halfRemainNo;
};

constexpr Family kFamily1X{maxPassTbl_1X, arrPos_1X, arrInc_1X, fullRemainNo_1X, halfRemainNo_1X};
constexpr Family kFamily2Z{maxPassTbl_2Z, arrPos_2Z, arrInc_2Z, fullRemainNo_2Z, halfRemainNo_2Z};

// The tables taken from the nozzle counts at the column of each index's pass count.
struct NozzleTables {
    int fullNozzleNo[kResolutionCount];
    int halfNozzleNo[kResolutionCount];
    int halfValidNzNo[kResolutionCount];
    int halfStartNzNo[kResolutionCount];
};

NozzleTables BuildNozzleTables(const Family& f)
{
    NozzleTables t{};
    for (int r = 0; r < kResolutionCount; ++r) {
        // Every pass count in the two families (1, 2, 3, 4, 6, 8) has a column. A new count must
        // be added to kPassCountOfColumn too, or c would be -1 and the reads below would miss
        // their entries. Eight passes give column 5, so fullNozzleNo becomes g_nozzleFull[12],
        // normally 2552.
        const int c = PassColumn(f.maxPassTbl[r]);
        t.fullNozzleNo[r] = g_nozzleFull[7 + c];
        t.halfNozzleNo[r] = g_nozzleHalf[7 + c];
        // Both g_nozzleValid reads give 0 until the 96 rows have first been reserved; only print
        // mode 200 uses them.
        t.halfValidNzNo[r] = g_nozzleValid[c];
        t.halfStartNzNo[r] = g_nozzleValid[28 + c];
    }
    return t;
}

void CopyTable(int (&dst)[kResolutionCount], const int* src)
{
    for (int r = 0; r < kResolutionCount; ++r)
        dst[r] = src[r];
}

} // namespace

void FillPassTables(PassTables& t, int nPassMode, int nPrintMode)
{
    const Family& f = nPassMode == 1 ? kFamily2Z : kFamily1X;
    const NozzleTables n = BuildNozzleTables(f);

    CopyTable(t.m_arrPos, f.arrPos);
    CopyTable(t.m_arrMaxPass, f.maxPassTbl);
    CopyTable(t.m_arrInc, f.arrInc);
    switch (nPrintMode) {
    case 0:
        CopyTable(t.m_arrNozzleNo, n.fullNozzleNo);
        CopyTable(t.m_arrRemainNo, f.fullRemainNo);
        break;
    case 100:
        CopyTable(t.m_arrNozzleNo, n.halfNozzleNo);
        CopyTable(t.m_arrRemainNo, f.halfRemainNo);
        break;
    case 200:
        CopyTable(t.m_arrNozzleNo, n.halfValidNzNo);
        CopyTable(t.m_arrRemainNo, f.halfRemainNo);
        CopyTable(t.m_arrStartNzNo, n.halfStartNzNo);
        break;
    default: break;
    }
    // Comes after the switch, which has just copied fresh values in the three known print modes,
    // so repeated calls do not double twice. At 1200 dpi in print mode 0, two flush bands become
    // four.
    if (nPassMode == 2)
        for (int& remain : t.m_arrRemainNo)
            remain *= 2;
}
