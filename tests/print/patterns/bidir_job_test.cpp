// The bidirectional alignment patterns as whole jobs: passes, directions, marks and labels.

#include "alignment_expect.h"
#include "pattern_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

using namespace pattern_test;

namespace {

// Line numbers of one raster, counted from 0. Forward blocks lie 180 lines apart and reverse ones
// 181, so the offset of reverse to forward grows by one line per block: in kNormal it is 330 - 350
// = -20 at block 0 and 0 at block 20, in kInterleave it is 0 at block 10. Both of these blocks lie
// beside the 0 of the scale.
struct BidirLayout {
    DWORD nLines;
    DWORD nForward; // line of block 0, mark 0
    DWORD nReverse;
    DWORD nMarkPitch;
    DWORD nEndBand;
    DWORD nHeadLabel[2];
    DWORD nScaleEnd; // the line after the scale
    bool bHalf;
};
constexpr BidirLayout kNormal = {8100, 350, 330, 41, 7950, {7740, 7800}, 7680, false};
constexpr BidirLayout kInterleave = {4485, 325, 315, 21, 4335, {4125, 4185}, 3990, true};

struct Pass {
    bool bReverse;
    int nBlocks;
    bool bLabels;
};
const std::vector<Pass> kNormalPasses = {{false, 41, true}, {true, 41, false}, {false, 41, true}, {true, 41, false}};
// The first four passes hold 21 blocks and the last four 20, together as many as the scale has
// values. Only the two forward passes of 21 blocks carry labels.
const std::vector<Pass> kInterleavePasses
    = {{false, 21, true},  {true, 21, false}, {false, 21, true},  {true, 21, false},
       {false, 20, false}, {true, 20, false}, {false, 20, false}, {true, 20, false}};

struct BidirCase {
    int nPattern;
    const BidirLayout* layout;
    const std::vector<Pass>* passes;
    DWORD q;
    int nColor; // -1: every head
    const char* title;
    // Blanks that centre the title on the 246 characters of the scale: (246 - 77 + 1) / 2 = 85 for
    // the normal titles, (246 - 85 + 1) / 2 = 81 for the interleave ones.
    int nTitleBlanks;
};

// The two label areas of head 4 (scale and title) and the head label cells.
bool InLabels(const BidirCase& c, DWORD k, int b)
{
    const BidirLayout& l = *c.layout;
    const int nScale = c.nColor < 0 ? 253 : 632;
    const int nTitle = c.nColor < 0 ? 277 : 608;
    const DWORD nTitleEnd = 300 + (l.bHalf ? 15u : 30u) * (c.nTitleBlanks + std::strlen(c.title));
    if (k >= 300 && k < l.nScaleEnd && b >= nScale && b < nScale + 22)
        return true;
    if (k >= 300 && k < nTitleEnd && b >= nTitle && b < nTitle + 22)
        return true;
    const DWORD nCell = l.bHalf ? 15 : 30;
    return c.nColor < 0 && b >= 12 && b < 12 + 30 * 7 + 22
           && ((k >= l.nHeadLabel[0] && k < l.nHeadLabel[0] + nCell)
               || (k >= l.nHeadLabel[1] && k < l.nHeadLabel[1] + nCell));
}

void CheckPass(const BidirCase& c, const Pass& pass, BYTE* const (&rasters)[8], int v)
{
    const BidirLayout& l = *c.layout;
    std::vector<bool> markLine(l.nLines, false);
    for (int j = 0; j < pass.nBlocks; ++j) {
        for (DWORD k = 0; k < 3; ++k)
            markLine[(pass.bReverse ? l.nReverse + 181 * j : l.nForward + 180 * j) + l.nMarkPitch * k] = true;
    }
    for (int h = 0; h < 8; ++h) {
        const bool bMarked = c.nColor < 0 || h == c.nColor;
        const int nWindows = c.nColor < 0 ? 1 : 20;
        for (DWORD k = 0; k < l.nLines; ++k) {
            BYTE expected[664] = {};
            if (k < 150 || k >= l.nEndBand)
                std::memset(expected, 0xFF, 664);
            else if (bMarked && markLine[k]) {
                // With every head marked, head h has one window, at byte 12 + 30 * h; a single
                // colour repeats it 20 times across its own head. Reverse windows start 6 bytes
                // further on, so the last one covers bytes 588 to 605 and still ends before the
                // title at 608.
                for (int w = 0; w < nWindows; ++w)
                    std::memset(expected + 12 + 30 * (c.nColor < 0 ? h : w) + (pass.bReverse ? 6 : 0), SpreadLevel(v),
                                18);
            }
            const BYTE* line = rasters[h] + 664u * k;
            // The labels are not part of expected. A line that differs is gone through byte by
            // byte, which names the place and excuses label bytes on the passes that have them. A
            // label left out altogether passes here and is caught by ReadText below.
            if (std::memcmp(line, expected, 664) == 0)
                continue;
            for (int b = 0; b < 664; ++b) {
                if (h == 4 && InLabels(c, k, b))
                    ASSERT_TRUE(pass.bLabels || line[b] == 0) << "labels on a reverse pass, line " << k;
                else
                    ASSERT_EQ(line[b], expected[b]) << "head " << h << " line " << k << " byte " << b;
            }
        }
    }
    if (!pass.bLabels)
        return;
    const BYTE* r4 = rasters[4];
    EXPECT_EQ(ReadText(r4, 300, c.nColor < 0 ? 253 : 632, 246, l.bHalf), ScaleText());
    const std::string title = Blanks(c.nTitleBlanks, c.title);
    EXPECT_EQ(ReadText(r4, 300, c.nColor < 0 ? 277 : 608, static_cast<int>(title.size()), l.bHalf), title);
    if (c.nColor < 0) {
        std::string first, second;
        for (int h = 0; h < 8; ++h) {
            first += ReadText(r4, l.nHeadLabel[0], 12 + 30 * h, 1, l.bHalf);
            second += ReadText(r4, l.nHeadLabel[1], 12 + 30 * h, 1, l.bHalf);
        }
        // One character per head, all on the raster of head 4: cell h starts at byte 12 + 30 * h,
        // where head h has its own forward marks.
        EXPECT_EQ(first, "YROMKVGC");
        EXPECT_EQ(second, "      y ");
    }
}

void RunBidirJob(const BidirCase& c, int v)
{
    TestPatternJob job;
    job.m_nCalibDropSize = v;
    job.m_nKindOfInk = 1;
    job.m_nColor = c.nColor;
    ExpectedConversions conversions;
    for (const Pass& p : *c.passes)
        conversions.plan.push_back(
            {true, c.layout->bHalf ? PatternArrangeMap::Y300 : PatternArrangeMap::Y600, BYTE(p.bReverse ? 1 : 0)});
    // A failed ASSERT in CheckPass leaves only CheckPass, so the picture of pass 1 is written even
    // when its check fails.
    conversions.check = [&](int nCycle, BYTE* const(&rasters)[8], DWORD) {
        SCOPED_TRACE("pass " + std::to_string(nCycle + 1));
        CheckPass(c, (*c.passes)[nCycle], rasters, v);
        if (nCycle == 0)
            WriteRasterPng("bidir" + std::to_string(c.nPattern) + "_pass1_head4", rasters[4], 664 * c.layout->nLines);
    };
    conversions.Attach(job);
    ASSERT_TRUE(job.BuildPattern(c.nPattern));
    // Each head's data is the raster plus 262944 bytes, the size of 396 lines, or half of that in
    // the Y300 layout: 664 * 8100 + 262944 = 5641344 for kNormal.
    const DWORD nHeadData = 664 * c.layout->nLines + (c.layout->bHalf ? 131472 : 262944);
    std::vector<StagedPass> passes;
    ASSERT_TRUE(ReadStagedJob(job.Staged(), {600, 600, c.layout->nLines, 2558, c.q, 0},
                              static_cast<int>(c.passes->size()), nHeadData, true, passes));
    EXPECT_TRUE(conversions.Matches(passes));
}

const char* const kTitle600Normal = "B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 6 0 0 - N O R M A L ]";
const char* const kTitle900Normal = "B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 9 0 0 - N O R M A L ]";
const char* const kTitle600Interleave
    = "B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 6 0 0 - I N T E R L E A V E ]";
const char* const kTitle900Interleave
    = "B I - D I R E C T I O N A L   C A L I B R A T I O N   [ 9 0 0 - I N T E R L E A V E ]";

struct BidirJobCase {
    const char* name;
    BidirCase c;
    int nDropSize;
};

// The single-colour cases differ in where the marks go: pattern 15 has them on head 4 together
// with the labels, pattern 20 on head 6, apart from them.
const BidirJobCase kJobs[] = {
    {"NormalEveryHead", {7, &kNormal, &kNormalPasses, 620, -1, kTitle600Normal, 85}, 3},
    {"NormalEveryHeadAt900Dpi", {9, &kNormal, &kNormalPasses, 631, -1, kTitle900Normal, 85}, 2},
    {"InterleaveEveryHead", {8, &kInterleave, &kInterleavePasses, 610, -1, kTitle600Interleave, 81}, 1},
    {"InterleaveEveryHeadAt900Dpi", {10, &kInterleave, &kInterleavePasses, 630, -1, kTitle900Interleave, 81}, 2},
    {"NormalOneColourOnTheLabelHead", {15, &kNormal, &kNormalPasses, 620, 4, kTitle600Normal, 85}, 1},
    {"InterleaveOneColour", {20, &kInterleave, &kInterleavePasses, 610, 6, kTitle600Interleave, 81}, 3},
};

// GoogleTest finds this by the argument's type and prints the name when a case fails, instead of
// the bytes of the struct.
void PrintTo(const BidirJobCase& c, std::ostream* os)
{
    *os << c.name;
}

class BidirJob : public ::testing::TestWithParam<BidirJobCase> {};

TEST_P(BidirJob, PassesMarksAndLabels)
{
    RunBidirJob(GetParam().c, GetParam().nDropSize);
}

INSTANTIATE_TEST_SUITE_P(Patterns, BidirJob, ::testing::ValuesIn(kJobs),
                         [](const auto& info) { return info.param.name; });

// 41 values of 6 characters make 246, so the tail starts at 232, on the two blanks that follow 18.
TEST(BidirScale, ReadsFromMinusTwenty)
{
    EXPECT_EQ(ScaleText().substr(0, 16), " -20   -19   -18");
    EXPECT_EQ(ScaleText().substr(246 - 14), "    19    20  ");
}

} // namespace
