// The in-place line builders and the history line builders against the history oracle.

#include "arrange_cases.h"

#include "print/pack/arrange_head_lines.h"

#include <gtest/gtest.h>

#include <string>

using namespace arrange_oracle;

namespace {

// A window of exactly span + 1 lines on the side the builder reads, so that any read
// further away leaves the allocation.
struct Window {
    // Must hold span + 1 lines, because current is placed at one end or the other on that
    // assumption.
    std::vector<HeadLine> lines;
    int current;

    // A builder that reads before gets its current line last, at index span; one that reads after
    // gets it first, at index 0.
    Window(const Scale& scale, bool readsBefore, std::vector<HeadLine> contents)
        : lines(std::move(contents)), current(readsBefore ? scale.Span() : 0)
    {
    }
    const HeadLine* Current() const { return &lines[current]; }
    // Entry h: the line h lines away on the read side.
    std::vector<const HeadLine*> History(bool readsBefore) const
    {
        // The pointers go by distance from the current line, the form ArrangeLine takes, whichever
        // side the window is on. readsBefore must be the value given to the constructor, or the
        // index runs off the vector.
        std::vector<const HeadLine*> h;
        for (std::size_t i = 0; i < lines.size(); ++i)
            h.push_back(&lines[current + (readsBefore ? -static_cast<int>(i) : static_cast<int>(i))]);
        return h;
    }
};

class BandLineBuilder : public ::testing::TestWithParam<BandDriverCase> {};

} // namespace

// The direction is a byte here and not a bool, so 2 and 255 check that a non-zero value other than
// 1 acts as 1 does.
TEST_P(BandLineBuilder, EqualsTheHistoryFormForEveryDirectionByte)
{
    const BandDriverCase& c = GetParam();
    // The name as seed gives the cases different data; std::hash may differ between standard
    // libraries, so the data is not the same on all of them.
    std::mt19937_64 rng(std::hash<std::string>()(c.name));
    for (const BYTE dir : {BYTE{0}, BYTE{1}, BYTE{2}, BYTE{255}}) {
        const bool before = BuilderReadsBefore(c.reversed, dir != 0);
        const Window w(c.scale, before, RandomLines(c.scale.Span() + 1, rng));
        const std::vector<HeadLine> windowBefore = w.lines;
        // Builder and oracle start from the same random line, so the unmapped slots have to keep
        // their old pixels for the two to match.
        const HeadLine outBefore = RandomLines(1, rng)[0];
        HeadLine expected = outBefore;
        ArrangeLine(c.scale, dir != 0, expected, w.History(before).data());

        std::vector<HeadLine> out(1, outBefore);
        (g_nozzleDataPacker.*c.builder)(dir, out.data(), w.Current());
        EXPECT_TRUE(SameLines(out.data(), &expected, 1)) << "dir " << int(dir);
        EXPECT_TRUE(SameLines(w.lines.data(), windowBefore.data(), w.lines.size())) << "dir " << int(dir);
    }
}

