// The band drivers against the history form of their walk, with buffers sized exactly to
// the room each walk may use.

#include "arrange_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace arrange_oracle;

namespace {

// The input buffer of one head: span lines of headroom, the band, and the lines after it.
struct BandBuffer {
    int span;
    std::vector<HeadLine> lines;

    // The vector is sized to the exact sum and zero-filled, so a driver that strays past its room
    // leaves the allocation, and headroom that a test does not overwrite reads as blank lines.
    BandBuffer(int nSpan, const std::vector<HeadLine>& band, std::size_t after)
        : span(nSpan), lines(nSpan + band.size() + after)
    {
        std::copy(band.begin(), band.end(), lines.begin() + span);
    }
    HeadLine* In() { return lines.data() + span; }
    HeadLine* Line(std::ptrdiff_t j) { return In() + j; }
    bool Zero(std::ptrdiff_t first, std::ptrdiff_t count) const
    {
        const std::vector<HeadLine> zeros(count);
        return SameLines(lines.data() + span + first, zeros.data(), count);
    }
};

bool WalksUpward(const BandDriverCase& c, bool bDir)
{
    return c.reversed == bDir;
}

// ArrangeWalk takes the lines in the order the driver meets them, so a downward walk is modelled
// by turning the band round.
std::vector<HeadLine> WalkOrder(const BandDriverCase& c, bool bDir, const std::vector<HeadLine>& band)
{
    return WalksUpward(c, bDir) ? band : Reversed(band);
}

// Calls the driver on buf and checks its output, result and the buffer it leaves.
void ExpectArrangedLikeTheOracle(const BandDriverCase& c, bool bDir, BandBuffer& buf, const std::vector<HeadLine>& band,
                                 std::mt19937_64& rng)
{
    const int span = c.scale.Span();
    const std::size_t n = band.size();
    // Copied before the call, because an upward walk reads the headroom but must leave it as it
    // was.
    const std::vector<HeadLine> headroomBefore(buf.lines.begin(), buf.lines.begin() + span);
    // Both outputs start from the same noise, so a slot that one side writes and the other leaves
    // alone shows up as a difference.
    std::vector<HeadLine> out = RandomLines(n + span, rng);
    std::vector<HeadLine> expected = out;
    ArrangeWalk(c.scale, bDir, WalkOrder(c, bDir, band), expected.data());

    const DWORD result = (g_nozzleDataPacker.*c.driver)(out.data(), buf.In(), static_cast<DWORD>(n * 664), bDir);

    // The result is in bytes, 664 to a line, for the band and the span flush lines that empty the
    // delays: a band of 0 lines at Y600 still gives 396 * 664 = 262,944.
    EXPECT_EQ(result, (n + span) * 664);
    // An ASSERT leaves this helper at the first wrong line, so the buffer checks below are
    // skipped, but the calling test goes on.
    for (std::size_t t = 0; t < out.size(); ++t)
        ASSERT_TRUE(SameLines(&out[t], &expected[t], 1)) << "output line " << t;
    EXPECT_TRUE(SameLines(buf.Line(0), band.data(), n)) << "the band changed";
    EXPECT_TRUE(buf.Zero(n, span)) << "flush lines";
    if (WalksUpward(c, bDir)) {
        EXPECT_TRUE(SameLines(buf.lines.data(), headroomBefore.data(), span)) << "headroom";
    } else {
        EXPECT_TRUE(buf.Zero(-span, span)) << "headroom";
        EXPECT_TRUE(buf.Zero(n + span, span)) << "tail";
    }
}

using DriverParam = std::tuple<int, bool>; // case, bDir

class BandDriver : public ::testing::TestWithParam<DriverParam> {};

} // namespace

