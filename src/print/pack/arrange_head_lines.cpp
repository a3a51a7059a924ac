#include "print/pack/arrange_head_lines.h"

#include "print/pack/arrange_line_kernel.h"
#include "print/pack/arrange_scale.h"

#include <cstddef>

namespace {

void ArrangeHeadLine(const DelayScale& scale, BYTE direction, HeadLine* outLine, const HeadLine* history)
{
    const HeadLine* lines[kDelayClasses];
    for (int c = 0; c < kDelayClasses; ++c)
        lines[c] = history + WalkDelay(scale, c, direction != 0);
    SelectArrangeLineKernel()(outLine, lines, true);
}

// The history of the pattern's walk is never copied: an entry h steps back is input line
// t - h of the walk, or a zero line before the first and after the last.
DWORD ArrangeHeadLines(const DelayScale& scale, BYTE* out, const BYTE* in, DWORD size, BYTE direction)
{
    static const HeadLine kZeroLine{};
    const std::ptrdiff_t n = size / kHeadLineBytes;
    const std::ptrdiff_t span = scale.nSpan;
    const bool bDir1 = direction != 0;
    const HeadLine* input = reinterpret_cast<const HeadLine*>(in);
    HeadLine* output = reinterpret_cast<HeadLine*>(out);
    const ArrangeLineKernel kernel = SelectArrangeLineKernel();

    std::ptrdiff_t delay[kDelayClasses];
    for (int c = 0; c < kDelayClasses; ++c)
        delay[c] = WalkDelay(scale, c, bDir1);

    for (std::ptrdiff_t t = 0; t < n + span; ++t) {
        const HeadLine* lines[kDelayClasses];
        for (int c = 0; c < kDelayClasses; ++c) {
            const std::ptrdiff_t k = t - delay[c];
            lines[c] = (k < 0 || k >= n) ? &kZeroLine : input + (bDir1 ? n - 1 - k : k);
        }
        kernel(output + t, lines, false);
    }
    // The bytes written: a partial line at the end of the input is not arranged.
    return static_cast<DWORD>((n + span) * kHeadLineBytes);
}

} // namespace

void ArrangeHeadLineY300(void* context, BYTE direction, HeadLine* outLine, const HeadLine* history)
{
    ArrangeHeadLine(kDelayScaleY300, direction, outLine, history);
}

void ArrangeHeadLineY600(void* context, BYTE direction, HeadLine* outLine, const HeadLine* history)
{
    ArrangeHeadLine(kDelayScaleY600, direction, outLine, history);
}

DWORD ArrangeHeadLinesY300(void* context, BYTE* out, const BYTE* in, DWORD size, BYTE direction)
{
    return ArrangeHeadLines(kDelayScaleY300, out, in, size, direction);
}

DWORD ArrangeHeadLinesY600(void* context, BYTE* out, const BYTE* in, DWORD size, BYTE direction)
{
    return ArrangeHeadLines(kDelayScaleY600, out, in, size, direction);
}
