/*
 * Holds the values that the band engines and the screens share, and passes progress on to the
 * windows. Bar and percentage values are stored before the host is asked to refresh, so its
 * controls show the new figures; without a host they are only stored.
 */
#include "print/engine/print_screens.h"

#include "print/engine/band_work.h"
#include "print/engine/print_globals.h"

#include <algorithm>

PrintTabJobValues g_printTab;

namespace {
JobRowPrintValues s_curJobRow;
}

JobRowPrintValues* g_pCurJobRow = &s_curJobRow;

void SetCurrentJobRow(const JobRowPrintValues& row)
{
    // Copied, so the caller's row may change or go away while the job runs.
    s_curJobRow = row;
    g_pCurJobRow = &s_curJobRow;
}

CalibrationTabPatternValues g_calibrationTabPattern;

CPrintScreensHost* g_pPrintScreensHost = nullptr;

void PumpPrintScreensMessage()
{
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->PumpOneMessage();
}

void ResetPrintTabProgress(DWORD nTotalBands)
{
    g_printTab.m_nProgressMax = static_cast<int>(nTotalBands);
    g_printTab.m_nProgressPos = 0;
    g_printTab.m_strProgressPercent.Format("%d%%", 0);
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->UpdatePrintTabControls();
    g_printTab.m_nCopyCount = 0;
}

DWORD ControllerPrintedBands()
{
    return g_mainDlgPrint.m_nPrintPhase;
}

void ShowPrintTabBandProgress(int nPercent, DWORD nTotalBands)
{
    // Capped at the job's total: 12 printed bands of 10 put the bar at 10. The percentage is the
    // caller's figure, not derived from the bar.
    g_printTab.m_nProgressPos = static_cast<int>(std::min(ControllerPrintedBands(), nTotalBands));
    g_printTab.m_strProgressPercent.Format("%d%%", nPercent);
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->UpdatePrintTabControls();
}

void ShowJobRowProgress(int nPercent)
{
    g_pCurJobRow->m_nProgress = nPercent;
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->UpdateJobProgressText();
}

void ShowCopiesRead(int nCopies)
{
    // The count is captured by value because the lambda may run after this call has returned.
    CBandWork::OnUserInterfaceThread([nCopies] {
        g_printTab.m_nCopyCount = nCopies;
        g_printTab.m_strCopyCount.Format("%d /", nCopies);
    });
}

void SetJobFeedLengths(double dBandFeedLength, double dJobFeedLength)
{
    g_mainDlgPrint.m_dBandFeedLength = dBandFeedLength;
    g_dJobFeedLength = dJobFeedLength;
}
