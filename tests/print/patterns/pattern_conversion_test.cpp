// The per-head conversion loops against the conversion written out for one head at a time.

#include "arrange_oracle.h"
#include "pattern_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string_view>

using namespace pattern_test;

namespace {

// The mirror of a line: pixel 2,655 - p takes pixel p for the nozzles, every other pixel 0.
HeadLine Mirrored(const HeadLine& in)
{
    HeadLine out{};
    for (int p = 49; p <= 2606; ++p)
        arrange_oracle::SetPixel(out, 2655 - p, arrange_oracle::Pixel(in, p));
    return out;
}

struct ConversionCase {
    const char* what;
    bool bMirror; // the whole PackHeads, else the reverse copy alone
    PatternArrangeMap map;
    BYTE direction;
};

// The conversion steps of the builders by pattern.
const ConversionCase kCases[] = {
    {"prime, feed step, horizontal normal, slant and level", true, PatternArrangeMap::Y600, 0},
    {"reverse passes of bidirectional normal and of bidirectional slant", true, PatternArrangeMap::Y600, 1},
    {"horizontal interleave and forward bidirectional interleave", true, PatternArrangeMap::Y300, 0},
    {"reverse bidirectional interleave", true, PatternArrangeMap::Y300, 1},
    {"feed compensation", false, PatternArrangeMap::Y600, 0},
};

TEST(PatternConversion, EveryHeadAsIfConvertedAlone)
{
    for (const ConversionCase& c : kCases) {
        for (const DWORD n : {0u, 1u, 7u, 450u}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(n) + " lines");
            TestPatternJob job;
            job.m_nPatternSize = n * 664;
            ASSERT_EQ(job.AllocPatternBuffers(job.m_nPatternSize), 0);
            std::mt19937_64 rng(n * 10 + c.direction);
            std::vector<HeadLine> drawn[8];
            for (int h = 0; h < 8; ++h) {
                drawn[h] = arrange_oracle::RandomLines(n, rng);
                if (n)
                    std::memcpy(job.pCalData[h], drawn[h].data(), 664u * n);
            }
            if (c.bMirror)
                job.PackHeads();
            else
                job.CopyLinesReversedHeads();
            job.ArrangeHeads(c.map, c.direction);

            const arrange_oracle::Scale scale
                = c.map == PatternArrangeMap::Y600 ? arrange_oracle::kY600 : arrange_oracle::kY300;
            ASSERT_EQ(job.m_nHeadDataSize, 664u * (n + scale.Span()));
            for (int h = 0; h < 8; ++h) {
                std::vector<HeadLine> walk(n);
                for (DWORD k = 0; k < n; ++k) {
                    // The arrangement's input is the drawn raster, (mirrored,) last line first.
                    const HeadLine& line = drawn[h][n - 1 - k];
                    walk[k] = c.bMirror ? Mirrored(line) : line;
                }
                std::vector<HeadLine> expected(n + scale.Span());
                arrange_oracle::ArrangeWalk(scale, c.direction != 0,
                                            c.direction ? arrange_oracle::Reversed(walk) : walk, expected.data());
                EXPECT_TRUE(arrange_oracle::SameLines(reinterpret_cast<const HeadLine*>(job.pHeadData[h]),
                                                      expected.data(), expected.size()))
                    << "head " << h;
                // The mirror works in place; the reverse copy alone leaves the raster as drawn.
                for (DWORD k = 0; k < n; ++k) {
                    const HeadLine raster = c.bMirror ? Mirrored(drawn[h][k]) : drawn[h][k];
                    ASSERT_TRUE(
                        arrange_oracle::SameLines(reinterpret_cast<const HeadLine*>(job.pCalData[h]) + k, &raster, 1));
                }
            }
        }
    }
}

// Every kind of conversion a builder runs, taken step by step (the path of processors
// without AVX2) and in one walk where the processor has it: the same job either way.
TEST(PatternConversion, TheStepByStepPathStagesTheSameJobAsTheOneWalk)
{
    struct Build {
        int nPattern;
        int nPassMode;
        int nColor;
    };
    // Level (mirrored, Y600), horizontal interleave (Y300, three cycles), bidirectional
    // interleave (Y300 both ways), one-colour bidirectional normal (Y600 both ways), feed
    // compensation (reversed alone).
    for (const Build b : {Build{12, 0, -1}, Build{4, 0, -1}, Build{8, 0, -1}, Build{15, 0, 3}, Build{18, 6, -1}}) {
        SCOPED_TRACE(b.nPattern);
        std::size_t hashes[2] = {};
        std::size_t sizes[2] = {};
        for (const bool bStepByStep : {false, true}) {
            MessageCapture messages;
            TestPatternJob job;
            job.bStepByStep = bStepByStep;
            job.m_nPassMode = b.nPassMode;
            job.m_nColor = b.nColor;
            job.m_nCalibDropSize = 2;
            ASSERT_TRUE(job.BuildPattern(b.nPattern));
            hashes[bStepByStep] = std::hash<std::string_view>{}(job.Staged());
            sizes[bStepByStep] = job.Staged().size();
            EXPECT_TRUE(messages.texts.empty());
        }
        EXPECT_EQ(sizes[0], sizes[1]);
        EXPECT_EQ(hashes[0], hashes[1]);
    }
}

} // namespace
