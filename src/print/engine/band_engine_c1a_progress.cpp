// Band engine A's job length, band geometry and progress, over the job-length rules.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/job_length.h"
#include "print/engine/print_globals.h"
#include "print/engine/print_screens.h"
#include "print/engine/rip_file.h"

#include <algorithm>

double CBandEngineC1A::CalcJobLength()
{
    m_nTotalBands = CountJobBands(JobLengthInputOf(RipFile(), m_nDpiY));
    m_nBandsDone = 0;
    m_nProgressPercent = 0;
    return CalcBandGeometry();
}

double CBandEngineC1A::CalcBandGeometry()
{
    const BandGeometry g = MeasureBandGeometry(g_nPrintMode, g_nPassMode, m_nDpiY, g_pCurJobRow->m_dSpecLengthMm);
    g_mainDlgPrint.m_dBandFeedLength = g.dBandFeedLength;
    g_dJobFeedLength = g.dJobFeedLength;
    return g_dJobFeedLength;
}

void CBandEngineC1A::UpdateProgress()
{
    ++m_nBandsDone;
    m_nProgressPercent = JobProgressPercent(g_mainDlgPrint.m_nPrintPhase, m_nTotalBands);
    if (g_bPrintFromPrintTab) {
        ShowPrintTabProgress();
    } else {
        g_pCurJobRow->m_nProgress = m_nProgressPercent;
        if (g_pPrintScreensHost)
            g_pPrintScreensHost->UpdateJobProgressText();
    }
}

void CBandEngineC1A::ShowPrintTabProgress()
{
    // The bar follows the printed bands as the percentage does, not the bands handed over,
    // which run ahead by the buffers in flight.
    g_printTab.m_nProgressPos = static_cast<int>(std::min(g_mainDlgPrint.m_nPrintPhase, m_nTotalBands));
    g_printTab.m_strProgressPercent.Format("%d%%", m_nProgressPercent);
    if (g_pPrintScreensHost)
        g_pPrintScreensHost->UpdatePrintTabControls();
}
