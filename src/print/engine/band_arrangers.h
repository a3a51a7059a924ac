#pragma once
// Which line arranger re-times a band, by the resolution across and the pass mode, and the
// arrangement of one head's band from its packed buffer into its head data record. Both
// band engines arrange through this.

#include "print/engine/band_layout.h"
#include "print/engine/print_output.h"
#include "print/pack/arrange_scale.h"
#include "print/pack/nozzle_data_packer.h"

using BandArrangerMember = DWORD (CNozzleDataPacker::*)(HeadLine*, HeadLine*, DWORD, bool) const;

struct BandArranger {
    BandArrangerMember plain;
    BandArrangerMember reversed; // "Vert. Mirror": the band's lines in the other order
    int nSpan;                   // longest delay: lines of headroom before the band and of flush after it
    const DelayScale* pScale;    // the delays both members arrange by
};

// 600 dpi across (indexes 0 to 5): 396 lines in pass mode 0, 198 in pass modes 1 and 2;
// 900 dpi across: 594 and 297.
const BandArranger& BandArrangerOf(int nResIndex, int nPassMode);

// pNotArrBuf: u32 byte count n of the band's head lines, nSpan zero lines, the band, room
// for 2 x nSpan lines. Writes the arranged band as the record pArrOutBuf (n + nSpan x 664).
void ArrangeHeadBand(const BandArranger& arranger, bool bVertMirror, bool bReversePass, BYTE* pNotArrBuf,
                     CommandRecord* pArrOutBuf);
// The same band arranged at pOut, without a record around it, whose slots without a nozzle
// become 0 (pOut holds other data; a record buffer keeps them 0 from its allocation): its
// byte count.
DWORD ArrangeHeadBandTo(const BandArranger& arranger, bool bVertMirror, bool bReversePass, BYTE* pNotArrBuf,
                        BYTE* pOut);
// Two bands of one head, of the same byte count, arranged as one at pOut: the OR of what
// each arranged on its own gives. Only where ArrangesBandsOfBoth().
DWORD ArrangeHeadBandsOfBothTo(const BandArranger& arranger, bool bVertMirror, bool bReversePass, BYTE* pNotArrBuf,
                               BYTE* pNotArrBuf2, BYTE* pOut);
bool ArrangesBandsOfBoth();
// Tests turn it off to compare with each band arranged on its own.
void SetArrangeBandsOfBoth(bool bOn);
// The byte count the arrangement of pNotArrBuf's band will have.
DWORD ArrangedBandBytes(const BandArranger& arranger, const BYTE* pNotArrBuf);

// The start of every head's band: the byte count of nBandLines head lines, and where the
// packers write, after the arranger's headroom.
void SetBandStarts(BYTE* const (&pNotArrBuf)[kHeadCount], BYTE* (&pPackOut)[kHeadCount], int nBandLines, int nResIndex,
                   int nPassMode);

// Every head's band composed across the width, in parallel: each task touches its own head's
// buffer only.
void ComposeBands(BYTE* const (&pNotArrBuf)[kHeadCount], int nHeads, const BandLayout& layout);
