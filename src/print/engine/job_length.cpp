#include "print/engine/job_length.h"

#include "print/engine/nozzle_count_tables.h"
#include "print/engine/print_job_settings.h"
#include "print/engine/resolution.h"
#include "print/engine/rip_file.h"

namespace {

enum Counts { kNone, kFull, kHalf, kValid };

struct Entry {
    Counts table;
    int nIndex;
};

int Read(Entry e)
{
    switch (e.table) {
    case kFull: return g_nozzleFull[e.nIndex];
    case kHalf: return g_nozzleHalf[e.nIndex];
    case kValid: return g_nozzleValid[e.nIndex];
    default: return 0;
    }
}

// Rows by print mode (0, 100, 200) and pass class (pass modes 0 and 2, pass mode 1), and then
// dpi along 300, 600, 900, 1200, 1800, 2400. 900 dpi along counts as 300: one pass, two in
// interleave 1, as the pass tables give it.
int PrintModeRow(int nPrintMode)
{
    return nPrintMode == 100 ? 1 : nPrintMode == 200 ? 2 : 0;
}
int PassClass(int nPassMode)
{
    return nPassMode == 1 ? 1 : 0;
}

// Rows that make one band.
constexpr Entry kBandRows[3][2][6] = {
    {{{kFull, 7}, {kFull, 7}, {kFull, 7}, {kFull, 8}, {kFull, 9}, {kFull, 10}},
     {{kFull, 8}, {kFull, 8}, {kFull, 8}, {kFull, 10}, {kFull, 11}, {kFull, 12}}},
    {{{kHalf, 7}, {kHalf, 7}, {kHalf, 7}, {kHalf, 8}, {kHalf, 9}, {kHalf, 10}},
     {{kHalf, 8}, {kHalf, 8}, {kHalf, 8}, {kHalf, 10}, {kHalf, 11}, {kHalf, 12}}},
    {{{kValid, 0}, {kValid, 0}, {kValid, 0}, {kValid, 1}, {kValid, 2}, {kValid, 3}},
     {{kValid, 1}, {kValid, 1}, {kValid, 1}, {kValid, 3}, {kValid, 4}, {kValid, 5}}},
};

// Bands after the last data band: the passes' flush bands, and in the two-layer modes engine
// B's lead-in bands, which go by the pass count of the resolution as the data bands do.
constexpr int kFlushBands[3][2][6] = {
    {{0, 0, 0, 1, 2, 3}, {1, 1, 1, 3, 5, 7}},
    {{1, 1, 1, 3, 5, 7}, {3, 3, 3, 7, 11, 15}},
    {{1, 1, 1, 2, 3, 4}, {2, 2, 2, 4, 6, 8}},
};

// Rows that the passes of a band cover (R) and rows the media advances per band (F / divisor).
struct Advance {
    Entry covered;
    Entry fed;
    int nDivisor;
};
// clang-format off
constexpr Advance kAdvance[3][2][6] = {
    {{{{kFull, 7}, {kFull, 7}, 1}, {{kFull, 7}, {kFull, 7}, 1}, {{kFull, 7}, {kFull, 7}, 1},
      {{kFull, 8}, {kFull, 8}, 2}, {{kFull, 9}, {kFull, 9}, 3}, {{kFull, 10}, {kFull, 10}, 4}},
     {{{kFull, 7}, {kFull, 7}, 1}, {{kFull, 8}, {kFull, 8}, 2}, {{kFull, 7}, {kFull, 7}, 1},
      {{kFull, 10}, {kFull, 10}, 4}, {{kFull, 11}, {kFull, 11}, 6}, {{kFull, 12}, {kFull, 12}, 8}}},
    {{{{kHalf, 7}, {kHalf, 7}, 1}, {{kHalf, 7}, {kHalf, 7}, 1}, {{kHalf, 7}, {kHalf, 7}, 1},
      {{kHalf, 8}, {kHalf, 8}, 2}, {{kHalf, 9}, {kHalf, 9}, 3}, {{kHalf, 10}, {kHalf, 10}, 4}},
     {{{kHalf, 7}, {kHalf, 7}, 1}, {{kHalf, 8}, {kHalf, 8}, 2}, {{kHalf, 7}, {kHalf, 7}, 1},
      {{kHalf, 10}, {kHalf, 10}, 4}, {{kHalf, 11}, {kHalf, 11}, 6}, {{kHalf, 12}, {kHalf, 12}, 8}}},
    {{{{kHalf, 7}, {kValid, 0}, 1}, {{kHalf, 7}, {kValid, 0}, 1}, {{kHalf, 7}, {kValid, 0}, 1},
      {{kHalf, 8}, {kValid, 1}, 2}, {{kHalf, 9}, {kValid, 2}, 3}, {{kHalf, 10}, {kValid, 3}, 4}},
     {{{kHalf, 7}, {kValid, 0}, 1}, {{kHalf, 8}, {kValid, 1}, 2}, {{kHalf, 7}, {kValid, 0}, 1},
      {{kHalf, 10}, {kValid, 3}, 4}, {{kHalf, 11}, {kValid, 4}, 6}, {{kHalf, 12}, {kValid, 5}, 8}}},
};
// clang-format on

// x rounded up to a whole number of bands, within 32 bits.
DWORD RoundUpBands(double x)
{
    if (!(x > 0.0))
        return 0;
    if (x >= 4294967295.0)
        return 0xFFFFFFFFu;
    const DWORD n = static_cast<DWORD>(x);
    return static_cast<double>(n) < x ? n + 1 : n;
}

} // namespace