// The output starts as all 3s and the window is blank: a mapped slot turns to 0, so a 3 that
// remains marks a slot the builder did not write.
TEST_P(BandLineBuilder, ZeroWindowClearsMappedSlotsAndKeepsThe98Others)
{
    const BandDriverCase& c = GetParam();
    for (const BYTE dir : {BYTE{0}, BYTE{1}}) {
        const bool before = BuilderReadsBefore(c.reversed, dir != 0);
        const Window w(c.scale, before, std::vector<HeadLine>(c.scale.Span() + 1));
        HeadLine out;
        for (DWORD& word : out.dwWord)
            word = 0xFFFFFFFFu;
        (g_nozzleDataPacker.*c.builder)(dir, &out, w.Current());
        int kept = 0;
        for (int o = 0; o < kHeadLinePixels; ++o) {
            if (Pixel(out, o) == 3) {
                ++kept;
                // The unmapped slots all lie among the first 288; from there on every slot has a
                // source.
                EXPECT_LT(o, 288);
            }
        }
        EXPECT_EQ(kept, 98);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, BandLineBuilder, ::testing::ValuesIn(kBandDriverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Which line a slot reads: only one window line is all 3s, at `offset` lines from the current.
TEST(BandLineBuilderExample, WorkedSlotsReadTheirLines)
{
    using Builder = void (CNozzleDataPacker::*)(BYTE, HeadLine*, const HeadLine*) const;
    struct Case {
        Builder builder;
        BYTE dir;
        int slot;
        int offset;
    };
    const Builder y600 = &CNozzleDataPacker::ArrangeBandLineY600;
    const Builder y600r = &CNozzleDataPacker::ArrangeBandLineY600Reversed;
    const Builder y300 = &CNozzleDataPacker::ArrangeBandLineY300;
    const Builder y300r = &CNozzleDataPacker::ArrangeBandLineY300Reversed;
    // The other direction mirrors the delay within the span and moves the read to the opposite
    // side: slot 304 at Y300 reads 74 lines before in direction 0 and 198 - 74 = 124 lines after
    // in direction 1. The reversed builders keep the distances and turn the signs.
    const Case cases[] = {
        {y600, 0, 1, -396},  {y600, 1, 1, 0},     {y600r, 0, 1, 396},  {y600r, 1, 1, 0},
        {y600, 0, 344, 0},   {y600r, 0, 344, 0},  {y600, 1, 344, 396}, {y600r, 1, 344, -396},
        {y300, 0, 344, 0},   {y300r, 0, 344, 0},  {y300, 1, 344, 198}, {y300r, 1, 344, -198},
        {y300, 0, 304, -74}, {y300, 1, 304, 124}, {y300r, 0, 304, 74}, {y300r, 1, 304, -124},
    };
    for (const Case& c : cases) {
        // 396 lines on either side of the current one hold the largest offset of both signs, so
        // one layout serves all the cases, Y300 included.
        std::vector<HeadLine> lines(2 * 396 + 1);
        const int current = 396;
        for (DWORD& w : lines[current + c.offset].dwWord)
            w = 0xFFFFFFFFu;
        HeadLine out{};
        (g_nozzleDataPacker.*c.builder)(c.dir, &out, &lines[current]);
        EXPECT_EQ(Pixel(out, c.slot), 3) << "slot " << c.slot << " offset " << c.offset;
    }
}

namespace {

using HistoryBuilder = void (*)(void*, BYTE, HeadLine*, const HeadLine*);

struct HistoryBuilderCase {
    const char* name;
    // Both tests below pass null for the first argument.
    HistoryBuilder builder;
    Scale scale;
};

class HistoryLineBuilder : public ::testing::TestWithParam<HistoryBuilderCase> {};

} // namespace

TEST_P(HistoryLineBuilder, EqualsTheOracleAndReadsOnlyTheHistory)
{
    const HistoryBuilderCase& c = GetParam();
    std::mt19937_64 rng(7);
    for (const BYTE dir : {BYTE{0}, BYTE{1}, BYTE{2}, BYTE{255}}) {
        // Entry 0 is the current line and entry h the line h away; the vector ends at entry span,
        // so a read beyond the longest delay leaves the allocation.
        const std::vector<HeadLine> history = RandomLines(c.scale.Span() + 1, rng);
        const HeadLine outBefore = RandomLines(1, rng)[0];
        HeadLine expected = outBefore;
        // The oracle takes pointers to lines and the builder one contiguous array, so the same
        // history is handed over in both forms.
        std::vector<const HeadLine*> entries;
        entries.reserve(history.size());
        for (const HeadLine& line : history)
            entries.push_back(&line);
        ArrangeLine(c.scale, dir != 0, expected, entries.data());
        std::vector<HeadLine> out(1, outBefore);
        c.builder(nullptr, dir, out.data(), history.data());
        EXPECT_TRUE(SameLines(out.data(), &expected, 1)) << "dir " << int(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, HistoryLineBuilder,
                         ::testing::Values(HistoryBuilderCase{"Y300", &ArrangeHeadLineY300, kY300},
                                           HistoryBuilderCase{"Y600", &ArrangeHeadLineY600, kY600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryLineBuilderExample, WorkedSlotsReadTheirHistoryLines)
{
    struct Case {
        int slot;
        int lineDir0; // -1: not written
        int lineDir1;
    };
    // For a written slot the two directions add up to the Y600 span of 396, as 290 + 106 does for
    // slot 20, and its neighbour 21 has the same two lines swapped.
    const Case cases[] = {
        {0, -1, -1},    {1, 396, 0},    {2, 0, 396},    {3, -1, -1},    {20, 290, 106}, {21, 106, 290},
        {22, 290, 106}, {23, 106, 290}, {2652, 0, 396}, {2653, 396, 0}, {2654, 0, 396}, {2655, 396, 0},
    };
    for (const Case& c : cases) {
        for (const BYTE dir : {BYTE{0}, BYTE{1}}) {
            const int line = dir ? c.lineDir1 : c.lineDir0;
            // An unwritten slot keeps its 1 even when every history line is all 3s.
            std::vector<HeadLine> history(397);
            // For a written slot one history line holds 3s and the rest are blank, so a read from
            // a wrong line gives 0.
            for (int h = 0; h <= 396; ++h)
                if (line < 0 || h == line)
                    for (DWORD& w : history[h].dwWord)
                        w = 0xFFFFFFFFu;
            HeadLine out{};
            // Starting from 1 keeps the outcomes apart: 3 means the expected line was read, 0
            // another line, and 1 that the slot was not written.
            SetPixel(out, c.slot, 1);
            ArrangeHeadLineY600(nullptr, dir, &out, history.data());
            EXPECT_EQ(Pixel(out, c.slot), line < 0 ? 1 : 3) << "slot " << c.slot << " dir " << int(dir);
        }
    }
}
