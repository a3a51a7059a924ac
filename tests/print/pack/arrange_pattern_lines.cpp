// The pattern line arrangement through a history, against the oracle's history.

#include "arrange_oracle.h"

#include "print/pack/arrange_head_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace arrange_oracle;

namespace {

using PatternDriver = DWORD (*)(void*, BYTE*, const BYTE*, DWORD, BYTE);

// Pairs a driver with the scale the oracle needs to predict its output.
struct PatternCase {
    const char* name;
    PatternDriver driver;
    Scale scale;
};

const PatternCase kPatternCases[] = {
    {"Y300", &ArrangeHeadLinesY300, kY300},
    {"Y600", &ArrangeHeadLinesY600, kY600},
};

using PatternParam = std::tuple<int, BYTE>; // case, direction

class PatternArrangement : public ::testing::TestWithParam<PatternParam> {};

BYTE* Bytes(std::vector<HeadLine>& v)
{
    return reinterpret_cast<BYTE*>(v.data());
}

} // namespace

TEST_P(PatternArrangement, EqualsTheHistoryAndClearsTheUnmappedSlots)
{
    const auto [index, direction] = GetParam();
    const PatternCase& c = kPatternCases[index];
    const int span = c.scale.Span();
    // Covers an empty pattern, patterns far shorter than the span, one of exactly the 397 history
    // entries of Y600, and one much longer than either span.
    for (const std::size_t n : {0, 1, 2, 397, 3000}) {
        SCOPED_TRACE("pattern of " + std::to_string(n) + " lines");
        // The seed depends only on the case, so a failure repeats with the same data.
        std::mt19937_64 rng(31 * n + direction + index);
        std::vector<HeadLine> in = RandomLines(n, rng);
        const std::vector<HeadLine> inBefore = in;
        // The output area has one guard line after the lines the call writes.
        std::vector<HeadLine> out = RandomLines(n + span + 1, rng);
        const HeadLine guard = out.back();

        // The oracle leaves unmapped slots alone, so these zeroed lines make it expect zero there.
        // The driver's output starts random and has to clear them itself.
        std::vector<HeadLine> expected(n + span);
        // A nonzero direction means two things at once: the lines are walked last first, and the
        // delays are read from the far end of the history.
        ArrangeWalk(c.scale, direction != 0, direction ? Reversed(in) : in, expected.data());

        const DWORD result = c.driver(nullptr, Bytes(out), Bytes(in), static_cast<DWORD>(n * 664), direction);
        // The result counts bytes, including the span lines that run out after the pattern: 397
        // lines at Y300 give 595 * 664 = 395080.
        EXPECT_EQ(result, (n + span) * 664u);
        EXPECT_TRUE(SameLines(out.data(), expected.data(), n + span));
        EXPECT_TRUE(SameLines(&out.back(), &guard, 1));
        EXPECT_TRUE(SameLines(in.data(), inBefore.data(), n));
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, PatternArrangement,
                         ::testing::Combine(::testing::Range(0, 2),
                                            ::testing::Values(BYTE{0}, BYTE{1}, BYTE{2}, BYTE{255})),
                         [](const auto& info) {
                             return std::string(kPatternCases[std::get<0>(info.param)].name) + "_dir"
                                    + std::to_string(int(std::get<1>(info.param)));
                         });

TEST(PatternArrangementExample, ReversePassGivesTheForwardLinesInReverseOrder)
{
    std::mt19937_64 rng(3);
    std::vector<HeadLine> in = RandomLines(50, rng);
    std::vector<HeadLine> forward(50 + 396);
    std::vector<HeadLine> reverse(50 + 396);
    ArrangeHeadLinesY600(nullptr, Bytes(forward), Bytes(in), 50 * 664, 0);
    ArrangeHeadLinesY600(nullptr, Bytes(reverse), Bytes(in), 50 * 664, 1);
    EXPECT_TRUE(SameLines(reverse.data(), Reversed(forward).data(), forward.size()));
}

TEST(PatternArrangementExample, PartialLineIsNeitherReadNorCounted)
{
    // Two whole lines and 100 bytes: the allocation ends with the partial bytes.
    std::mt19937_64 rng(4);
    std::vector<HeadLine> whole = RandomLines(2, rng);
    std::vector<BYTE> in(2 * 664 + 100);
    std::memcpy(in.data(), whole.data(), 2 * 664);
    std::vector<HeadLine> out(2 + 198 + 1);
    std::vector<HeadLine> expected(2 + 198);
    ArrangeWalk(kY300, false, whole, expected.data());
    // The 1428 bytes hold two whole lines, so the result is 2 + 198 = 200 lines.
    EXPECT_EQ(ArrangeHeadLinesY300(nullptr, Bytes(out), in.data(), static_cast<DWORD>(in.size()), 0), 200u * 664u);
    EXPECT_TRUE(SameLines(out.data(), expected.data(), 200));
}

TEST(PatternArrangementExample, BidirectionalNormalPatternOf8100Lines)
{
    std::vector<HeadLine> in(8100);
    // A few scattered pixels are enough, since only the returned size is checked. The modulo keeps
    // each one within 49 to 2606.
    for (std::size_t i = 0; i < in.size(); i += 97)
        SetPixel(in[i], 49 + static_cast<int>(i % 2558), 3);
    std::vector<HeadLine> out(8100 + 396);
    // 5378400 is 8100 * 664, and 5641344 is (8100 + 396) * 664.
    EXPECT_EQ(ArrangeHeadLinesY600(nullptr, Bytes(out), Bytes(in), 5378400, 1), 5641344u);
}
