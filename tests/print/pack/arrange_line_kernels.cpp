// Both line kernels against the slot-by-slot rule: slot o takes its source pixel from the
// line of its delay class (phase of the source pixel, and whether an odd quarter reads it).

#include "arrange_oracle.h"

#include "print/pack/arrange_line_kernel.h"

#include <gtest/gtest.h>

#include <string>

using namespace arrange_oracle;

namespace {

struct KernelCase {
    const char* name;
    ArrangeLineKernel kernel;
};

class LineKernel : public ::testing::TestWithParam<KernelCase> {
protected:
    void SetUp() override
    {
        if (GetParam().kernel == &ArrangeLineAvx2 && !CpuHasAvx2())
            GTEST_SKIP() << "no AVX2 on this processor";
    }
};

int SlotClass(const Slot& s)
{
    return (s.out % 2 ? 16 : 0) + s.source % 16;
}

} // namespace

TEST_P(LineKernel, EverySlotReadsTheLineOfItsClassAndUnmappedSlotsKeepOrClear)
{
    std::mt19937_64 rng(11);
    for (int round = 0; round < 8; ++round) {
        // Each class line its own allocation, so that a read past words 3 to 162 is caught.
        std::vector<std::vector<HeadLine>> storage;
        const HeadLine* lines[32];
        for (int c = 0; c < 32; ++c) {
            storage.push_back(RandomLines(1, rng));
            lines[c] = storage.back().data();
        }
        const bool keep = round % 2 == 0;
        const HeadLine before = RandomLines(1, rng)[0];
        HeadLine expected = keep ? before : HeadLine{};
        for (const Slot& s : MappedSlots())
            SetPixel(expected, s.out, Pixel(*lines[SlotClass(s)], s.source));

        std::vector<HeadLine> out(1, before);
        GetParam().kernel(out.data(), lines, keep);
        EXPECT_TRUE(SameLines(out.data(), &expected, 1)) << "round " << round;
    }
}

TEST_P(LineKernel, SourceWordsOutsideTheNozzlesAreNeverUsed)
{
    std::vector<HeadLine> ones(32);
    for (HeadLine& l : ones)
        for (DWORD& w : l.dwWord)
            w = 0xFFFFFFFFu;
    for (HeadLine& l : ones) {
        // Only pixels 49 to 2,606 are zero.
        for (int p = 49; p <= 2606; ++p)
            SetPixel(l, p, 0);
    }
    const HeadLine* lines[32];
    for (int c = 0; c < 32; ++c)
        lines[c] = &ones[c];
    HeadLine out{};
    GetParam().kernel(&out, lines, true);
    for (int w = 0; w < kHeadLineWords; ++w)
        EXPECT_EQ(out.dwWord[w], 0u) << "word " << w;
}

INSTANTIATE_TEST_SUITE_P(Kernels, LineKernel,
                         ::testing::Values(KernelCase{"Sse2", &ArrangeLineSse2}, KernelCase{"Avx2", &ArrangeLineAvx2}),
                         [](const auto& info) { return std::string(info.param.name); });
