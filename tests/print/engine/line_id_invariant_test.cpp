// Every image pixel of a job lands exactly once in the stream, in the band pass and nozzle row
// that the pass rule gives, for every resolution and pass mode, both directions, copies along
// and across, the fixed length and width, Double Strike and the mirrored line order.

#include "band_pass_decoder.h"
#include "engine_job_runner.h"

#include "print/engine/resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace engine_test;

namespace {

using Resolution = std::tuple<int, int>; // resolution code, pass mode

class EveryResolution : public ::testing::TestWithParam<Resolution> {};

// Bidirectional, so that the band passes alternate between the two arrangement directions;
// the data ends one line into a band or exactly on a band's end.
TEST_P(EveryResolution, PrintsEveryPixelOnce)
{
    const auto [nCode, nPassMode] = GetParam();
    static constexpr int kWidths[6] = {16, 33, 48, 64, 17, 61};
    EngineJob job;
    job.nResolutionCode = nCode;
    job.nPassMode = nPassMode;
    job.nWidth = kWidths[(nCode + nPassMode) % 6];
    job.nHeight = LinesPerBand(nCode, nPassMode) + (nCode % 2 ? 0 : 1);
    job.nPrintDir = 0;
    job.nSeed = static_cast<unsigned>(nCode * 3 + nPassMode);
    ExpectEveryPixelOnce(job);
}

INSTANTIATE_TEST_SUITE_P(Jobs, EveryResolution,
                         ::testing::Combine(::testing::Range(0, kResolutionCount), ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             return "code" + std::to_string(std::get<0>(info.param)) + "_passmode"
                                    + std::to_string(std::get<1>(info.param));
                         });

class Unidirectional : public ::testing::TestWithParam<Resolution> {};

// Every band pass goes forward; the data ends after one line, inside a band or one line past
// a band's end, so that the flush bands carry the rest through every pass.
TEST_P(Unidirectional, PrintsEveryPixelOnce)
{
    const auto [nCode, nPassMode] = GetParam();
    const int nBand = LinesPerBand(nCode, nPassMode);
    const int kHeights[3] = {1, nBand / 2 + 7, nBand + 1};
    EngineJob job;
    job.nResolutionCode = nCode;
    job.nPassMode = nPassMode;
    job.nWidth = 23 + 2 * nCode;
    job.nHeight = kHeights[(nCode + nPassMode) % 3];
    job.nPrintDir = 1;
    job.nSeed = static_cast<unsigned>(100 + nCode * 3 + nPassMode);
    ExpectEveryPixelOnce(job);
}

INSTANTIATE_TEST_SUITE_P(Jobs, Unidirectional,
                         ::testing::Combine(::testing::Range(0, kResolutionCount), ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             return "code" + std::to_string(std::get<0>(info.param)) + "_passmode"
                                    + std::to_string(std::get<1>(info.param));
                         });

struct Variant {
    const char* name;
    EngineJob job;
};

EngineJob Job(int nCode, int nPassMode, int nWidth, int nHeight, int nPrintDir)
{
    EngineJob j;
    j.nResolutionCode = nCode;
    j.nPassMode = nPassMode;
    j.nWidth = nWidth;
    j.nHeight = nHeight;
    j.nPrintDir = nPrintDir;
    j.nSeed = static_cast<unsigned>(nCode * 7 + nPassMode * 3 + nWidth);
    return j;
}

const Variant kVariants[] = {
    {"CopiesAlongContinueTheBand", Copies(Job(1, 0, 24, 700, 0), 3)},
    {"CopiesAlongInterleave1", Copies(Job(4, 1, 30, 500, 1), 3)},
    {"CopiesAlongInterleave2", Copies(Job(8, 2, 18, 1300, 0), 2)},
    {"CopiesAcrossWithGap", Across(Job(0, 0, 20, 40, 1), 2, 6)},
    {"CopiesAcrossOddWidthInterleave2", Across(Job(1, 2, 17, 900, 0), 3, 10)},
    {"CopiesAcrossInterleave1At900", Across(Job(7, 1, 22, 1400, 0), 2, 4)},
    {"LengthEndsInsideACopy", Length(Copies(Job(2, 0, 28, 1000, 1), 3), 2600, 25)},
    {"LengthOnABandBoundary", Length(Copies(Job(4, 0, 16, 2000, 0), 2), 2559, 16)},
    {"LengthWithCopiesAcross", Length(Copies(Across(Job(8, 1, 20, 800, 1), 3, 8), 2), 1500, 35)},
    {"LengthInterleave2", Length(Copies(Job(5, 2, 32, 700, 0), 4), 2000, 13)},
    {"DoubleStrikeBidirectional", DoubleStrike(Job(1, 0, 16, 2600, 0))},
    {"DoubleStrikeInterleave2", DoubleStrike(Job(0, 2, 20, 300, 0))},
    {"DoubleStrikeInterleave1", DoubleStrike(Job(7, 1, 16, 1300, 1))},
    // Double Strike over the pass machinery: four passes, two in interleave 2, eight in interleave 1.
    {"DoubleStrikeFourPasses", DoubleStrike(Job(3, 0, 20, 700, 0))},
    {"DoubleStrikeTwoPassesInterleave2", DoubleStrike(Job(9, 2, 18, 2600, 0))},
    {"DoubleStrikeEightPassesUnidirectional", DoubleStrike(Job(11, 1, 16, 400, 1))},
    {"MirroredBidirectional", Mirrored(Job(7, 0, 40, 2600, 0))},
    {"MirroredInterleave1", Mirrored(Job(0, 1, 24, 1400, 0))},
    {"ColourBandOfAJobListJob", ColourBand(Across(Job(4, 0, 20, 30, 1), 2, 4), 1)},
    {"ColourBandInterleave1At900", ColourBand(Job(7, 1, 18, 20, 0), 2)},
    // Data bands enough for the pass phase to wrap.
    {"TallFourPassesInterleave1", Job(1, 1, 20, 6000, 1)},
    {"TallTwoPassesInterleave2", Job(9, 2, 16, 6000, 0)},
};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.name << ": " << Describe(v.job);
}

class JobVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(JobVariant, PrintsEveryPixelOnce)
{
    ExpectEveryPixelOnce(GetParam().job);
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