TEST_P(BandDriver, EqualsTheHistoryFormWithinItsRoom)
{
    const auto [index, bDir] = GetParam();
    const BandDriverCase& c = kBandDriverCases[index];
    const int span = c.scale.Span();
    const bool upward = WalksUpward(c, bDir);
    // The empty band yields flush lines alone; 1 and 2 lines are far shorter than the Y600 span of
    // 396, and 397 just exceeds it.
    for (const std::size_t n : {0, 1, 2, 397, 3000}) {
        SCOPED_TRACE("band of " + std::to_string(n) + " lines");
        std::mt19937_64 rng(1000 * index + 10 * n + bDir);
        const std::vector<HeadLine> band = RandomLines(n, rng);

        // Exactly the lines the walk may touch; garbage wherever it must not matter.
        BandBuffer buf(span, band, (upward ? 1 : 2) * span);
        const std::vector<HeadLine> noise = RandomLines(buf.lines.size(), rng);
        // Noise goes over the lines after the band and, for a downward walk, over the headroom,
        // since the driver must clear these itself. For an upward walk the headroom stays zero:
        // that walk takes what it finds there as earlier lines, and the oracle is given none.
        for (std::ptrdiff_t j = -span; j < static_cast<std::ptrdiff_t>(buf.lines.size()) - span; ++j)
            if (j >= static_cast<std::ptrdiff_t>(n) || (!upward && j < 0))
                *buf.Line(j) = noise[j + span];

        ExpectArrangedLikeTheOracle(c, bDir, buf, band, rng);
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, BandDriver,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(kBandDriverCases.size())),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             // std::to_string turns the bool into 0 or 1, which gives names such
                             // as Y600Reversed_dir1.
                             return std::string(kBandDriverCases[std::get<0>(info.param)].name) + "_dir"
                                    + std::to_string(std::get<1>(info.param));
                         });

// Double Strike and the next band reuse the buffer as a call left it, in either walk.
TEST(BandDriverExample, CallsInEveryOrderOnOneBufferEachEqualAFirstCall)
{
    std::mt19937_64 rng(5);
    // The walks are the same code at every scale: the two longest-standing ones suffice.
    for (const BandDriverCase& c :
         {kBandDriverCases[0], kBandDriverCases[1], kBandDriverCases[2], kBandDriverCases[3]}) {
        const int span = c.scale.Span();
        const std::vector<HeadLine> band = RandomLines(40, rng);
        // Two spans after the band, the larger need, because this one buffer serves both walks.
        BandBuffer buf(span, band, 2 * span);
        // For a plain driver this is down, up, up, down and for a reversed one up, down, down, up,
        // so between them either walk follows either walk.
        for (const bool bDir : {true, false, false, true}) {
            SCOPED_TRACE(std::string(c.name) + " dir " + std::to_string(bDir));
            ExpectArrangedLikeTheOracle(c, bDir, buf, band, rng);
        }
    }
}

TEST(BandDriverExample, OneLineOfThreesLandsOnceInTheLineOfEachSlotsDelay)
{
    // Y600 and Y300, plain and reversed: 397 lines and 263,608 bytes, or 199 and 132,136.
    for (const int index : {0, 1, 2, 3}) {
        const BandDriverCase& c = kBandDriverCases[index];
        const int span = c.scale.Span();
        for (const bool bDir : {false, true}) {
            HeadLine full;
            for (DWORD& w : full.dwWord)
                w = 0xFFFFFFFFu;
            BandBuffer buf(span, {full}, 2 * span);
            std::vector<HeadLine> out(span + 1);
            EXPECT_EQ((g_nozzleDataPacker.*c.driver)(out.data(), buf.In(), 664, bDir), (span + 1) * 664u);
            for (const Slot& s : MappedSlots()) {
                const int delay = c.scale.Delay(s.delay300);
                const int line = bDir ? span - delay : delay;
                for (int t = 0; t <= span; ++t)
                    ASSERT_EQ(Pixel(out[t], s.out), t == line ? 3 : 0) << c.name << " slot " << s.out << " line " << t;
            }
        }
    }
}

