// The packer object's band arrangers: each names one delay scale and line order of the
// one in-place arrangement.

#include "print/pack/arrange_band.h"
#include "print/pack/nozzle_data_packer.h"

// With the Y600 span of 396 lines, a band of 10 lines (6,640 bytes) fills 406 lines of out and
// returns 269,584. byteCount must cover whole 664-byte lines: the division drops a remainder that
// the returned size still counts.
DWORD CNozzleDataPacker::ArrangeBandY600(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const
{
    // The default UnmappedSlots::Kept applies, so out must already hold the wanted values in its
    // slots without a nozzle.
    return ArrangeBand(kDelayScaleY600, ArrangeForm::Plain, out, in, byteCount, bDir);
}

DWORD CNozzleDataPacker::ArrangeBandY600Reversed(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const
{
    return ArrangeBand(kDelayScaleY600, ArrangeForm::Reversed, out, in, byteCount, bDir);
}

DWORD CNozzleDataPacker::ArrangeBandY300(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const
{
    return ArrangeBand(kDelayScaleY300, ArrangeForm::Plain, out, in, byteCount, bDir);
}

// The form flips the walk, not the delays: bDir false walks downward here, so with a span of 198
// the 396 lines after the band and the 198 before it are overwritten with zeros.
DWORD CNozzleDataPacker::ArrangeBandY300Reversed(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const
{
    return ArrangeBand(kDelayScaleY300, ArrangeForm::Reversed, out, in, byteCount, bDir);
}

DWORD CNozzleDataPacker::ArrangeBandY900(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const
{
    return ArrangeBand(kDelayScaleY900, ArrangeForm::Plain, out, in, byteCount, bDir);
}

// With bDir true the walk is upward and leaves the headroom alone; pixels still standing there
// would print into the first nSpan output lines.
DWORD CNozzleDataPacker::ArrangeBandY900Reversed(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const
{
    return ArrangeBand(kDelayScaleY900, ArrangeForm::Reversed, out, in, byteCount, bDir);
}

DWORD CNozzleDataPacker::ArrangeBandY450(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const
{
    return ArrangeBand(kDelayScaleY450, ArrangeForm::Plain, out, in, byteCount, bDir);
}

DWORD CNozzleDataPacker::ArrangeBandY450Reversed(HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir) const
{
    return ArrangeBand(kDelayScaleY450, ArrangeForm::Reversed, out, in, byteCount, bDir);
}

// Builds a single line and clears nothing, so the caller must have the lines up to 396 away from
// curLine readable and zeroed where no band data belongs.
void CNozzleDataPacker::ArrangeBandLineY600(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const
{
    ArrangeBandLine(kDelayScaleY600, ArrangeForm::Plain, dir, outLine, curLine);
}

void CNozzleDataPacker::ArrangeBandLineY600Reversed(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const
{
    ArrangeBandLine(kDelayScaleY600, ArrangeForm::Reversed, dir, outLine, curLine);
}

// For dir 1, a slot with D = 50 reads 198 - 50 = 148 lines after curLine.
void CNozzleDataPacker::ArrangeBandLineY300(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const
{
    ArrangeBandLine(kDelayScaleY300, ArrangeForm::Plain, dir, outLine, curLine);
}

void CNozzleDataPacker::ArrangeBandLineY300Reversed(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const
{
    ArrangeBandLine(kDelayScaleY300, ArrangeForm::Reversed, dir, outLine, curLine);
}

void CNozzleDataPacker::ArrangeBandLineY900(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const
{
    ArrangeBandLine(kDelayScaleY900, ArrangeForm::Plain, dir, outLine, curLine);
}

void CNozzleDataPacker::ArrangeBandLineY900Reversed(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const
{
    ArrangeBandLine(kDelayScaleY900, ArrangeForm::Reversed, dir, outLine, curLine);
}

void CNozzleDataPacker::ArrangeBandLineY450(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const
{
    ArrangeBandLine(kDelayScaleY450, ArrangeForm::Plain, dir, outLine, curLine);
}

// Any nonzero dir counts as 1, and here makes the slots read before curLine instead of after it.
void CNozzleDataPacker::ArrangeBandLineY450Reversed(BYTE dir, HeadLine* outLine, const HeadLine* curLine) const
{
    ArrangeBandLine(kDelayScaleY450, ArrangeForm::Reversed, dir, outLine, curLine);
}
