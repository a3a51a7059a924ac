#include "print/pack/arrange_band.h"

#include "print/pack/arrange_line_kernel.h"
#include "print/pack/arrange_ring_walk.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

void ZeroLines(HeadLine* first, std::ptrdiff_t count)
{
    std::memset(static_cast<void*>(first), 0, static_cast<std::size_t>(count) * sizeof(HeadLine));
}

// A walk clears the lines after the band, and walking downward the headroom too, each as it
// reaches it and before reading it; clearing them all first gives the same lines. An upward
// walk reads the headroom as the caller left it.
void ClearWalkedLines(HeadLine* in, std::ptrdiff_t n, std::ptrdiff_t span, bool upward)
{
    if (upward) {
        ZeroLines(in + n, span);
    } else {
        ZeroLines(in + n, 2 * span);
        ZeroLines(in - span, span);
    }
}

// The band's lines where they stand in the buffer.
struct BufferLines {
    const HeadLine* in;
    const HeadLine* Line(std::ptrdiff_t i, HeadLine&) const { return in + i; }
    void Prefetch(std::ptrdiff_t i) const
    {
        // No fault where that lies past the buffer.
        arrange_ring::PrefetchLine(reinterpret_cast<std::uintptr_t>(in) + i * kHeadLineBytes);
    }
};

// Each line the OR of the lines of two bands.
struct BothBuffersLines {
    const HeadLine* in;
    const HeadLine* in2;
    const HeadLine* Line(std::ptrdiff_t i, HeadLine& scratch) const
    {
        for (int k = 0; k < kHeadLineWords; ++k)
            scratch.dwWord[k] = in[i].dwWord[k] | in2[i].dwWord[k];
        return &scratch;
    }
    void Prefetch(std::ptrdiff_t i) const
    {
        arrange_ring::PrefetchLine(reinterpret_cast<std::uintptr_t>(in) + i * kHeadLineBytes);
        arrange_ring::PrefetchLine(reinterpret_cast<std::uintptr_t>(in2) + i * kHeadLineBytes);
    }
};

} // namespace

void ArrangeBandLine(const DelayScale& scale, ArrangeForm form, BYTE dir, HeadLine* outLine, const HeadLine* curLine)
{
    BuildAt(SelectArrangeLineKernel(), MakeClassOffsets(scale, form, dir != 0), outLine, curLine);
}

DWORD ArrangeBandOfBoth(const DelayScale& scale, ArrangeForm form, HeadLine* out, HeadLine* in, HeadLine* in2,
                        DWORD byteCount, bool bDir, UnmappedSlots unmapped)
{
    const std::ptrdiff_t n = byteCount / kHeadLineBytes;
    const bool upward = ReadsBefore(form, bDir);
    ClearWalkedLines(in, n, scale.nSpan, upward);
    ClearWalkedLines(in2, n, scale.nSpan, upward);
    BothBuffersLines lines{in, in2};
    arrange_ring::Walk(scale, out, n, upward, bDir, unmapped == UnmappedSlots::Kept, lines);
    return byteCount + static_cast<DWORD>(scale.nSpan * kHeadLineBytes);
}

DWORD ArrangeBand(const DelayScale& scale, ArrangeForm form, HeadLine* out, HeadLine* in, DWORD byteCount, bool bDir,
                  UnmappedSlots unmapped)
{
    const bool keepUnmapped = unmapped == UnmappedSlots::Kept;
    const std::ptrdiff_t n = byteCount / kHeadLineBytes;
    const std::ptrdiff_t span = scale.nSpan;
    // The builder reads the lines the walk has passed: before the current one when upward.
    const bool upward = ReadsBefore(form, bDir);
    ClearWalkedLines(in, n, span, upward);

    if (CpuHasAvx2()) {
        BufferLines lines{in};
        arrange_ring::Walk(scale, out, n, upward, bDir, keepUnmapped, lines);
        return byteCount + static_cast<DWORD>(span * kHeadLineBytes);
    }
    const ArrangeLineKernel kernel = SelectArrangeLineKernel();
    const ClassOffsets off = MakeClassOffsets(scale, form, bDir);
    const std::ptrdiff_t step = upward ? 1 : -1;
    for (std::ptrdiff_t t = 0; t < n + span; ++t) {
        const HeadLine* cur = upward ? in + t : in + (n - 1 - t);
        // The current line is the one the walk reads for the first time; fetch the one a few
        // steps on before it is needed (no fault where that lies past the buffer).
        arrange_ring::PrefetchLine(reinterpret_cast<std::uintptr_t>(cur)
                                   + step * arrange_ring::kPrefetchLines * kHeadLineBytes);
        BuildAt(kernel, off, out + t, cur, keepUnmapped);
    }
    return byteCount + static_cast<DWORD>(span * kHeadLineBytes);
}
