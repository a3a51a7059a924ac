// Two packers over the same lines, as the engines run them: the halves of a head in print
// mode 100 share rows 1,262 to 1,279, the rows of print mode 200 meet in word 9, and in pass
// mode 2 the odd pass packs over the even one. Lines start with random bits, so every field
// that a packer must keep, and every field it must replace, shows.

#include "pack_band.h"
#include "pack_reference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

void FillRandom(GuardedLines& lines, std::mt19937_64& rng)
{
    for (std::size_t i = 0; i < lines.Size(); ++i)
        lines.Bytes()[i] = static_cast<BYTE>(rng());
}

TEST(PackOverlappingRanges, SecondPackerOverRandomLinesEqualsTheRule)
{
    constexpr DWORD kByteCount = 37;
    constexpr int kHead = 5;
    const std::pair<const char*, const char*> pairs[] = {
        {"PackAllColumnsRows1262To2557", "PackAllColumnsRows0To1279"},
        {"PackAllColumnsRows0To95", "PackAllColumnsRows96To2557"},
        {"PackEvenColumnsRows1262To2557", "PackEvenColumnsRows0To1279"},
        {"PackOddColumnsRows1262To2557", "PackOddColumnsRows0To1279"},
        {"PackOddColumnsRows0To95", "PackOddColumnsRows96To2557"},
        {"PackEvenColumnsRows0To2557", "PackOddColumnsRows0To2557"},
        {"PackEvenColumnsRows0To95", "PackOddColumnsRows0To95"},
    };
    std::mt19937_64 rng(0xC0FFEE);
    for (const auto& [pszA, pszB] : pairs) {
        const ReferencePacker& a = ReferencePackerNamed(pszA);
        const ReferencePacker& b = ReferencePackerNamed(pszB);
        ASSERT_EQ(a.nPixels, b.nPixels);
        for (const bool bSwap : {false, true}) {
            const ReferencePacker& first = bSwap ? b : a;
            const ReferencePacker& second = bSwap ? a : b;
            SCOPED_TRACE(std::string(first.pszName) + " then " + second.pszName);
            PackBand band({kHead}, 0, kNozzleRows - 1, kByteCount);
            band.FillRandom(static_cast<std::uint32_t>(rng()));
            const std::size_t nLines = std::size_t(kByteCount) * a.nPixels;
            GuardedLines lines(nLines, 0x00);
            FillRandom(lines, rng);
            GuardedLines expected(nLines, 0x00);
            std::memcpy(expected.Bytes(), lines.Bytes(), lines.Size());

            ReferencePack(first, expected.Lines(), kHead, kByteCount, band.Table());
            ReferencePack(second, expected.Lines(), kHead, kByteCount, band.Table());
            (g_nozzleDataPacker.*first.member)(lines.Lines(), kHead, kByteCount, band.Table());
            (g_nozzleDataPacker.*second.member)(lines.Lines(), kHead, kByteCount, band.Table());

            EXPECT_EQ(std::memcmp(lines.Bytes(), expected.Bytes(), lines.Size()), 0);
            EXPECT_TRUE(lines.GuardsIntact());
        }
    }
}

// Rows of a shared range hold the value of whichever packer ran last; the fields of the
// rows that only the first packer takes keep its values.
TEST(PackOverlappingRanges, SharedRowsHoldTheLastPackersValue)
{
    const ReferencePacker& upper = ReferencePackerNamed("PackAllColumnsRows1262To2557");
    const ReferencePacker& lower = ReferencePackerNamed("PackAllColumnsRows0To1279");
    PackBand bandUpper({0}, 0, kNozzleRows - 1, 1);
    PackBand bandLower({0}, 0, kNozzleRows - 1, 1);
    for (int r = 0; r < kNozzleRows; ++r) {
        bandUpper.At(0, r, 4) = 0xFF; // 3 in all four lines
        bandLower.At(0, r, 4) = 0x55; // 1 in all four lines
    }
    GuardedLines lines(4, 0x00);
    (g_nozzleDataPacker.*upper.member)(lines.Lines(), 0, 1, bandUpper.Table());
    (g_nozzleDataPacker.*lower.member)(lines.Lines(), 0, 1, bandLower.Table());
    for (int n = 0; n < 4; ++n) {
        const DWORD* pWord = lines.Lines() + n * kHeadLineWords;
        for (int r = 0; r < kNozzleRows; ++r) {
            const int p = r + kFirstNozzlePixel;
            const DWORD v = (pWord[p / 16] >> (2 * (p % 16))) & 3;
            ASSERT_EQ(v, r <= 1279 ? 1u : 3u) << "line " << n << " row " << r;
        }
    }
    EXPECT_TRUE(lines.GuardsIntact());
}

} // namespace
