#pragma once
// A job's length in bands, the media advance per band and for the whole job, and its progress.
// Band engine A works these out at its job start and after every band it sends.

#include "platform/win_types.h"

struct JobLengthInput {
    int nRasterHeight = 0; // lines of one copy of the image
    BOOL bLengthMode = 0;  // the job row repeats by length
    int nLengthLines = 0;  // the fixed length in raster lines (length mode)
    BOOL bRepeatFile = 0;  // more than one copy along the feed
    int nCopies = 1;
    int nDoubleStrike = 0; // 3 while Double Strike is on
    int nDpiAlong = 0;
    int nPrintMode = 0;
    int nPassMode = 0;
};

struct PrintJobSettings;
struct PrintJobSide;

// The job's input as its settings give it, for one engine's side.
JobLengthInput JobLengthInputOf(const PrintJobSettings& job, const PrintJobSide& side, int nDpiAlong);

// Bands of the whole job: copies, flush bands, the two passes of pass mode 2 and Double
// Strike included.
DWORD CountJobBands(const JobLengthInput& in);

struct BandGeometry {
    double dBandFeedLength = 0.0; // mm per band
    double dJobFeedLength = 0.0;  // mm for the whole job
};
BandGeometry MeasureBandGeometry(int nPrintMode, int nPassMode, int nDpiAlong, double dSpecLengthMm);

// Bands the controller has printed as a whole percentage of the job's bands; 0 for an empty job.
int JobProgressPercent(DWORD nPrintPhase, DWORD nTotalBands);
