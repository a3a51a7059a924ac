#pragma once
// What the bidirectional and horizontal alignment patterns print beside their blocks: the
// scale of offsets -20 to 20, the titles after a run of blank cells, and the head labels.

#include "print/patterns/pattern_raster.h"

// Where one kind of alignment pattern puts its texts.
struct AlignmentLabels {
    DWORD nLine;              // the first line of every text
    bool bHalf;               // half-length cells
    const char* pszScaleLead; // in front of the scale
    WORD nScaleColumn[2];     // every head, one colour
    WORD nTitleColumn[2];     // every head, one colour
    int nTitleBlanks[2];      // 600, 900 dpi
    const char* pszTitle[2];  // 600, 900 dpi
    DWORD nHeadLabelLines[2]; // the first and the second cell
    DWORD nHeadLabelPitch;    // bytes from one head's label to the next
};

// Each value right-aligned in four characters and two blanks: " -20   -19 ...    20  ".
void DrawScale(const AlignmentLabels& labels, const CPatternRaster& raster, WORD column);
// The blank cells, then the title of the resolution (nDpi 0: 600 dpi, else 900 dpi).
void DrawTitle(const AlignmentLabels& labels, int nDpi, const CPatternRaster& raster, WORD column);
// The two cells of every head's label, head h at byte 12 + pitch x h.
void DrawHeadLabels(const AlignmentLabels& labels, const CPatternRaster& raster, int nKindOfInk);
