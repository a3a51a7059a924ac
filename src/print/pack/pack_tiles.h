#pragma once
// The packing loop around the transpose of pack_transpose.h, whose inclusion rule it shares
// (the instruction set named first, internal linkage throughout).
//
// The byte positions go in tiles of up to 256, the slots in blocks of 64 (four body words).
// For each tile the blocks are transposed in turn, each writing its four words of every line
// of the tile: a cache line of a head line is filled by four blocks in a row and is not
// fetched again, and each row is visited once per tile for four cache lines of its bytes, so
// that few of the visits, which each cost a page lookup, fall on a byte.

#include "print/pack/pack_kernels.h"
#include "print/pack/pack_transpose.h"

#include <cstring>

namespace {

constexpr std::size_t kTileBytes = 256;
static_assert(kBodySlots % kSlotsPerBlock == 0);

// Read in place of the rows of slots that are not taken.
alignas(32) const BYTE kNoRow[32] = {};

// The blocks that the slot range touches. All of a block's slots are taken, except maybe in
// the first and the last, whose words are merged under a mask.
struct BlockPlan {
    int nFirst;
    int nLast;
    __m128i maskFirst;
    __m128i maskLast;
};

HELMO_ISA inline __m128i BlockMask(int nBlock, int nFirstSlot, int nLastSlot)
{
    alignas(16) DWORD mask[4] = {};
    for (int w = 0; w < 4; ++w) {
        for (int f = 0; f < 16; ++f) {
            const int s = nBlock * kSlotsPerBlock + 16 * w + f;
            if (s >= nFirstSlot && s <= nLastSlot)
                mask[w] |= 3u << (2 * f);
        }
    }
    return _mm_load_si128(reinterpret_cast<const __m128i*>(mask));
}

HELMO_ISA inline BlockPlan PlanBlocks(const PackJob& job)
{
    BlockPlan plan;
    plan.nFirst = job.nFirstSlot / kSlotsPerBlock;
    plan.nLast = job.nLastSlot / kSlotsPerBlock;
    plan.maskFirst = BlockMask(plan.nFirst, job.nFirstSlot, job.nLastSlot);
    plan.maskLast = BlockMask(plan.nLast, job.nFirstSlot, job.nLastSlot);
    return plan;
}

// pColumn is the block's first word in the first line of the tile. The lines of a tile are
// each written 16 bytes at a time, one block after the other, so the cache line that a later
// block of the same line will write is fetched for writing now (no fault past the buffer).
template <std::size_t kLines>
struct StoreWords {
    BYTE* pColumn;
    HELMO_ISA void operator()(int n, int j, __m128i v) const
    {
        BYTE* p = pColumn + (j * kLines + n) * kHeadLineBytes;
        __builtin_prefetch(p + 64, 1, 3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
};

// Keeps the bits outside the mask, and the lines from byte position nPositions on.
template <std::size_t kLines>
struct MergeWords {
    BYTE* pColumn;
    __m128i mask;
    int nPositions;
    HELMO_ISA void operator()(int n, int j, __m128i v) const
    {
        if (j >= nPositions)
            return;
        BYTE* p = pColumn + (j * kLines + n) * kHeadLineBytes;
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                         _mm_or_si128(_mm_and_si128(mask, v), _mm_andnot_si128(mask, old)));
    }
};

// The rows do not lie in one stream the processor could follow, so the rows that come next
// (the next block's, or the first block's of the next tile) are fetched while this block is
// transposed, a little at each step. They are fetched into the outer caches only: a block's
// stores reach every line of the tile, more cache lines than the first-level cache holds,
// and would push them out of it again before the block after reads them. Always inlined: a
// function whose only effect is a prefetch counts for GCC as one without effects, and its
// calls are dropped.
struct RowPrefetch {
    const BYTE* const* data;
    std::size_t off;
    std::size_t nWidth;

