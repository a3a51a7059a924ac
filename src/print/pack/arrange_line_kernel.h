#pragma once
// The one line kernel behind every arranger: builds an arranged head line whose mapped slots
// take their nozzle pixels from the line that each slot's delay class names. The callers
// decide which line that is (in place in a band, from a history, or a zero line).

#include "print/pack/head_line.h"
#include "print/pack/kernel_isa.h"
#include "print/pack/nozzle_delay_map.h"

// classLine[c]: the nozzle-order line that delay class c reads; only its words 3 to 162
// (bytes 12 to 651) are read. keepUnmapped: the 98 slots without a map entry keep what out held, else they
// become 0. out must not overlap any of the lines read.
using ArrangeLineKernel = void (*)(HeadLine* out, const HeadLine* const* classLine, bool keepUnmapped);

// Whole 64-bit words and SSE2: runs on every x86-64.
void ArrangeLineSse2(HeadLine* out, const HeadLine* const* classLine, bool keepUnmapped);
// AVX2; only where CpuHasAvx2().
void ArrangeLineAvx2(HeadLine* out, const HeadLine* const* classLine, bool keepUnmapped);

// The fastest kernel this processor runs, chosen once.
ArrangeLineKernel SelectArrangeLineKernel();

// Band arrangement through phase lines (see arrange_line_plan.h), AVX2 only: each input line
// is permuted once into a phase line, each output line merged from the phase lines of its 32
// classes and then gathered into place; the same result as the line kernel on the same
// lines. The buffers are 1,024 bytes, 32-byte aligned. Gathering a merged line well after
// merging it spares the gather's loads waiting for the merge's stores.
void PermuteToPhaseLineAvx2(BYTE* phaseLine, const HeadLine* in);
void MergePhaseLinesAvx2(BYTE* merged, const BYTE* const* classPhaseLine);
void GatherMergedLineAvx2(HeadLine* out, const BYTE* merged, bool keepUnmapped);
