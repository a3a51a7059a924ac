#pragma once
// The packing transpose: 64 body slots of a line by one vector's worth of byte positions at a
// time. In: that many bytes from each of the 64 rows. Out: for each pixel taken and each byte
// position, the block's four body words (slot 0 in bits 0-1) as one 16-byte vector.
//
// Included by one source file per instruction set, which names its set first (kernel_isa.h).
// Everything here has internal linkage, so no copy built for one instruction set can stand
// in for another's at link time.

#include "print/pack/kernel_isa.h"
#include "print/pack/pack_layout.h"

#include <immintrin.h>

#include <cstddef>

namespace {

constexpr int kSlotsPerBlock = 64;

template <PackPixels P>
struct PixelsTaken {
    static constexpr int kCount = 4;
    static constexpr int kPixel[4] = {0, 1, 2, 3};
};
template <>
struct PixelsTaken<PackPixels::Even> {
    static constexpr int kCount = 2;
    static constexpr int kPixel[2] = {0, 2};
};
template <>
struct PixelsTaken<PackPixels::Odd> {
    static constexpr int kCount = 2;
    static constexpr int kPixel[2] = {1, 3};
};

// 16 byte positions a vector.
struct Lanes128 {
    using V = __m128i;
    static constexpr std::size_t kBytes = 16;

    HELMO_ISA static V Load(const BYTE* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    HELMO_ISA static V Splat(char c) { return _mm_set1_epi8(c); }
    template <int N>
    HELMO_ISA static V ShiftRight16(V a)
    {
        return _mm_srli_epi16(a, N);
    }
    template <int N>
    HELMO_ISA static V ShiftLeft16(V a)
    {
        return _mm_slli_epi16(a, N);
    }
    HELMO_ISA static V And(V a, V b) { return _mm_and_si128(a, b); }
    HELMO_ISA static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
    HELMO_ISA static V Lo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    HELMO_ISA static V Hi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    HELMO_ISA static V Lo16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
    HELMO_ISA static V Hi16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
    HELMO_ISA static V Lo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
    HELMO_ISA static V Hi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
    HELMO_ISA static V Lo64(V a, V b) { return _mm_unpacklo_epi64(a, b); }
    HELMO_ISA static V Hi64(V a, V b) { return _mm_unpackhi_epi64(a, b); }
    template <class Store>
    HELMO_ISA static void Emit(Store& store, int n, int j, V v)
    {
        store(n, j, v);
    }
};

// Exchanges, in every byte, the fields that a 2 x 2 transpose of (row, field) blocks swaps:
// the upper field block of a with the lower one of b.
template <class L, int Shift>
HELMO_ISA inline void SwapFieldBlocks(typename L::V& a, typename L::V& b, typename L::V mask)
{
    const typename L::V t = L::And(L::Xor(L::template ShiftRight16<Shift>(a), b), mask);
    b = L::Xor(b, t);
    a = L::Xor(a, L::template ShiftLeft16<Shift>(t));
}

// rows[s] + off addresses L::kBytes readable bytes of the row in slot s of the block.
// store(n, j, v) receives the words of the n-th pixel taken at byte position j.
template <class L, PackPixels P, class Store>
HELMO_ISA inline void TransposeBlock(const BYTE* const* rows, std::size_t off, Store& store)
{
    using V = typename L::V;
    using Taken = PixelsTaken<P>;
    const V mask33 = L::Splat(0x33);
    const V mask0F = L::Splat(0x0F);

    // words[g][n][m]: the word of slot group g for pixel n at byte positions 4m to 4m + 3 of
    // each 16-byte lane.
    V words[4][Taken::kCount][4];
    for (int g = 0; g < 4; ++g) {
        V v[16];
        for (int i = 0; i < 16; ++i)
            v[i] = L::Load(rows[16 * g + i] + off);
        // Per byte, four rows by four fields become four fields by four rows: afterwards byte j
        // of v[4q + f] holds field f of byte j of rows 4q .. 4q + 3, row 4q + R in bits 2R.
        for (int q = 0; q < 16; q += 4) {
            SwapFieldBlocks<L, 2>(v[q], v[q + 1], mask33);
            SwapFieldBlocks<L, 2>(v[q + 2], v[q + 3], mask33);
            SwapFieldBlocks<L, 4>(v[q], v[q + 2], mask0F);
            SwapFieldBlocks<L, 4>(v[q + 1], v[q + 3], mask0F);
        }
        // Pixel k is field 3 - k; the group's four row quads make the four bytes of its word.
        for (int n = 0; n < Taken::kCount; ++n) {
            const int f = 3 - Taken::kPixel[n];
            const V lo01 = L::Lo8(v[f], v[4 + f]);
            const V hi01 = L::Hi8(v[f], v[4 + f]);
            const V lo23 = L::Lo8(v[8 + f], v[12 + f]);
            const V hi23 = L::Hi8(v[8 + f], v[12 + f]);
            words[g][n][0] = L::Lo16(lo01, lo23);
            words[g][n][1] = L::Hi16(lo01, lo23);
            words[g][n][2] = L::Lo16(hi01, hi23);
            words[g][n][3] = L::Hi16(hi01, hi23);
        }
    }
    // The four groups' words of one byte position side by side: one 16-byte store per line.
    for (int n = 0; n < Taken::kCount; ++n) {
        for (int m = 0; m < 4; ++m) {
            const V t0 = L::Lo32(words[0][n][m], words[1][n][m]);
            const V t1 = L::Hi32(words[0][n][m], words[1][n][m]);
            const V t2 = L::Lo32(words[2][n][m], words[3][n][m]);
            const V t3 = L::Hi32(words[2][n][m], words[3][n][m]);
            L::Emit(store, n, 4 * m + 0, L::Lo64(t0, t2));
            L::Emit(store, n, 4 * m + 1, L::Hi64(t0, t2));
            L::Emit(store, n, 4 * m + 2, L::Lo64(t1, t3));
            L::Emit(store, n, 4 * m + 3, L::Hi64(t1, t3));
        }
    }
}

} // namespace