    HELMO_ISA __attribute__((always_inline)) void Step(std::size_t s, std::size_t nStep) const
    {
        if (s >= nWidth)
            return;
        for (int i = 0; i < kSlotsPerBlock; ++i)
            if (const BYTE* p = data[i])
                __builtin_prefetch(p + off + s, 0, 1);
        if (s + nStep >= nWidth) {
            for (int i = 0; i < kSlotsPerBlock; ++i)
                if (const BYTE* p = data[i])
                    __builtin_prefetch(p + off + nWidth - 1, 0, 1);
        }
    }
};

template <class L, PackPixels P>
HELMO_ISA void PackTile(const PackJob& job, const BlockPlan& plan, std::size_t off, std::size_t nWidth,
                        std::size_t nNextWidth)
{
    constexpr std::size_t kLines = PixelsTaken<P>::kCount;
    BYTE* tile = job.pOut + off * kLines * kHeadLineBytes + kBodyFirstByte;
    const BYTE* src[kSlotsPerBlock];
    for (int b = plan.nFirst; b <= plan.nLast; ++b) {
        const BYTE* const* data = job.slotData + b * kSlotsPerBlock;
        const RowPrefetch prefetch
            = b < plan.nLast ? RowPrefetch{data + kSlotsPerBlock, off, nWidth}
                             : RowPrefetch{job.slotData + plan.nFirst * kSlotsPerBlock, off + nWidth, nNextWidth};
        BYTE* column = tile + b * 16;
        if (data[0] && data[kSlotsPerBlock - 1]) {
            for (std::size_t s = 0; s < nWidth; s += L::kBytes) {
                prefetch.Step(s, L::kBytes);
                StoreWords<kLines> store{column + s * kLines * kHeadLineBytes};
                TransposeBlock<L, P>(data, off + s, store);
            }
        } else {
            const __m128i mask = b == plan.nLast ? plan.maskLast : plan.maskFirst;
            for (std::size_t s = 0; s < nWidth; s += L::kBytes) {
                prefetch.Step(s, L::kBytes);
                for (int i = 0; i < kSlotsPerBlock; ++i)
                    src[i] = data[i] ? data[i] + off + s : kNoRow;
                MergeWords<kLines> store{column + s * kLines * kHeadLineBytes, mask, static_cast<int>(L::kBytes)};
                TransposeBlock<L, P>(src, 0, store);
            }
        }
    }
}

// The last byte positions, fewer than 16: copied out of the rows so that none is read past
// its last packed byte.
template <PackPixels P>
HELMO_ISA void PackRest(const PackJob& job, const BlockPlan& plan, std::size_t off)
{
    constexpr std::size_t kLines = PixelsTaken<P>::kCount;
    const int nRest = static_cast<int>(job.nCount - off);
    const __m128i maskAll = _mm_set1_epi32(-1);
    BYTE* tile = job.pOut + off * kLines * kHeadLineBytes + kBodyFirstByte;
    alignas(16) BYTE rest[kSlotsPerBlock][Lanes128::kBytes];
    const BYTE* src[kSlotsPerBlock];
    for (int b = plan.nFirst; b <= plan.nLast; ++b) {
        const BYTE* const* data = job.slotData + b * kSlotsPerBlock;
        for (int i = 0; i < kSlotsPerBlock; ++i) {
            std::memset(rest[i], 0, sizeof rest[i]);
            if (data[i])
                std::memcpy(rest[i], data[i] + off, nRest);
            src[i] = rest[i];
        }
        const bool bAllTaken = data[0] && data[kSlotsPerBlock - 1];
        const __m128i mask = bAllTaken ? maskAll : b == plan.nLast ? plan.maskLast : plan.maskFirst;
        MergeWords<kLines> store{tile + b * 16, mask, nRest};
        TransposeBlock<Lanes128, P>(src, 0, store);
    }
}

template <class L, PackPixels P>
HELMO_ISA void PackTiles(const PackJob& job)
{
    const BlockPlan plan = PlanBlocks(job);
    // Tiles of whole vectors, then of whole 16-byte lanes, then the rest.
    const auto tileWidth = [&job](std::size_t off, std::size_t nVector) {
        const std::size_t nLeft = (job.nCount - off) / nVector * nVector;
        return nLeft < kTileBytes ? nLeft : kTileBytes;
    };
    std::size_t off = 0;
    for (std::size_t nWidth = tileWidth(off, L::kBytes); nWidth > 0;) {
        const std::size_t nNextWidth = tileWidth(off + nWidth, L::kBytes);
        PackTile<L, P>(job, plan, off, nWidth, nNextWidth);
        off += nWidth;
        nWidth = nNextWidth;
    }
    if constexpr (L::kBytes > Lanes128::kBytes) {
        if (const std::size_t nWidth = tileWidth(off, Lanes128::kBytes)) {
            PackTile<Lanes128, P>(job, plan, off, nWidth, 0);
            off += nWidth;
        }
    }
    if (off < job.nCount)
        PackRest<P>(job, plan, off);
}

template <class L>
HELMO_ISA void PackTilesOf(const PackJob& job)
{
    switch (job.pixels) {
    case PackPixels::All: PackTiles<L, PackPixels::All>(job); break;
    case PackPixels::Even: PackTiles<L, PackPixels::Even>(job); break;
    case PackPixels::Odd: PackTiles<L, PackPixels::Odd>(job); break;
    }
}

} // namespace
