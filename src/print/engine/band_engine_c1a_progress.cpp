// Band engine A's job length, band geometry and progress, over the job-length rules.

#include "print/engine/band_engine_c1a.h"

#include "print/engine/job_length.h"
#include "print/engine/print_screens.h"

// Counts the job's bands, restarts the progress from zero and measures the feed lengths;
// UpdateProgress then relies on that total, so CalcJobLength has to run before the first band is
// reported.
double CBandEngineC1A::CalcJobLength()
{
    m_nTotalBands = CountJobBands(JobLengthInputOf(*m_pJob, Side(), m_nDpiY));
    m_nBandsDone = 0;
    m_nProgressPercent = 0;
    return CalcBandGeometry();
}

double CBandEngineC1A::CalcBandGeometry()
{
    const BandGeometry g
        = MeasureBandGeometry(m_pJob->nPrintMode, m_pJob->nPassMode, m_nDpiY, m_pJob->row.m_dSpecLengthMm);
    SetJobFeedLengths(g.dBandFeedLength, g.dJobFeedLength);
    return g.dJobFeedLength;
}

void CBandEngineC1A::UpdateProgress()
{
    ++m_nBandsDone;
    // The percentage is worked out from ControllerPrintedBands, not from m_nBandsDone, which
    // merely counts the calls made here.
    m_nProgressPercent = JobProgressPercent(ControllerPrintedBands(), m_nTotalBands);
    if (m_pJob->bPrintFromPrintTab)
        ShowPrintTabProgress();
    else
        ShowJobRowProgress(m_nProgressPercent);
}

void CBandEngineC1A::ShowPrintTabProgress()
{
    ShowPrintTabBandProgress(m_nProgressPercent, m_nTotalBands);
}