// Pixel 63 is the source of output slot 344, whose delay is 0, so the values 1 and 2 show directly
// in which order the two lines were met.
TEST(BandDriverExample, TwoLineBandPutsSlot63WhereTheWalkSays)
{
    struct Case {
        int index;
        bool bDir;
        int firstLine;  // output line of band line 0's pixel (value 1)
        int secondLine; // output line of band line 1's pixel (value 2)
    };
    const Case cases[] = {{0, false, 0, 1}, {0, true, 397, 396}, {1, false, 1, 0}, {1, true, 396, 397},
                          {2, false, 0, 1}, {2, true, 199, 198}, {3, false, 1, 0}, {3, true, 198, 199}};
    for (const Case& c : cases) {
        const int span = kBandDriverCases[c.index].scale.Span();
        std::vector<HeadLine> band(2);
        SetPixel(band[0], 63, 1);
        SetPixel(band[1], 63, 2);
        BandBuffer buf(span, band, 2 * span);
        std::vector<HeadLine> out(2 + span);
        EXPECT_EQ((g_nozzleDataPacker.*kBandDriverCases[c.index].driver)(out.data(), buf.In(), 1328, c.bDir),
                  1328u + span * 664u);
        for (int t = 0; t < 2 + span; ++t) {
            const int expected = t == c.firstLine ? 1 : t == c.secondLine ? 2 : 0;
            EXPECT_EQ(Pixel(out[t], 344), expected)
                << kBandDriverCases[c.index].name << " dir " << c.bDir << " line " << t;
        }
    }
}

// The band is blank, so a 3 in output line t can come only from the headroom, through a slot that
// looks back more than t lines.
TEST(BandDriverExample, UpwardWalkReadsWhatTheHeadroomHolds)
{
    // ArrangeBandY300 and ArrangeBandY300Reversed with bDir 1 walk upward.
    for (const auto& [index, bDir] : {std::pair{2, false}, std::pair{3, true}}) {
        const BandDriverCase& c = kBandDriverCases[index];
        const std::vector<HeadLine> band(5);
        BandBuffer buf(198, band, 198);
        for (std::ptrdiff_t j = -198; j < 0; ++j)
            for (int p = 49; p <= 2606; ++p)
                SetPixel(*buf.Line(j), p, 3);
        std::vector<HeadLine> out(5 + 198);
        (g_nozzleDataPacker.*c.driver)(out.data(), buf.In(), 5 * 664, bDir);
        auto threes = [&](int t) {
            int count = 0;
            for (const Slot& s : MappedSlots())
                count += Pixel(out[t], s.out) == 3 ? 1 : 0;
            return count;
        };
        // Of the 2,558 mapped slots, 91 read the current line and so see the blank band; the other
        // 2,467 look back into the headroom.
        EXPECT_EQ(threes(0), 2467) << c.name;
        for (int t = 189; t <= 197; ++t)
            EXPECT_EQ(threes(t), 91) << c.name << " line " << t;
        EXPECT_EQ(threes(198), 0) << c.name;
    }
}

// 100 bytes are less than a line of 664, so the walk covers two lines while the returned count
// keeps the remainder: 1,328 + 100 + 262,944 = 264,372.
TEST(BandDriverExample, PartialLineIsClearedAndCountedInTheResult)
{
    std::mt19937_64 rng(6);
    const std::vector<HeadLine> band = RandomLines(2, rng);
    BandBuffer buf(396, band, 396);
    // Noise where the partial third line would lie: taken as data, it would make the output differ
    // from the two-line oracle.
    for (std::ptrdiff_t j = 2; j < 2 + 396; ++j)
        *buf.Line(j) = RandomLines(1, rng)[0];
    std::vector<HeadLine> out(2 + 396);
    std::vector<HeadLine> expected(2 + 396);
    ArrangeWalk(kY600, false, band, expected.data());
    EXPECT_EQ(g_nozzleDataPacker.ArrangeBandY600(out.data(), buf.In(), 2 * 664 + 100, false),
              2u * 664u + 100u + 262944u);
    EXPECT_TRUE(SameLines(out.data(), expected.data(), out.size()));
    EXPECT_TRUE(buf.Zero(2, 396));
}
