// The horizontal alignment patterns as whole jobs: passes, segments and labels.

#include "alignment_expect.h"
#include "pattern_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

using namespace pattern_test;

namespace {

// Builds each horizontal pattern as a complete job and compares both the drawn rasters and the
// staged output with a layout written out here. A HorizontalCase ties a layout to its phases,
// colour and title. RunHorizontalJob plans one conversion per phase and attaches the checker
// before the build; during the build the checker calls CheckPhase with the rasters of the current
// phase. Afterwards the staged passes are read back and matched with the recorded conversions.
struct HorizontalLayout {
    DWORD nLines;
    DWORD nRegR;
    DWORD nReference; // line of block 0, segment 0
    DWORD nSegmentPitch;
    DWORD nEndBand;
    DWORD nHeadLabel[2];
    bool bHalf;
    int nScaleBlanks; // in front of the scale text
};
constexpr HorizontalLayout kNormal = {7770, 600, 50, 35, 7620, {7410, 7470}, false, 0};
constexpr HorizontalLayout kInterleave = {4170, 300, 40, 25, 4020, {3810, 3870}, true, 1};

struct Phase {
    int nReferenceBlocks;
    int nTestedBlocks;
};
const std::vector<Phase> kNormalPhases = {{41, 41}};
// Only the first interleave phase draws both kinds of block; the second has reference blocks alone
// and the third tested blocks alone. Block numbers restart at 0 in each phase, so the later phases
// reuse the positions of the first 20 blocks.
const std::vector<Phase> kInterleavePhases = {{21, 21}, {20, 0}, {0, 20}};

struct HorizontalCase {
    int nPattern;
    const HorizontalLayout* layout;
    const std::vector<Phase>* phases;
    DWORD q;
    int nColor; // -1: every head
    const char* title;
    int nTitleBlanks;
};

// Tells whether a byte lies in a text cell. CheckPhase asks this for head 4 only, the head that
// carries the texts. The head labels exist only when every head is tested, and their range
// includes the gaps between the cells.
bool InLabels(const HorizontalCase& c, DWORD k, int b)
{
    const HorizontalLayout& l = *c.layout;
    const DWORD nCell = l.bHalf ? 15 : 30;
    const int nScale = c.nColor < 0 ? 269 : 632;
    const int nTitle = c.nColor < 0 ? 293 : 600;
    if (k < nCell * (246 + l.nScaleBlanks) && b >= nScale && b < nScale + 22)
        return true;
    if (k < nCell * (c.nTitleBlanks + std::strlen(c.title)) && b >= nTitle && b < nTitle + 22)
        return true;
    return c.nColor < 0 && b >= 12 && b < 12 + 32 * 7 + 22
           && ((k >= l.nHeadLabel[0] && k < l.nHeadLabel[0] + nCell)
               || (k >= l.nHeadLabel[1] && k < l.nHeadLabel[1] + nCell));
}

void CheckPhase(const HorizontalCase& c, const Phase& phase, bool bLabels, BYTE* const (&rasters)[8], int v)
{
    const HorizontalLayout& l = *c.layout;
    std::vector<bool> reference(l.nLines, false);
    std::vector<bool> tested(l.nLines, false);
    for (DWORD k = 0; k < 3; ++k) {
        for (int i = 0; i < phase.nReferenceBlocks; ++i)
            reference[l.nReference + 180 * i + l.nSegmentPitch * k] = true;
        for (int i = 0; i < phase.nTestedBlocks; ++i)
            tested[30 + 181 * i + l.nSegmentPitch * k] = true;
    }
    const BYTE d = SpreadLevel(static_cast<BYTE>(v));
    const int nBands = c.nColor < 0 ? 8 : 18;
    for (int h = 0; h < 8; ++h) {
        for (DWORD k = 0; k < l.nLines; ++k) {
            BYTE expected[664] = {};
            if (k >= l.nEndBand)
                std::memset(expected, 0xFF, 664);
            for (int j = 0; j < nBands && k < l.nEndBand; ++j) {
                BYTE* band = expected + 12 + 32 * j;
                if (h == 4 && reference[k])
                    std::memset(band + 6, d, 16);
                // With every head tested, head h draws in band h alone; with one colour, that head
                // draws in all 18 bands. Bytes 12 to 15 of a tested segment stay open, inside the
                // reference's bytes 6 to 21, and the OR keeps a reference already on the line.
                if (tested[k] && h == (c.nColor < 0 ? j : c.nColor)) {
                    for (int b = 0; b < 28; ++b)
                        band[b] |= (b < 12 || b >= 16) ? d : 0;
                }
            }
            const BYTE* line = rasters[h] + 664u * k;
            // The whole-line compare keeps the usual case fast; the byte loop runs only for lines
            // with text or a real difference.
            if (std::memcmp(line, expected, 664) == 0)
                continue;
            for (int b = 0; b < 664; ++b) {
                // Text bytes pass unchecked in the first phase, because ReadText verifies them
                // below; in later phases they must be zero.
                if (h == 4 && InLabels(c, k, b))
                    ASSERT_TRUE(bLabels || line[b] == 0) << "labels after the first phase, line " << k;
                else
                    ASSERT_EQ(line[b], expected[b]) << "head " << h << " line " << k << " byte " << b;
            }
        }
    }
    if (!bLabels)
        return;
    const BYTE* r4 = rasters[4];
    const std::string scale = std::string(static_cast<std::size_t>(l.nScaleBlanks), ' ') + ScaleText();
    EXPECT_EQ(ReadText(r4, 0, c.nColor < 0 ? 269 : 632, static_cast<int>(scale.size()), l.bHalf), scale);
    const std::string title = Blanks(c.nTitleBlanks, c.title);
    EXPECT_EQ(ReadText(r4, 0, c.nColor < 0 ? 293 : 600, static_cast<int>(title.size()), l.bHalf), title);
    if (c.nColor < 0) {
        std::string first, second;
        for (int h = 0; h < 8; ++h) {
            first += ReadText(r4, l.nHeadLabel[0], 12 + 32 * h, 1, l.bHalf);
            second += ReadText(r4, l.nHeadLabel[1], 12 + 32 * h, 1, l.bHalf);
        }
        EXPECT_EQ(first, "YROMKBGC");
        EXPECT_EQ(second, "      y ");
    }
}

void RunHorizontalJob(const HorizontalCase& c, int v)
{
    TestPatternJob job;
    job.m_nCalibDropSize = v;
    job.m_nColor = c.nColor;
    ExpectedConversions conversions;
    for (std::size_t p = 0; p < c.phases->size(); ++p)
        conversions.plan.push_back({true, c.layout->bHalf ? PatternArrangeMap::Y300 : PatternArrangeMap::Y600, 0});
    conversions.check = [&](int nCycle, BYTE* const(&rasters)[8], DWORD) {
        SCOPED_TRACE("phase " + std::to_string(nCycle));
        CheckPhase(c, (*c.phases)[nCycle], nCycle == 0, rasters, v);
        if (nCycle == 0)
            WriteRasterPng("horizontal" + std::to_string(c.nPattern) + "_head4", rasters[4], 664 * c.layout->nLines);
    };
    conversions.Attach(job);
    ASSERT_TRUE(job.BuildPattern(c.nPattern));
    // The arranged data is longer than the raster by 396 lines of 664 bytes, or 198 for the half
    // layout: 7770 lines become 8166.
    const DWORD nHeadData = 664 * c.layout->nLines + (c.layout->bHalf ? 131472 : 262944);
    std::vector<StagedPass> passes;
    // Every phase is sent twice.
    ASSERT_TRUE(ReadStagedJob(job.Staged(), {c.layout->nRegR, 600, c.layout->nLines, 2558, c.q, 1},
                              2 * static_cast<int>(c.phases->size()), nHeadData, true, passes));
    // Each conversion must appear in two staged passes, so the three interleave phases make six.
    EXPECT_TRUE(conversions.Matches(passes, 2));
}

const char* const kTitle600Normal = "H O R I Z O N T A L   C A L I B R A T I O N   [ 6 0 0 - N O R M A L ]";
const char* const kTitle900Normal = "H O R I Z O N T A L   C A L I B R A T I O N   [ 9 0 0 - N O R M A L ]";
const char* const kTitle600Interleave = "H O R I Z O N T A L   C A L I B R A T I O N   [ 6 0 0 - I N T E R L E A V E ]";
const char* const kTitle900Interleave = "H O R I Z O N T A L   C A L I B R A T I O N   [ 9 0 0 - I N T E R L E A V E ]";

struct HorizontalJobCase {
    const char* name;
    HorizontalCase c;
    int nDropSize;
};

const HorizontalJobCase kJobs[] = {
    {"NormalEveryHead", {3, &kNormal, &kNormalPhases, 822, -1, kTitle600Normal, 90}, 2},
    // One leading blank fewer: the title lies 30 lines earlier.
    {"NormalEveryHeadAt900Dpi", {5, &kNormal, &kNormalPhases, 832, -1, kTitle900Normal, 89}, 3},
    {"InterleaveEveryHead", {4, &kInterleave, &kInterleavePhases, 821, -1, kTitle600Interleave, 86}, 2},
    {"InterleaveEveryHeadAt900Dpi", {6, &kInterleave, &kInterleavePhases, 831, -1, kTitle900Interleave, 86}, 3},
    {"NormalOneColourOnTheReferenceHead", {23, &kNormal, &kNormalPhases, 822, 4, kTitle600Normal, 90}, 3},
    {"InterleaveOneColour", {24, &kInterleave, &kInterleavePhases, 821, 2, kTitle600Interleave, 86}, 1},
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const HorizontalJobCase& c, std::ostream* os)
{
    *os << c.name;
}

class HorizontalJob : public ::testing::TestWithParam<HorizontalJobCase> {};

TEST_P(HorizontalJob, PhasesSegmentsAndLabels)
{
    RunHorizontalJob(GetParam().c, GetParam().nDropSize);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Patterns, HorizontalJob, ::testing::ValuesIn(kJobs),
                         [](const auto& info) { return info.param.name; });

} // namespace
