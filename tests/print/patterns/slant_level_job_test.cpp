// The slant and level patterns as whole jobs.

#include "pattern_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace pattern_test;

namespace {

constexpr int kPartners[7] = {0, 1, 2, 3, 5, 6, 7};

// Every raster line of head h as the layout describes it.
std::vector<std::vector<BYTE>> Expected(int h, DWORD nLines, DWORD nCombBase, bool bSlant, DWORD nEndBand, int d)
{
    std::vector<std::vector<BYTE>> lines(nLines, std::vector<BYTE>(664, 0));
    auto set = [&](DWORD k, int p) { lines[k][p / 4] |= static_cast<BYTE>(d << (2 * (p % 4))); };
    auto slant = [&](DWORD k) {
        for (int p = 49; p <= 2606; ++p)
            set(k, p);
        for (int m = 1; m < 10; ++m) {
            set(k + 4 * m, 49);
            set(k + 4 * m, 2606);
        }
    };
    auto comb = [&](DWORD k) {
        for (DWORD i = 0; i < 180; ++i) {
            for (int n = 0; n <= 2550; n += 50)
                set(k + i, 49 + n);
        }
    };
    if (bSlant) {
        slant(180 * h);
        for (int i = 0; i < 7; ++i) {
            if (h == 4 || h == kPartners[i])
                slant(1440 + 180 * i);
        }
        slant(2700);
    }
    comb(nCombBase + 90 * h);
    for (int i = 0; i < 7; ++i) {
        if (h == 4)
            comb(nCombBase + 900 + 360 * i);
        if (h == kPartners[i])
            comb(nCombBase + 990 + 360 * i);
    }
    for (DWORD k = nEndBand; k < nEndBand + 150; ++k)
        lines[k].assign(664, 0xFF);
    return lines;
}

void ExpectRasters(const CapturedRasters& c, DWORD nCombBase, bool bSlant, DWORD nEndBand, int d)
{
    for (int h = 0; h < 8; ++h) {
        const auto expected = Expected(h, c.Lines(), nCombBase, bSlant, nEndBand, d);
        for (DWORD k = 0; k < c.Lines(); ++k)
            ASSERT_EQ(std::memcmp(c.Line(0, h, k), expected[k].data(), 664), 0) << "head " << h << " line " << k;
    }
}

bool SameConversion(std::string_view staged, const CapturedRasters& c, int h, BYTE direction)
{
    return IsConverted(staged, c.cycles[0][h].data(), c.nSize, true, PatternArrangeMap::Y600, direction);
}

TEST(SlantLevelJob, SlantAndLevelSendsItsPassTwice)
{
    TestPatternJob job;
    job.m_nCalibDropSize = 2;
    CapturedRasters captured;
    captured.Attach(job);
    ASSERT_TRUE(job.BuildPattern(11));
    std::vector<StagedPass> passes;
    ASSERT_TRUE(ReadStagedJob(job.Staged(), {600, 600, 6450, 2558, 920, 1}, 2, 4545744, true, passes));
    ASSERT_EQ(captured.cycles.size(), 1u);
    ExpectRasters(captured, 2880, true, 6300, 2);
    for (int h : kCheckedHeads)
        EXPECT_TRUE(SameConversion(passes[0][h], captured, h, 0)) << "head " << h;
    for (int h = 0; h < 8; ++h)
        EXPECT_TRUE(passes[1][h] == passes[0][h]) << "head " << h;
    WriteRasterPng("slant_level_head4", captured.cycles[0][4].data(), captured.nSize);
}

TEST(SlantLevelJob, BidirectionalSlantArrangesItsSecondPassReverse)
{
    TestPatternJob job;
    job.m_nCalibDropSize = 3;
    job.m_nPatternPasses = 2;
    CapturedRasters captured;
    captured.Attach(job);
    ASSERT_TRUE(job.BuildSlantLevelPattern(1));
    std::vector<StagedPass> passes;
    ASSERT_TRUE(ReadStagedJob(job.Staged(), {600, 600, 6450, 2558, 920, 1}, 2, 4545744, true, passes));
    for (int h : kCheckedHeads) {
        EXPECT_TRUE(SameConversion(passes[0][h], captured, h, 0)) << "head " << h;
        EXPECT_TRUE(SameConversion(passes[1][h], captured, h, 1)) << "head " << h;
    }
}

TEST(SlantLevelJob, LevelIsCombsAlone)
{
    TestPatternJob job;
    job.m_nCalibDropSize = 1;
    CapturedRasters captured;
    captured.Attach(job);
    ASSERT_TRUE(job.BuildPattern(12));
    std::vector<StagedPass> passes;
    ASSERT_TRUE(ReadStagedJob(job.Staged(), {600, 600, 3570, 2558, 522, 1}, 1, 2633424, true, passes));
    ExpectRasters(captured, 0, false, 3420, 1);
    for (int h : kCheckedHeads)
        EXPECT_TRUE(SameConversion(passes[0][h], captured, h, 0)) << "head " << h;
}

} // namespace
