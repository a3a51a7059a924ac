#pragma once
// What an alignment pattern of one family (bidirectional or horizontal) and one kind (normal
// or interleave) is made of, so that one builder prints all four from their tables.

#include "print/patterns/alignment_labels.h"
#include "print/patterns/calib_pattern_job.h"

#include <span>

enum class AlignmentFamily { Bidir, Horizontal };

// One conversion cycle of the pattern.
struct AlignmentPass {
    BYTE phase;
    BYTE reverse; // reverse marks, and the arrangement of a reverse pass
    bool bLabels;
};

struct AlignmentPattern {
    AlignmentFamily family;
    DWORD nLines;
    DWORD nAllocFactor;
    DWORD nRegR;
    BYTE nRegD;
    WORD nModeCode[2]; // 600, 900 dpi
    PatternArrangeMap map;
    bool bStartBand; // a level band on lines 0 to 149 as well as the end band
    DWORD nEndBandLine;
    bool bPassTwice; // every pass is written twice
    std::span<const AlignmentPass> passes;
    TextTable pszNoColor; // the refusal of a one-colour pattern without a valid head
    AlignmentLabels labels;
};

// Normal, interleave.
extern const AlignmentPattern kBidirPatterns[2];
extern const AlignmentPattern kHorizontalPatterns[2];
