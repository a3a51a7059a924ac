// A pattern head's conversion in one walk gives the bytes of its three steps one after the
// other: the mirror in place, the reversed copy and the arrangement; the raster stays as drawn.

#include "arrange_oracle.h"

#include "print/pack/arrange_head_lines.h"
#include "print/pack/mirror_head_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace arrange_oracle;

namespace {

using Converter = DWORD (*)(BYTE*, const BYTE*, DWORD, bool, BYTE);
using Arranger = DWORD (*)(void*, BYTE*, const BYTE*, DWORD, BYTE);

// Ties each one-walk converter to the arranger for the same resolution, with the number of lines
// the arrangement adds.
struct ConvertCase {
    const char* name;
    Converter convert;
    Arranger arrange;
    int span;
};

const ConvertCase kConvertCases[] = {
    {"Y300", &ConvertPatternLinesY300, &ArrangeHeadLinesY300, 198},
    {"Y600", &ConvertPatternLinesY600, &ArrangeHeadLinesY600, 396},
};

BYTE* Bytes(std::vector<HeadLine>& v)
{
    return reinterpret_cast<BYTE*>(v.data());
}

TEST(PatternConversionInOneWalk, GivesTheBytesOfTheStepsOneAfterTheOther)
{
    // The comparison only applies where the one-walk form is in use, so elsewhere the test is
    // reported as skipped.
    if (!ConvertsPatternInOneWalk())
        GTEST_SKIP() << "the processor converts step by step";
    for (const ConvertCase& c : kConvertCases) {
        for (const bool bMirror : {false, true}) {
            for (const BYTE direction : {BYTE{0}, BYTE{1}}) {
                // 5 lines stay well below both spans, while 450 exceeds both, so the history also
                // fills completely with drawn lines.
                for (const std::size_t n : {0, 1, 5, 450}) {
                    SCOPED_TRACE(std::string(c.name) + (bMirror ? " mirrored" : "") + " direction "
                                 + std::to_string(direction) + ", " + std::to_string(n) + " lines");
                    // Direction and mirroring take the two low bits below n * 4, so each
                    // combination within a resolution has its own seed.
                    std::mt19937_64 rng(n * 4 + direction * 2 + (bMirror ? 1 : 0));
                    std::vector<HeadLine> raster = RandomLines(n, rng);
                    const std::vector<HeadLine> drawn = raster;
                    // The steps: mirrored in place, copied last line first, arranged.
                    std::vector<HeadLine> steps = raster;
                    if (bMirror)
                        MirrorHeadLines(nullptr, Bytes(steps), static_cast<DWORD>(n * 664));
                    // The arranger's direction applies to this reversed copy: direction 0 begins
                    // with the last drawn line, direction 1 with the first.
                    std::vector<HeadLine> reversed = Reversed(steps);
                    // The expected and the converted output start from different random contents,
                    // so a slot that either path leaves unwritten shows up as a difference.
                    std::vector<HeadLine> expected = RandomLines(n + c.span, rng);
                    c.arrange(nullptr, Bytes(expected), Bytes(reversed), static_cast<DWORD>(n * 664), direction);

                    std::vector<HeadLine> out = RandomLines(n + c.span + 1, rng);
                    const HeadLine guard = out.back();
                    // Both paths must account for the trailing span: 450 lines at Y600 give 846 *
                    // 664 = 561744 bytes.
                    EXPECT_EQ(c.convert(Bytes(out), Bytes(raster), static_cast<DWORD>(n * 664), bMirror, direction),
                              (n + c.span) * 664u);
                    EXPECT_TRUE(SameLines(out.data(), expected.data(), n + c.span));
                    EXPECT_TRUE(SameLines(&out.back(), &guard, 1));
                    // The separate steps mirror a copy in place, but the converter gets the raster
                    // itself and must mirror without writing to it.
                    EXPECT_TRUE(SameLines(raster.data(), drawn.data(), n));
                }
            }
        }
    }
}

} // namespace
