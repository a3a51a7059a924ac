/*
 * Checks that stale bytes in a reused block are zeroed just ahead of the writes that reach them,
 * whatever the order of those writes, and that bytes past the stale length are left alone.
 */
#include "platform/zero_ahead.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Writes in any order: each lands on zeros, none is zeroed again, and nothing past the stale
// bytes is touched.
TEST(ZeroAhead, ZeroesTheStaleBytesBeforeEachWriteAndNeverOverAnEarlierOne)
{
    std::array<BYTE, 100> block{};
    block.fill(0xEE);
    CZeroAhead ahead(block.data(), 60);
    const auto write = [&](std::size_t nFrom, std::size_t n, BYTE value) {
        ahead.BeforeWrite(block.data() + nFrom, n);
        for (std::size_t i = nFrom; i < nFrom + n; ++i) {
            ASSERT_EQ(block[i], i < 60 ? 0 : 0xEE) << "byte " << i << " before its write";
            block[i] = value;
        }
    };
    write(0, 10, 1);
    write(20, 10, 2);
    // This goes back into the gap before the second write, whose bytes must already be zero.
    write(10, 5, 3);
    // Bytes 50 to 69 straddle the stale end at 60, so the first ten must read 0 and the last ten
    // still 0xEE.
    write(50, 20, 4);
    for (std::size_t i = 0; i < block.size(); ++i) {
        const BYTE expected = i < 10 ? 1 : i < 15 ? 3 : i < 20 ? 0 : i < 30 ? 2 : i < 50 ? 0 : i < 70 ? 4 : 0xEE;
        EXPECT_EQ(block[i], expected) << "byte " << i;
    }
}

TEST(ZeroAhead, WithoutStaleBytesTouchesNothing)
{
    std::array<BYTE, 16> block{};
    block.fill(0xEE);
    CZeroAhead ahead(block.data(), 0);
    ahead.BeforeWrite(block.data(), block.size());
    // A default object has no block at all and must accept a write just as quietly.
    CZeroAhead none;
    none.BeforeWrite(block.data(), block.size());
    for (const BYTE b : block)
        EXPECT_EQ(b, 0xEE);
}

} // namespace
