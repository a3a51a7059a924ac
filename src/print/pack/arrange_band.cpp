#include "print/pack/arrange_band.h"

#include "print/pack/arrange_line_kernel.h"
#include "print/pack/arrange_line_plan.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The distance in lines from the current line to the line of each delay class, negative
// before it.
struct ClassOffsets {
    std::ptrdiff_t line[kDelayClasses];
};

bool ReadsBefore(ArrangeForm form, bool bDir1)
{
    return (form == ArrangeForm::Plain) != bDir1;
}

ClassOffsets MakeClassOffsets(const DelayScale& scale, ArrangeForm form, bool bDir1)
{
    ClassOffsets off{};
    const bool before = ReadsBefore(form, bDir1);
    for (int c = 0; c < kDelayClasses; ++c) {
        const int delay = WalkDelay(scale, c, bDir1);
        off.line[c] = before ? -delay : delay;
    }
    return off;
}

void BuildAt(ArrangeLineKernel kernel, const ClassOffsets& off, HeadLine* outLine, const HeadLine* curLine,
             bool keepUnmapped = true)
{
    const HeadLine* lines[kDelayClasses];
    for (int c = 0; c < kDelayClasses; ++c)
        lines[c] = curLine + off.line[c];
    kernel(outLine, lines, keepUnmapped);
}

constexpr std::ptrdiff_t kPrefetchLines = 8;

void PrefetchLine(std::uintptr_t address)
{
    for (int b = 0; b < kHeadLineBytes; b += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(address + b), 0, 3);
    __builtin_prefetch(reinterpret_cast<const void*>(address + kHeadLineBytes - 1), 0, 3);
}

void ZeroLines(HeadLine* first, std::ptrdiff_t count)
{
    std::memset(static_cast<void*>(first), 0, static_cast<std::size_t>(count) * sizeof(HeadLine));
}

// One input line permuted into the order the classes are read in (see arrange_line_plan.h).
struct alignas(64) PhaseLine {
    BYTE bytes[arrange_plan::kPhaseLineBytes];
};

// Kept per thread, so that band after band reuses the pages.
PhaseLine* RingOf(std::ptrdiff_t lines)
{
    thread_local std::vector<PhaseLine> ring;
    if (ring.size() < static_cast<std::size_t>(lines))
        ring.resize(static_cast<std::size_t>(lines));
    return ring.data();
}

// The walk with AVX2: each line the walk reaches is permuted once into a ring of the last
// span + 1 of them, and each output line is merged from the ring. Walk line w is the line
// the walk reads at step w: in + w upward, in + n - 1 - w downward; lines -span to -1 are
// the headroom the first steps read.
void ArrangeWalkThroughRing(const DelayScale& scale, HeadLine* out, const HeadLine* in, std::ptrdiff_t n,
                            bool upward, bool bDir1, bool keepUnmapped)
{
    const std::ptrdiff_t span = scale.nSpan;
    const std::ptrdiff_t ringLines = span + 1;
    PhaseLine* const ring = RingOf(ringLines);
    const auto walkLine = [&](std::ptrdiff_t w) { return upward ? in + w : in + (n - 1 - w); };

    std::ptrdiff_t delay[kDelayClasses];
    for (int c = 0; c < kDelayClasses; ++c)
        delay[c] = WalkDelay(scale, c, bDir1);

    // Slot of walk line w: (w + span) mod ringLines.
    for (std::ptrdiff_t w = -span; w < 0; ++w)
        PermuteToPhaseLineAvx2(ring[w + span].bytes, walkLine(w));
    PermuteToPhaseLineAvx2(ring[span].bytes, walkLine(0));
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
    const std::ptrdiff_t step = upward ? 1 : -1;
    for (std::ptrdiff_t t = 0; t < steps; ++t) {
        MergePhaseLinesAvx2(merged.bytes, lines);
        for (const BYTE*& line : lines) {
            line += sizeof(PhaseLine);
            line = line == ringEnd ? ringBegin : line;
        }
        if (++slot == ringLines)
            slot = 0;
        if (t + 1 < steps) {
            const HeadLine* next = walkLine(t + 1);
            PrefetchLine(reinterpret_cast<std::uintptr_t>(next) + step * kPrefetchLines * kHeadLineBytes);
            PermuteToPhaseLineAvx2(ring[slot].bytes, next);
        }
        GatherMergedLineAvx2(out + t, merged.bytes, keepUnmapped);
    }
}

} // namespace

void ArrangeBandLine(const DelayScale& scale, ArrangeForm form, BYTE dir, HeadLine* outLine, const HeadLine* curLine)
{
    BuildAt(SelectArrangeLineKernel(), MakeClassOffsets(scale, form, dir != 0), outLine, curLine);
}

DWORD ArrangeBand(const DelayScale& scale, ArrangeForm form, HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir,
                  UnmappedSlots unmapped)
{
    const bool keepUnmapped = unmapped == UnmappedSlots::Kept;
    const std::ptrdiff_t n = byteCount / kHeadLineBytes;
    const std::ptrdiff_t span = scale.nSpan;
    // The builder reads the lines the walk has passed: before the current one when upward.
    const bool upward = ReadsBefore(form, bDir);

    // A walk clears the lines after the band, and walking downward the headroom too, each as
    // it reaches it and before reading it; clearing them all first gives the same lines. An
    // upward walk reads the headroom as the caller left it.
    if (upward) {
        ZeroLines(in + n, span);
    } else {
        ZeroLines(in + n, 2 * span);
        ZeroLines(in - span, span);
    }

    if (CpuHasAvx2()) {
        ArrangeWalkThroughRing(scale, out, in, n, upward, bDir, keepUnmapped);
        return byteCount + static_cast<DWORD>(span * kHeadLineBytes);
    }
    const ArrangeLineKernel kernel = SelectArrangeLineKernel();
    const ClassOffsets off = MakeClassOffsets(scale, form, bDir);
    const std::ptrdiff_t step = upward ? 1 : -1;
    for (std::ptrdiff_t t = 0; t < n + span; ++t) {
        const HeadLine* cur = upward ? in + t : in + (n - 1 - t);
        // The current line is the one the walk reads for the first time; fetch the one a few
        // steps on before it is needed (no fault where that lies past the buffer).
        PrefetchLine(reinterpret_cast<std::uintptr_t>(cur) + step * kPrefetchLines * kHeadLineBytes);
        BuildAt(kernel, off, out + t, cur, keepUnmapped);
    }
    return byteCount + static_cast<DWORD>(span * kHeadLineBytes);
}
