#pragma once
// What the band engines read of the job screens and write back: the print tab's two job
// readers and job parameters, the job list's current row, the calibration page's pattern
// counters, and the few calls into their windows. The screens keep these values here so that
// the engines need no window class.

#include "platform/cstring.h"
#include "print/engine/rip_file.h"

// The print tab's job parameter block: the current job's parameters for every print, whoever
// started it. The job tab and the test print tab write their job's values here before they
// start, the print tab its own entries; each job start copies what the band engines read of
// it into the job's settings, and the print parameter wait dialog sends the margins from it.
struct PrintTabJobValues {
    CRipFile m_ripFileC1A;            // feeds band engine A
    CRipFile m_ripFileC1B;            // feeds band engine B (print modes 100 and 200)
    int m_nRtlLeftMargin = 0;         // 0.1 mm, "RTL Left Margin"; negative with a colour band past it
    int m_nRtlTopMargin = 0;          // 0.1 mm, "RTL Top Margin", may be negative
    int m_nRtlRightMargin = 0;        // mm, not stored
    int m_nColorBandMargin = 0;       // mm from the job list's colour band; 0 = none
    int m_nBackCopyNumber = 1;        // copies along the feed
    int m_nBackCopyMargin = 0;        // mm between copies along the feed
    int m_bMultiBackCopy = 0;         // 1 when m_nBackCopyNumber is above 1
    int m_nCopyCount = 0;             // copies finished so far
    CString m_strCopyCount;           // "%d /" of m_nCopyCount
    int m_nSideCopyNumber = 1;        // copies across the width
    double m_dSideCopyNumber = 1.0;   // m_nSideCopyNumber as entered on the print tab
    int m_nSideCopyMargin = 0;        // 0.1 mm between copies across
    double m_dSideCopyMargin = 0.0;   // the same gap in mm
    int m_nSideCopyMarginDots600 = 0; // gap between copies across, 600-dpi dots
    int m_nSideCopyMarginDots300 = 0; // the same gap in 300-dpi dots
    int m_bPrintByLength = 0;         // a job-list job of fixed size
    int m_nWidthLines = 0;            // fixed width across, head lines of the pass mode
    int m_nLengthLines = 0;           // fixed length, raster lines
    // The progress bar (range 0 to m_nProgressMax) and its percentage text.
    int m_nProgressMax = 0;
    int m_nProgressPos = 0;
    CString m_strProgressPercent;
    int m_bRtlCheckCancel = 0; // Cancel of the "RTL File Error Check" dialog
};
extern PrintTabJobValues g_printTab;

// A job start's progress: the bar's range 0 to nTotalBands at 0, "0%", the controls refreshed,
// no copies done.
void ResetPrintTabProgress(DWORD nTotalBands);

// Fields of a job-list row (JobItem) that the band engines and the ink-usage scan read, and its
// progress.
struct JobRowPrintValues {
    int m_bLengthMode = 0;      // repeats by length
    int m_nMainCopyNo = 1;      // counter mode: copies across
    int m_nSubCopyNo = 1;       // counter mode: copies along the feed
    int m_nMainRepeat = 1;      // length mode: copies across the specified width
    int m_nSpecWidthDots = 0;   // length mode: the specified width in pixels
    int m_nSpecLengthLines = 0; // length mode: the specified length in raster lines
    int m_bColorBand = 0;
    int m_nColorBandPos = 0; // mm between the colour band and the image
    double m_dSpecLengthMm = 0.0;
    int m_nProgress = 0; // percent
};
// The current job's row; it always points at a row (a blank one until a start sets it).
extern JobRowPrintValues* g_pCurJobRow;
// Every job start sets the whole row that its job prints with: a job-list job its row's values,
// any other start a blank row, so that nothing of an earlier job's row is read again.
void SetCurrentJobRow(const JobRowPrintValues& row);

// Members of the calibration page that the pattern states read and count.
struct CalibrationTabPatternValues {
    int m_nCalibPrintState = 0; // sends of the staged pattern in all; 0 sends it once
    int m_nCalibSendCount = 0;  // sends counted by the repeat state
};
extern CalibrationTabPatternValues g_calibrationTabPattern;

// The calls the band engines make into the screens' windows; none are made while no host is set.
class CPrintScreensHost {
public:
    virtual ~CPrintScreensHost() = default;
    virtual void UpdatePrintTabControls() = 0; // the print tab's controls from its members
    virtual void UpdateJobProgressText() = 0;  // CJobTab::UpdateProgressText
    virtual void PumpOneMessage() = 0;         // one pending window message, if any
};
extern CPrintScreensHost* g_pPrintScreensHost;

// One pending window message through the host, when one is set (the long checks' pump).
void PumpPrintScreensMessage();

// ---- what the engines report of the running job to the screens ----

// Bands the controller has printed of the running job.
DWORD ControllerPrintedBands();
// The print tab's bar and percentage, the bar at the bands the controller has printed (the
// bands handed over run ahead of it by the buffers in flight).
void ShowPrintTabBandProgress(int nPercent, DWORD nTotalBands);
// The job-list row's percentage and its text.
void ShowJobRowProgress(int nPercent);
// Copies along whose lines have ended, as the print tab's copy count; from a band's work the
// screens take it when the band is taken up.
void ShowCopiesRead(int nCopies);
// The media advance per band and of the whole job in mm, for the print-speed display.
void SetJobFeedLengths(double dBandFeedLength, double dJobFeedLength);
