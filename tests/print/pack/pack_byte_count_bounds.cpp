// Byte counts that pack nothing: 0, and those from 0xFFFFFFFC on, whose 32-bit loop bound
// wraps below the first byte position. Nothing of the table, the rows or the lines may be
// touched: every entry is null and poisoned, and the lines are a poisoned guard zone.

#include "pack_band.h"
#include "pack_reference.h"
#include "print/pack/pack_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(PackByteCountBounds, WrappedOrZeroCountTouchesNothing)
{
    PackBand band({}, 0, -1, 0);
    GuardedLines lines(0, 0x00);
    for (const ReferencePacker& packer : kReferencePackers) {
        for (DWORD nByteCount : {0u, 0xFFFFFFFCu, 0xFFFFFFFDu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
            SCOPED_TRACE(std::string(packer.pszName) + " " + std::to_string(nByteCount));
            (g_nozzleDataPacker.*packer.member)(lines.Lines(), 7, nByteCount, band.Table());
        }
    }
    EXPECT_TRUE(lines.GuardsIntact());
}

// A band of 0xFFFFFFFB bytes does not fit in memory; the count of byte positions shows that
// the loop bound wraps only from 0xFFFFFFFC on.
TEST(PackByteCountBounds, OnlyCountsFrom0xFFFFFFFCWrap)
{
    const std::pair<DWORD, DWORD> cases[] = {
        {0, 0}, {1, 1}, {11000, 11000}, {0xFFFFFFFB, 0xFFFFFFFB}, {0xFFFFFFFC, 0}, {0xFFFFFFFF, 0},
    };
    for (const auto& [nByteCount, nPositions] : cases)
        EXPECT_EQ(PackedBytePositions(nByteCount), nPositions) << nByteCount;
}

} // namespace