JobLengthInput JobLengthInputOf(const PrintJobSettings& job, const PrintJobSide& side, int nDpiAlong)
{
    JobLengthInput in;
    in.nRasterHeight = side.pRipFile->m_nRasterHeight;
    in.bLengthMode = job.row.m_bLengthMode;
    in.nLengthLines = job.nLengthLines;
    in.bRepeatFile = job.bMultiBackCopy;
    in.nCopies = job.nBackCopyNumber;
    in.nDoubleStrike = side.nDoubleStrike;
    in.nDpiAlong = nDpiAlong;
    in.nPrintMode = job.nPrintMode;
    in.nPassMode = job.nPassMode;
    return in;
}

DWORD CountJobBands(const JobLengthInput& in)
{
    double dLines = in.nRasterHeight;
    if (in.bLengthMode)
        dLines = in.nLengthLines;
    else if (in.bRepeatFile)
        dLines *= in.nCopies;

    const int nColumn = DpiAlongColumn(in.nDpiAlong);
    const int nMode = PrintModeRow(in.nPrintMode);
    const int nClass = PassClass(in.nPassMode);
    double x = 0.0;
    DWORD nFlush = 0;
    if (nColumn >= 0) {
        const int nBandRows = Read(kBandRows[nMode][nClass][nColumn]);
        if (nBandRows > 0)
            x = (in.nPassMode == 1 ? 2.0 * dLines : dLines) / nBandRows;
        nFlush = static_cast<DWORD>(kFlushBands[nMode][nClass][nColumn]);
    }
    DWORD nBands = RoundUpBands(x) + nFlush;
    if (in.nPassMode == 2)
        nBands *= 2;
    if (in.nDoubleStrike == 3)
        nBands *= 2;
    return nBands;
}

BandGeometry MeasureBandGeometry(int nPrintMode, int nPassMode, int nDpiAlong, double dSpecLengthMm)
{
    BandGeometry g;
    const int nColumn = DpiAlongColumn(nDpiAlong);
    int nCovered = 0;
    if (nColumn >= 0) {
        const Advance& a = kAdvance[PrintModeRow(nPrintMode)][PassClass(nPassMode)][nColumn];
        nCovered = Read(a.covered);
        // NOLINTNEXTLINE(bugprone-integer-division): a pass feeds whole rows
        g.dBandFeedLength = (Read(a.fed) / a.nDivisor) * 25.4 / 600;
    }
    if (nPassMode == 2)
        g.dBandFeedLength /= 2;
    g.dJobFeedLength = dSpecLengthMm + nCovered * 25.4 / 600 - g.dBandFeedLength;
    return g;
}

int JobProgressPercent(DWORD nPrintPhase, DWORD nTotalBands)
{
    if (nTotalBands == 0)
        return 0;
    return static_cast<int>(static_cast<double>(nPrintPhase) / nTotalBands * 100.0);
}
