// Two-layer jobs through both band engines: every image pixel of each layer lands exactly
// once, in the band and nozzle row its layer's rule gives, under its layer's mask, the two
// masks sharing out every pixel both layers print; engine B's lead-in bands and the flush
// bands of both sides where their rules put them, and both band totals right.

#include "band_pass_decoder.h"
#include "engine_job_runner.h"

#include "print/engine/band_engine_c1b.h"
#include "print/engine/print_globals.h"
#include "print/engine/resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace engine_test;

namespace {

class TwoLayer : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_bandEngineC1B.FreeBuffers();
        g_mainDlgPrint = MainDialogPrintValues{};
    }
};

using Resolution = std::tuple<int, int>; // print mode, resolution code

class TwoLayerResolution : public TwoLayer, public ::testing::WithParamInterface<Resolution> {};

// Every pass mode, the directions taking turns: the data ends one line into a band, exactly
// on a band's end or after a few lines, so that the flush bands carry the rest through every pass.
TEST_P(TwoLayerResolution, PrintsEveryPixelOfBothLayersOnce)
{
    const auto [nPrintMode, nCode] = GetParam();
    static constexpr int kWidths[6] = {16, 33, 48, 21, 17, 61};
    for (int nPassMode = 0; nPassMode < 3; ++nPassMode) {
        const int nBand = LinesPerBand(nCode, nPassMode, nPrintMode);
        const int kHeights[3] = {nBand + 1, nBand, 5};
        EngineJob job;
        job.nPrintMode = nPrintMode;
        job.nResolutionCode = nCode;
        job.nPassMode = nPassMode;
        job.nWidth = kWidths[(nCode + nPassMode) % 6];
        job.nHeight = kHeights[(nCode + nPassMode + nPrintMode / 100) % 3];
        job.nPrintDir = (nCode + nPassMode) % 2;
        job.chLayerMask = nPrintMode == 100 && nCode % 2 ? 'B' : 'A';
        job.nSeed = static_cast<unsigned>(nPrintMode + nCode * 3 + nPassMode);
        ExpectEveryPixelOnce(job);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, TwoLayerResolution,
                         ::testing::Combine(::testing::Values(100, 200), ::testing::Range(0, kResolutionCount)),
                         [](const auto& info) {
                             return "printmode" + std::to_string(std::get<0>(info.param)) + "_code"
                                    + std::to_string(std::get<1>(info.param));
                         });

struct Variant {
    const char* name;
    EngineJob job;
};

// Engine B on a file of its own, so that a pixel taken from the wrong layer shows.
EngineJob SecondFile(EngineJob j, char chMask = 'A')
{
    j.nSeedB = j.nSeed + 1000;
    j.chLayerMask = chMask;
    return j;
}

const Variant kVariants[] = {
    {"CopiesAlong", Copies(JobOf(100, 1, 0, 24, 700, 0), 3)},
    {"CopiesAlongInterleave1Reserved", Copies(JobOf(200, 4, 1, 30, 500, 1), 3)},
    {"CopiesAlongInterleave2", Copies(JobOf(100, 9, 2, 18, 1300, 0), 2)},
    // Copies shorter than engine B's lag: engine A has counted them all before B has read one;
    // more copies in a band than feeder calls in a step.
    {"ShortCopiesFourPasses", Copies(JobOf(100, 3, 0, 20, 30, 0), 12)},
    {"ShortCopiesReserved", Copies(JobOf(200, 3, 2, 16, 7, 1), 40)},
    {"CopiesAcrossWithGap", Across(JobOf(100, 0, 0, 20, 40, 1), 2, 6)},
    {"CopiesAcrossInterleave2Reserved", Across(JobOf(200, 1, 2, 17, 2500, 0), 3, 10)},
    {"CopiesAcrossInterleave1At900", Across(JobOf(100, 7, 1, 22, 1400, 0), 2, 4)},
    {"LengthEndsInsideACopy", Length(Copies(JobOf(100, 2, 0, 28, 1000, 1), 3), 2600, 25)},
    {"LengthReservedOnABandBoundary", Length(Copies(JobOf(200, 4, 0, 16, 2000, 0), 2), 2463, 16)},
    {"LengthWithCopiesAcross", Length(Copies(Across(JobOf(100, 8, 1, 20, 800, 1), 3, 8), 2), 1500, 35)},
    {"DoubleStrike", DoubleStrike(JobOf(100, 3, 0, 20, 700, 0))},
    {"DoubleStrikeReservedInterleave2", DoubleStrike(JobOf(200, 9, 2, 18, 2600, 0))},
    {"DoubleStrikeEightPassesInterleave1", DoubleStrike(JobOf(100, 11, 1, 16, 400, 1))},
    {"Mirrored", Mirrored(JobOf(100, 7, 0, 40, 1300, 0))},
    {"MirroredReservedInterleave1", Mirrored(JobOf(200, 0, 1, 24, 1400, 0))},
    {"ColourBand", ColourBand(Across(JobOf(100, 4, 0, 20, 30, 1), 2, 4), 1)},
    {"ColourBandReservedInterleave2At900", ColourBand(JobOf(200, 7, 2, 18, 20, 0), 2)},
    {"SecondFileHalves", SecondFile(JobOf(100, 5, 2, 26, 1300, 0))},
    {"SecondFileReservedUniformMask", SecondFile(JobOf(200, 3, 1, 22, 2500, 1), 'B')},
    {"EdgeMasks", SecondFile(JobOf(100, 1, 0, 30, 1300, 0), 'C')},
    {"EdgeMasksInterleave2", SecondFile(JobOf(100, 3, 2, 30, 1300, 1), 'C')},
    {"EdgeMasksReservedInterleave1", SecondFile(JobOf(200, 5, 1, 30, 700, 0), 'C')},
    {"Unmasked", SecondFile(JobOf(100, 10, 0, 18, 1300, 0), 0)},
    // Data bands enough for the phases of the reserved rows to wrap.
    {"TallReservedFourPasses", JobOf(200, 5, 0, 16, 6000, 1)},
    {"TallReservedTwoPassesInterleave1", JobOf(200, 4, 1, 16, 6000, 0)},
};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.name << ": " << Describe(v.job);
}

class TwoLayerVariant : public TwoLayer, public ::testing::WithParamInterface<Variant> {};

TEST_P(TwoLayerVariant, PrintsEveryPixelOfBothLayersOnce)
{
    ExpectEveryPixelOnce(GetParam().job);
}

INSTANTIATE_TEST_SUITE_P(Jobs, TwoLayerVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
