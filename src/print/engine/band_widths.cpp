#include "print/engine/band_widths.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/rtl_commands.h"

#include <algorithm>

namespace {

// Colour band by the resolution across: its width in dots and the dot pitch in mm.
struct ColourBand {
    int nWidthDots;
    double dDotPitchMm;
};
constexpr ColourBand kColourBand[2] = {{188, 0.042333333333333334}, {283, 0.02822222222222222}};

// The colour band's distance from the image, in dots, from a job row's location in mm; kept
// within the widest raster, since the location comes from the job settings file.
int MarginDotsOf(int nLocationMm, double dDotPitchMm)
{
    const double dDots = nLocationMm / dDotPitchMm;
    return static_cast<int>(std::clamp(dDots, 0.0, static_cast<double>(rtl::kMaxRasterWidth)));
}

} // namespace

BandWidths BandWidthsOf(const PrintJobSettings& job, int nRasterWidth, int nColourDots)
{
    BandWidths w;
    // Copy counts and gaps come from the job settings: no fewer than one copy, no negative gap.
    w.nCopies = std::max(job.nSideCopyNumber, 1);
    w.nGapDots = std::max(job.nSideCopyMarginDots600, 0);
    w.nGapHalfDots = std::max(job.nSideCopyMarginDots300, 0);
    const int nWidth = std::max(nRasterWidth, 0);
    const long long nEven = nWidth + (nWidth & 1);
    const long long nColour = nColourDots;
    w.nCopyLines = nWidth;
    w.nHalfCopyLines = static_cast<int>(nEven / 2);
    w.nBandLines = nEven * w.nCopies + static_cast<long long>(w.nCopies - 1) * w.nGapDots + 2 * nColour;
    w.nHalfBandLines
        = nEven / 2 * w.nCopies + static_cast<long long>(w.nCopies - 1) * w.nGapHalfDots + 2 * (nColour / 2);
    return w;
}

BandLayout BandLayoutOf(const PrintJobSettings& job, const BandWidths& w, int nResIndex, int nStartDots,
                        int nColourDots)
{
    const bool bHalf = job.nPassMode != 0;
    const int e = bHalf ? 2 : 1;
    BandLayout l;
    l.nSpan = BandArrangerOf(nResIndex, job.nPassMode).nSpan;
    l.nColourLines = nStartDots / e;
    l.nFirstCopy = nColourDots / e;
    l.nCopyLines = bHalf ? w.nHalfCopyLines : w.nCopyLines;
    l.nGapLines = bHalf ? w.nGapHalfDots : w.nGapDots;
    l.nCopies = w.nCopies;
    l.bFixedWidth = job.bPrintByLength != 0;
    l.nWidthLines = std::max(job.nWidthLines, 0);
    l.bColourBand = job.bPrintFromPrintTab == 0 && job.row.m_bColorBand != 0;
    return l;
}

BandSizing BandSizingOf(const PrintJobSettings& job, const BandWidths& w, const BandLayout& layout, int nLineLen,
                        int nHalfLineLen, int nColourDots)
{
    const bool bFull = job.nPassMode == 0;
    BandBufferInputs in;
    in.layout = layout;
    in.nBaseLineLen = bFull ? nLineLen : nHalfLineLen;
    in.nRowRoom = nLineLen;
    in.nLinesPerRowByte = bFull ? 4 : 2;
    in.nBandColourDots = nColourDots;
    in.nCopyGapDots = layout.nGapLines;
    BandSizing s;
    s.nBandLines = bFull ? w.nBandLines : w.nHalfBandLines;
    in.nBandLines = static_cast<int>(std::min<long long>(s.nBandLines, 0x7FFFFFFF));
    s.nBandBytes = BandBufferBytes(in);
    return s;
}

ColourBandDots ColourBandOf(const PrintJobSettings& job, int nResIndex)
{
    ColourBandDots d;
    if (job.bPrintFromPrintTab == 0 && job.row.m_bColorBand) {
        const ColourBand& band = kColourBand[nResIndex >= 6 ? 1 : 0];
        d.nStartDots = band.nWidthDots / 4 * 4;
        d.nMarginDots = MarginDotsOf(job.row.m_nColorBandPos, band.dDotPitchMm) / 4 * 4;
    }
    return d;
}
