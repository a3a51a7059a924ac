#pragma once
// The AVX2 walk of an arrangement through a ring of phase lines (see arrange_line_plan.h),
// over any source of the walk's lines: each line the walk reaches is permuted once into a
// ring of the last span + 1 of them, and each output line is merged from the ring. The
// arrangers of the bands and of the patterns walk through this.
//
// Source gives line i of the band, for i from -span to n + span - 1 (lines -span to -1 the
// headroom, lines from n the flush lines): const HeadLine* Line(std::ptrdiff_t i, HeadLine&
// scratch), where scratch is the caller's to build a line in, and void Prefetch(std::ptrdiff_t
// i), a hint for a line the walk reads a few steps on (i may lie past either end).

#include "print/pack/arrange_line_kernel.h"
#include "print/pack/arrange_line_plan.h"
#include "print/pack/arrange_scale.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arrange_ring {

struct alignas(64) PhaseLine {
    BYTE bytes[arrange_plan::kPhaseLineBytes];
};

// Kept per thread, so that band after band reuses the pages.
inline PhaseLine* RingOf(std::ptrdiff_t lines)
{
    thread_local std::vector<PhaseLine> ring;
    if (ring.size() < static_cast<std::size_t>(lines))
        ring.resize(static_cast<std::size_t>(lines));
    return ring.data();
}

inline void PrefetchLine(std::uintptr_t address)
{
    for (int b = 0; b < kHeadLineBytes; b += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(address + b), 0, 3);
    __builtin_prefetch(reinterpret_cast<const void*>(address + kHeadLineBytes - 1), 0, 3);
}

constexpr std::ptrdiff_t kPrefetchLines = 8;

// n + span output lines at out. Walk line w is band line w upward, n - 1 - w downward; output
// line t takes each class's pixels from the walk line its delay lies back along the walk.
template <class Source>
void Walk(const DelayScale& scale, HeadLine* out, std::ptrdiff_t n, bool upward, bool bDir1, bool keepUnmapped,
          Source& source)
{
    const std::ptrdiff_t span = scale.nSpan;
    const std::ptrdiff_t ringLines = span + 1;
    PhaseLine* const ring = RingOf(ringLines);
    const auto bandLine = [&](std::ptrdiff_t w) { return upward ? w : n - 1 - w; };
    HeadLine scratch;
    const auto permute = [&](BYTE* phaseLine, std::ptrdiff_t w) {
        PermuteToPhaseLineAvx2(phaseLine, source.Line(bandLine(w), scratch));
    };

    std::ptrdiff_t delay[kDelayClasses];
    for (int c = 0; c < kDelayClasses; ++c)
        delay[c] = WalkDelay(scale, c, bDir1);

    // Slot of walk line w: (w + span) mod ringLines.
    for (std::ptrdiff_t w = -span; w <= 0; ++w)
        permute(ring[w + span].bytes, w);
    // Step t merges output line t, permutes walk line t + 1 into the slot no later step reads
    // and then gathers line t. Each class's line moves one slot on per step.
    const BYTE* const ringBegin = ring[0].bytes;
    const BYTE* const ringEnd = ringBegin + ringLines * sizeof(PhaseLine);
    const BYTE* lines[kDelayClasses];
    for (int c = 0; c < kDelayClasses; ++c)
        lines[c] = ring[span - delay[c]].bytes;
    PhaseLine merged;
    std::ptrdiff_t slot = span; // of walk line t
    const std::ptrdiff_t steps = n + span;
    const std::ptrdiff_t ahead = upward ? kPrefetchLines : -kPrefetchLines;
    for (std::ptrdiff_t t = 0; t < steps; ++t) {
        MergePhaseLinesAvx2(merged.bytes, lines);
        for (const BYTE*& line : lines) {
            line += sizeof(PhaseLine);
            line = line == ringEnd ? ringBegin : line;
        }
        if (++slot == ringLines)
            slot = 0;
        if (t + 1 < steps) {
            source.Prefetch(bandLine(t + 1) + ahead);
            permute(ring[slot].bytes, t + 1);
        }
        GatherMergedLineAvx2(out + t, merged.bytes, keepUnmapped);
    }
}

} // namespace arrange_ring
