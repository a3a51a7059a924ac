/*
 * Converts a job's header registers into image lines per band pass and lines in the whole job,
 * then turns a running count of passes into the print phase and the printed length. StartJob has
 * to come first, because pass counts are ignored until a job number is set.
 */
#include "print_progress.h"

#include <algorithm>

namespace {

// Image lines of one band by layer mode (one layer, half heads, reserved rows), pass class
// (single and twice-interleaved passes, interleave 1) and dpi along 300 ... 2400; 900 dpi
// along goes as 300.
constexpr int kBandLines[3][2][6] = {
    {{2558, 2558, 2558, 2558, 2556, 2556}, {2558, 2558, 2558, 2556, 2556, 2552}},
    {{1278, 1278, 1278, 1278, 1278, 1276}, {1278, 1278, 1278, 1276, 1278, 1272}},
    {{2462, 2462, 2462, 2462, 2460, 2460}, {2462, 2462, 2462, 2460, 2460, 2456}},
};

// For any other resolution the -1 leaves the lines per pass at 0, so the phase still counts but
// the length stays 0.
int DpiColumn(DWORD nDpiAlong)
{
    switch (nDpiAlong) {
    case 300: return 0;
    case 600: return 1;
    case 900: return 2;
    case 1200: return 3;
    case 1800: return 4;
    case 2400: return 5;
    default: return -1;
    }
}

constexpr DWORD kMultiCopy = 0x100; // register P

} // namespace

void CSimPrintProgress::StartJob(const SimJobStats& job, bool bReservedRows)
{
    m_nJob = job.number;
    m_nPhase = 1;
    m_nPrintedUm = 0;
    m_nDpiAlong = job.Register('Y');
    // One layer at 1200 dpi: Q below 100 gives 2558 lines per pass, Q 100 gives 2556 / 2 = 1278, Q
    // 300 gives 2558 / 2 = 1279.
    const DWORD nMode = job.Register('Q') / 100; // 0, 1 interleave 1, 3 interleave 2
    const int nLayer = job.Register('C') == 0 ? 0 : bReservedRows ? 2 : 1;
    const int nColumn = DpiColumn(m_nDpiAlong);
    m_dLinesPerPass = 0.0;
    if (nColumn >= 0)
        m_dLinesPerPass = kBandLines[nLayer][nMode == 1 ? 1 : 0][nColumn] / (nMode == 0 ? 1.0 : 2.0);
    // T counts only with the multi-copy bit set, and a T of 0 then means one copy.
    const DWORD nCopies = (job.Register('P') & kMultiCopy) ? std::max<DWORD>(1, job.Register('T')) : 1;
    m_nJobLines = static_cast<ULONGLONG>(job.Register('H')) * nCopies;
}

void CSimPrintProgress::SetPassesPrinted(std::size_t nPasses)
{
    if (m_nJob == 0)
        return;
    // A started job never falls back to phase 0, even with no pass printed yet.
    m_nPhase = static_cast<DWORD>(std::clamp<std::size_t>(nPasses, 1, 0xFFFFFFFFu));
    if (m_nDpiAlong == 0)
        return;
    // The last pass may reach beyond the image: 2 passes of 2558 lines in a job of 3000 lines at
    // 600 dpi count as 3000 lines, or 127000 micrometres.
    const double dLines = std::min(static_cast<double>(nPasses) * m_dLinesPerPass, static_cast<double>(m_nJobLines));
    const double dUm = dLines * 25400.0 / m_nDpiAlong;
    m_nPrintedUm = static_cast<DWORD>(std::min(dUm, 2147483647.0));
}
