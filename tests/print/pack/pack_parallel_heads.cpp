// Eight heads packed at once through the production data-parallel loop, as the band engines
// do, give each head the lines of the rule; no head reads another's entries.

#include "pack_band.h"
#include "pack_reference.h"

#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The rule is worked out on one thread before the loop and the results are compared after it.
// Inside the loop the threads share only the band, which they read, and the vector of buffers,
// from which each head takes its own by index.
TEST(PackParallelHeads, EachHeadGetsItsOwnLines)
{
    constexpr DWORD kByteCount = 37;
    const std::vector<int> heads = {0, 1, 2, 3, 4, 5, 6, 7};
    for (const char* pszPacker :
         {"PackAllColumnsRows0To2557", "PackEvenColumnsRows0To1279", "PackOddColumnsRows96To2557"}) {
        SCOPED_TRACE(pszPacker);
        const ReferencePacker* pPacker = &ReferencePackerNamed(pszPacker);
        // 37 byte positions give 148 lines for the packer of all four pixels and 74 for those of
        // two.
        const std::size_t nLines = kByteCount * pPacker->nPixels;

        // One band holds the rows of all eight heads in random bytes, so a packer that read
        // another head's entries would show as lines that differ from the rule.
        PackBand band(heads, pPacker->nFirstRow, pPacker->nLastRow, kByteCount);
        band.FillRandom(77);
        std::vector<std::unique_ptr<GuardedLines>> fast, expected;
        for (int h = 0; h < kHeadCount; ++h) {
            fast.push_back(std::make_unique<GuardedLines>(nLines, 0xFF));
            expected.push_back(std::make_unique<GuardedLines>(nLines, 0xFF));
            ReferencePack(*pPacker, expected[h]->Lines(), h, kByteCount, band.Table());
        }

        concurrency::parallel_for(0, kHeadCount, [&](int h) {
            (g_nozzleDataPacker.*pPacker->member)(fast[h]->Lines(), h, kByteCount, band.Table());
        });

        for (int h = 0; h < kHeadCount; ++h) {
            EXPECT_TRUE(fast[h]->GuardsIntact()) << "head " << h;
            EXPECT_EQ(std::memcmp(fast[h]->Bytes(), expected[h]->Bytes(), fast[h]->Size()), 0) << "head " << h;
        }
    }
}

} // namespace
