// Engine B stages both layers through one arrangement of both packed bands where engine A's
// band is due to be arranged as B's is: the stream is the one that arranging each band on its
// own and merging the two records gives, in every print and pass mode and every variant.

#include "engine_job_runner.h"

#include "print/engine/band_arrangers.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"
#include "print/engine/print_globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine_test;

namespace {

EngineJob OwnFileB(EngineJob j)
{
    j.nSeedB = j.nSeed + 11;
    return j;
}

EngineJob EdgeMasks(EngineJob j)
{
    j.chLayerMask = 'C';
    return j;
}

class TwoLayerNamedJob : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetArrangeBandsOfBoth(true);
        g_bandEngineC1B.FreeBuffers();
        g_bandEngineC1A.FreeBuffers();
        g_mainDlgPrint = MainDialogPrintValues{};
    }
};

class TwoLayerStaging : public TwoLayerNamedJob, public ::testing::WithParamInterface<NamedJob> {};

TEST_P(TwoLayerStaging, OneArrangementOfBothGivesTheMergedStream)
{
    const EngineJob& job = GetParam().job;
    JobFolder folder;
    SetArrangeBandsOfBoth(false);
    const JobOutput merged = RunEngineJob(job, folder);
    ASSERT_EQ(merged.nFeedError, 0);
    ASSERT_FALSE(merged.steps.empty());
    SetArrangeBandsOfBoth(true);
    const JobOutput both = RunEngineJob(job, folder);
    EXPECT_EQ(both.nFeedError, 0);
    EXPECT_EQ(both.steps, merged.steps);
    EXPECT_TRUE(both.stream == merged.stream);
}

const NamedJob kNamedJobs[] = {
    {"HalvesBidirectional", JobOf(100, 1, 0, 33, 1300, 0)},
    {"HalvesInterleave2Bidirectional", JobOf(100, 0, 2, 20, 700, 0)},
    {"HalvesInterleave1", JobOf(100, 4, 1, 21, 900, 1)},
    {"ReservedRows", JobOf(200, 1, 0, 17, 2600, 0)},
    {"ReservedRowsInterleave2", JobOf(200, 8, 2, 24, 900, 1)},
    {"FourPassesMirrored", Mirrored(JobOf(100, 3, 0, 16, 700, 0))},
    {"DoubleStrikeInterleave2", DoubleStrike(JobOf(100, 0, 2, 18, 300, 0))},
    {"CopiesAlongAndAcross", Across(Copies(JobOf(200, 0, 0, 20, 500, 1), 3), 2, 6)},
    {"ColourBand", ColourBand(JobOf(100, 4, 0, 20, 30, 0), 1)},
    {"EdgeMasksOwnFileB", EdgeMasks(OwnFileB(JobOf(100, 7, 1, 22, 600, 0)))},
};

INSTANTIATE_TEST_SUITE_P(Jobs, TwoLayerStaging, ::testing::ValuesIn(kNamedJobs),
                         [](const auto& info) { return std::string(info.param.name); });

// In a unidirectional job both engines arrange alike every band: engine A's bands are never
// arranged on their own, its records keep only their byte counts.
TEST_F(TwoLayerNamedJob, EngineAsBandsGoOutOnlyWithEngineBs)
{
    if (!ArrangesBandsOfBoth())
        GTEST_SKIP() << "the processor arranges each band on its own";
    JobFolder folder;
    const JobOutput out = RunEngineJob(JobOf(100, 1, 0, 16, 1300, 1), folder);
    ASSERT_EQ(out.nFeedError, 0);
    const BYTE* pA = g_bandEngineC1A.m_pArrOutBuf[3];
    ASSERT_NE(pA, nullptr);
    EXPECT_GT(CommandRecordLength(pA), 0u);
    const BYTE* pData = pA + 4;
    EXPECT_TRUE(std::all_of(pData, pData + CommandRecordLength(pA), [](BYTE b) { return b == 0; }));
}

} // namespace
