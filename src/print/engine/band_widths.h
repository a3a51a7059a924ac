#pragma once
// A job's band across the print width, from its raster width, the job's copies across and
// gaps, the fixed width and the colour band: the head lines of a band, its layout and the
// size of the band buffers. Both band engines take theirs from this; engine B's image starts
// where engine A's colour band puts it.

#include "print/engine/band_layout.h"
#include "print/engine/print_job_settings.h"

struct BandWidths {
    long long nBandLines = 0;     // pass mode 0
    long long nHalfBandLines = 0; // pass modes 1 and 2
    int nCopyLines = 0;
    int nHalfCopyLines = 0;
    int nCopies = 1;
    int nGapDots = 0;
    int nGapHalfDots = 0;
};

// nColourDots: engine A's margin and colour band, M + S.
BandWidths BandWidthsOf(const PrintJobSettings& job, int nRasterWidth, int nColourDots);

// nStartDots: the engine's own colour band width S.
BandLayout BandLayoutOf(const PrintJobSettings& job, const BandWidths& widths, int nResIndex, int nStartDots,
                        int nColourDots);

struct BandSizing {
    unsigned long long nBandBytes = 0; // each packed and each arranged band buffer
    long long nBandLines = 0;          // head lines of a band in the job's pass mode
};

// nLineLen, nHalfLineLen: the engine's row lengths of pass mode 0 and the interleave modes.
BandSizing BandSizingOf(const PrintJobSettings& job, const BandWidths& widths, const BandLayout& layout, int nLineLen,
                        int nHalfLineLen, int nColourDots);

// The colour band of a job-list job at a ResolutionIndex, each a multiple of 4 dots; 0 and 0
// for a print-tab job or one without colour band.
struct ColourBandDots {
    int nStartDots = 0;
    int nMarginDots = 0;
};
ColourBandDots ColourBandOf(const PrintJobSettings& job, int nResIndex);
