#include "print/pack/arrange_head_lines.h"

#include "print/pack/arrange_line_kernel.h"
#include "print/pack/arrange_ring_walk.h"
#include "print/pack/arrange_scale.h"
#include "print/pack/mirror_head_lines.h"

#include <cstddef>
#include <cstdint>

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

// The walk's input of a pattern conversion: the raster's lines last first, mirrored when
// asked (the walk runs on AVX2 only), and zero lines around them.
struct PatternLines {
    const HeadLine* raster;
    std::ptrdiff_t n;
    bool bMirror;
    const HeadLine* Line(std::ptrdiff_t i, HeadLine& scratch) const
    {
        static const HeadLine kZeroLine{};
        if (i < 0 || i >= n)
            return &kZeroLine;
        const HeadLine* line = raster + (n - 1 - i);
        if (!bMirror)
            return line;
        MirrorHeadLineAvx2(scratch, *line);
        return &scratch;
    }
    void Prefetch(std::ptrdiff_t i) const
    {
        arrange_ring::PrefetchLine(reinterpret_cast<std::uintptr_t>(raster) + (n - 1 - i) * kHeadLineBytes);
    }
};

// ArrangeHeadLines's walk: output line t reads input line t - D of its class, first to last
// for direction 0, so upward over the input; last to first otherwise, so downward.
DWORD ConvertPatternLines(const DelayScale& scale, BYTE* out, const BYTE* raster, DWORD size, bool bMirror,
                          BYTE direction)
{
    const std::ptrdiff_t n = size / kHeadLineBytes;
    PatternLines lines{reinterpret_cast<const HeadLine*>(raster), n, bMirror};
    arrange_ring::Walk(scale, reinterpret_cast<HeadLine*>(out), n, direction == 0, direction != 0, false, lines);
    return static_cast<DWORD>((n + scale.nSpan) * kHeadLineBytes);
}

} // namespace

DWORD ConvertPatternLinesY300(BYTE* out, const BYTE* raster, DWORD size, bool bMirror, BYTE direction)
{
    return ConvertPatternLines(kDelayScaleY300, out, raster, size, bMirror, direction);
}

DWORD ConvertPatternLinesY600(BYTE* out, const BYTE* raster, DWORD size, bool bMirror, BYTE direction)
{
    return ConvertPatternLines(kDelayScaleY600, out, raster, size, bMirror, direction);
}

bool ConvertsPatternInOneWalk()
{
    return CpuHasAvx2();
}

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
