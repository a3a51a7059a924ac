#pragma once
// Band line arrangement in place, for every delay scale: the one implementation behind the
// CNozzleDataPacker drivers and line builders.
//
// A walk visits the band's lines first to last (upward) or last to first (downward) and then
// span flush lines; step t writes output line t. Each output slot takes its source pixel from
// the line its delay lies back along the walk, which in the buffer is before the current line
// in an upward walk and after it in a downward one. So the buffer must hold span lines before
// the band (zero when an upward walk reads them) and the lines after it that a walk clears:
// span of them upward, 2 span downward.

#include "print/pack/arrange_scale.h"
#include "print/pack/head_line.h"

// Plain: delays along the band's own line order; Reversed: as for the band read backwards.
enum class ArrangeForm { Plain, Reversed };

// One output line from the lines around curLine: slot o reads the line D(o) before curLine
// (Plain, dir 0), span - D(o) after it (Plain, dir not 0), D(o) after it (Reversed, dir 0) or
// span - D(o) before it (Reversed, dir not 0). Only the mapped slots of outLine are written.
void ArrangeBandLine(const DelayScale& scale, ArrangeForm form, BYTE dir, HeadLine* outLine, const HeadLine* curLine);

// What an output line's 98 slots without a nozzle hold: what out held there, or 0 (for an
// out that holds other data, such as the staging buffer).
enum class UnmappedSlots { Kept, Zeroed };

// Arranges the byteCount / 664 lines at in into n + span lines at out and returns
// byteCount + span x 664. Plain walks upward for bDir false, Reversed for bDir true.
// Afterwards the band is unchanged, lines n to n + span - 1 are zero, and a downward walk
// has also zeroed lines -span to -1 and n + span to n + 2 span - 1.
DWORD ArrangeBand(const DelayScale& scale, ArrangeForm form, HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir,
                  UnmappedSlots unmapped = UnmappedSlots::Kept);

// The arrangement of the OR of two bands of byteCount bytes each, as ArrangeBand gives it for
// one band holding both; both buffers' lines around their band as ArrangeBand leaves its
// one's. AVX2 only: where !CpuHasAvx2() the caller arranges each band on its own.
DWORD ArrangeBandOfBoth(const DelayScale& scale, ArrangeForm form, HeadLine* out, HeadLine* in, HeadLine* in2,
                        DWORD byteCount, bool bDir, UnmappedSlots unmapped);
