// Head line mirroring along the nozzle row.

#include "arrange_oracle.h"

#include "print/pack/arrange_line_kernel.h"
#include "print/pack/mirror_head_lines.h"

#include <gtest/gtest.h>

#include <string>

using namespace arrange_oracle;

namespace {

// Pixel p moves to 2655 - p. Since 49 + 2606 = 2655, the nozzle range maps onto itself: 49 lands
// on 2606 and 1327 on 1328. The result starts zeroed and only that range is copied, so pixels 0 to
// 48 and 2607 to 2655 come out zero whatever the input held there.
HeadLine MirroredByRule(const HeadLine& line)
{
    HeadLine m{};
    for (int p = 49; p <= 2606; ++p)
        SetPixel(m, 2655 - p, Pixel(line, p));
    return m;
}

BYTE* Bytes(std::vector<HeadLine>& v)
{
    return reinterpret_cast<BYTE*>(v.data());
}

} // namespace

TEST(MirrorHeadLines, EveryWholeLineIsMirroredAndTheRestUntouched)
{
    std::mt19937_64 rng(9);
    // The first three sizes hold no whole line, so nothing may change. The last is 2092 bytes:
    // three lines end at byte 1992 and a tail of 100 bytes must survive.
    for (const DWORD size : {0u, 1u, 663u, 664u, 3u * 664u, 3u * 664u + 100u}) {
        // Exactly size bytes, so a touch past the last whole line shows.
        std::vector<BYTE> buffer(size);
        for (BYTE& b : buffer)
            b = static_cast<BYTE>(rng());
        // The mirror overwrites its buffer, so the expected lines have to come from a copy taken
        // before the call.
        const std::vector<BYTE> before = buffer;
        EXPECT_EQ(MirrorHeadLines(nullptr, buffer.data(), size), 0);
        const DWORD whole = size / 664;
        for (DWORD i = 0; i < whole; ++i) {
            HeadLine in;
            HeadLine got;
            std::memcpy(&in, before.data() + 664 * i, 664);
            std::memcpy(&got, buffer.data() + 664 * i, 664);
            const HeadLine expected = MirroredByRule(in);
            EXPECT_TRUE(SameLines(&got, &expected, 1)) << "size " << size << " line " << i;
        }
        EXPECT_TRUE(std::equal(buffer.begin() + 664 * whole, buffer.end(), before.begin() + 664 * whole))
            << "size " << size;
    }
}

TEST(MirrorHeadLines, WorkedPixels)
{
    struct Case {
        int in;
        int out;
    };
    // Both ends, an inner neighbour and the middle pair. Pixels 1327 and 1328 also straddle a word
    // boundary: word 82, pixel 15 and word 83, pixel 0.
    const Case cases[] = {{49, 2606}, {50, 2605}, {1327, 1328}, {1328, 1327}, {2606, 49}};
    for (const Case& c : cases) {
        // Values 1 and 2 tell a reversal of whole pixels from a reversal of single bits, which
        // would turn one into the other.
        for (int v = 1; v <= 3; ++v) {
            std::vector<HeadLine> line(1);
            SetPixel(line[0], c.in, v);
            MirrorHeadLines(nullptr, Bytes(line), 664);
            for (int p = 0; p < kHeadLinePixels; ++p)
                ASSERT_EQ(Pixel(line[0], p), p == c.out ? v : 0) << "pixel " << c.in << " value " << v;
        }
    }
}

TEST(MirrorHeadLines, PixelsOutsideTheNozzlesComeBackZeroAndTwiceRestoresTheNozzles)
{
    std::mt19937_64 rng(10);
    std::vector<HeadLine> lines = RandomLines(4, rng);
    const std::vector<HeadLine> before = lines;
    MirrorHeadLines(nullptr, Bytes(lines), 4 * 664);
    // 2655 - (2655 - p) = p, so the second pass undoes the first, except for the outer pixels,
    // which the first pass already dropped.
    MirrorHeadLines(nullptr, Bytes(lines), 4 * 664);
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (int p = 0; p < kHeadLinePixels; ++p)
            ASSERT_EQ(Pixel(lines[i], p), (p >= 49 && p <= 2606) ? Pixel(before[i], p) : 0) << "pixel " << p;
}

TEST(MirrorLineKernels, EachMirrorsByTheRuleIntoAnotherLineAndInPlace)
{
    struct Kernel {
        const char* name;
        MirrorLineKernel mirror;
        bool bRuns;
    };
    const Kernel kernels[] = {{"words", &MirrorHeadLineWords, true}, {"avx2", &MirrorHeadLineAvx2, CpuHasAvx2()}};
    std::mt19937_64 rng(11);
    const std::vector<HeadLine> lines = RandomLines(6, rng);
    for (const Kernel& k : kernels) {
        // A kernel the processor cannot run is passed over without failing the test.
        if (!k.bRuns)
            continue;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(std::string(k.name) + " line " + std::to_string(i));
            const HeadLine expected = MirroredByRule(lines[i]);
            // Random contents show any word the kernel fails to write, including the outer pixels
            // it must set to zero.
            std::vector<HeadLine> out = RandomLines(1, rng);
            k.mirror(out[0], lines[i]);
            EXPECT_TRUE(SameLines(&out[0], &expected, 1));
            HeadLine inPlace = lines[i];
            // Source and destination are one object here, so a kernel that stores a word before
            // loading its opposite one would give a wrong line.
            k.mirror(inPlace, inPlace);
            EXPECT_TRUE(SameLines(&inPlace, &expected, 1));
        }
    }
}
