#pragma once
// The layout of one head's packed band across the print width, in head lines from the band
// start (after the headroom): the colour band, the blank margin, the first copy as packed,
// the further copies across with their gaps, the blank rest and the colour band again; its
// composition before the arrangement, and the size of the band buffers that hold it. Both
// band engines compose and size their bands through this.

#include "platform/win_types.h"

struct BandLayout {
    int nSpan = 0;        // headroom lines before the band start
    int nColourLines = 0; // S / E
    int nFirstCopy = 0;   // (M + S) / E, where the first copy starts
    int nCopyLines = 0;   // C
    int nGapLines = 0;    // G
    int nCopies = 1;      // N
    bool bFixedWidth = false;
    int nWidthLines = 0; // fixed width across
    bool bColourBand = false;
};

// Lines the last copy gets in the fixed-width mode: the rest of the width, never more than a
// whole copy and none when the width is used up.
int LastCopyLines(const BandLayout& layout);

// Copies across, the fixed width and the colour band, in place in one head's band buffer
// (u32 byte count, headroom, band); the byte count is the processor's band length on entry.
void ComposeHeadBand(BYTE* pNotArrBuf, const BandLayout& layout);

struct BandBufferInputs {
    BandLayout layout;
    int nBaseLineLen = 0;     // L: the row length of the pass mode's band sizing
    int nRowRoom = 0;         // most bytes a row may hold after its length word
    int nLinesPerRowByte = 4; // head lines packed from one row byte
    int nBandColourDots = 0;  // M + S
    int nCopyGapDots = 0;     // G in dots of the pass mode
    int nBandLines = 0;       // head lines of the band as the processor sets it
};

// Bytes of each packed band buffer and each arranged record buffer: the sizes of the base
// formula, raised where the packed rows, the copies with their gaps, a fixed width or the
// arranger's room would reach past them.
unsigned long long BandBufferBytes(const BandBufferInputs& in);
