#pragma once
// What the bidirectional and horizontal alignment patterns print beside their blocks: the
// scale of offsets -20 to 20, the titles after a run of blank cells, and the head labels.

#include "print/patterns/pattern_raster.h"

#include <string>

// Each value right-aligned in four characters and two blanks: " -20   -19 ...    20  ".
std::string AlignmentScaleText();
// nBlanks blank cells, then the title.
std::string LeadingBlanks(int nBlanks, const char* pszTitle);

// A text from line nLine at byte 12 + column, in full or half-length cells.
void DrawAlignmentText(const std::string& text, const CPatternRaster& raster, DWORD nLine, WORD column, bool bHalf);
// The two cells of every head's label on lines nLines[0] and nLines[1], head h at byte
// 12 + nPitch x h.
void DrawAlignmentHeadLabels(const CPatternRaster& raster, const DWORD (&nLines)[2], DWORD nPitch, bool bHalf,
                             int nKindOfInk);
