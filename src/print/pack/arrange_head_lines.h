#pragma once
// Row-delay arrangement of calibration pattern lines: one head's pattern through a line
// history, and the line builders that read such a history. The context pointer is the
// caller's and is never read.

#include "print/pack/head_line.h"

// One arranged line from a history of 199 (Y300) or 397 (Y600) lines, entry h 664 x h bytes
// after history (entry 0 the newest). Slot o takes entry D(o) for direction 0, span - D(o)
// for any other direction. Only the 2,558 mapped slots of outLine are written.
void ArrangeHeadLineY300(void* context, BYTE direction, HeadLine* outLine, const HeadLine* history);
void ArrangeHeadLineY600(void* context, BYTE direction, HeadLine* outLine, const HeadLine* history);

// Arranges the size / 664 lines at in (first to last for direction 0, last to first
// otherwise) into n + 198 (Y300) or n + 396 (Y600) lines at out and returns their byte
// count. The input is only read; the 98 slots without a map entry are 0 in every output line.
DWORD ArrangeHeadLinesY300(void* context, BYTE* out, const BYTE* in, DWORD size, BYTE direction);
DWORD ArrangeHeadLinesY600(void* context, BYTE* out, const BYTE* in, DWORD size, BYTE direction);

// A pattern head's whole conversion in one walk: the size / 664 lines of the raster taken
// last first, each mirrored (as MirrorHeadLines does it) when bMirror, arranged as the
// functions above arrange them into out; the raster is only read. The same bytes as the
// mirror, the reversed copy and ArrangeHeadLinesY300 / Y600 one after the other. Only where
// ConvertsPatternInOneWalk().
DWORD ConvertPatternLinesY300(BYTE* out, const BYTE* raster, DWORD size, bool bMirror, BYTE direction);
DWORD ConvertPatternLinesY600(BYTE* out, const BYTE* raster, DWORD size, bool bMirror, BYTE direction);
bool ConvertsPatternInOneWalk();
