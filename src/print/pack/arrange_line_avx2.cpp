// The line kernel and the line mirror on AVX2, chosen at run time. Everything here carries
// the avx2 target itself (see kernel_isa.h).

#define HELMO_KERNEL_AVX2

#include "print/pack/arrange_line_kernel.h"
#include "print/pack/arrange_line_plan.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using namespace arrange_plan;

constexpr int kWords = 8;
constexpr int kGroup = 4;
using Plan = SelectPlan<kWords, kGroup>;
alignas(32) constexpr Plan kPlan = MakeSelectPlan<kWords, kGroup>();

// Pixel i of the result is pixel 255 - i of x: qwords in reverse order, bytes reversed in
// each, then the two-bit fields of each byte by two nibble lookups.
HELMO_ISA_INLINE __m256i ReverseFields(__m256i x)
{
    const __m256i byteRev = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1,
                                             0, 15, 14, 13, 12, 11, 10, 9, 8);
    // The fields of a nibble reversed, into the low and into the high nibble.
    const __m256i revLo = _mm256_setr_epi8(0x00, 0x04, 0x08, 0x0C, 0x01, 0x05, 0x09, 0x0D, 0x02, 0x06, 0x0A, 0x0E, 0x03,
                                           0x07, 0x0B, 0x0F, 0x00, 0x04, 0x08, 0x0C, 0x01, 0x05, 0x09, 0x0D, 0x02, 0x06,
                                           0x0A, 0x0E, 0x03, 0x07, 0x0B, 0x0F);
    const __m256i revHi = _mm256_slli_epi16(revLo, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    x = _mm256_shuffle_epi8(_mm256_permute4x64_epi64(x, 0x1B), byteRev);
    const __m256i lo = _mm256_and_si256(x, nibble);
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble);
    return _mm256_or_si256(_mm256_shuffle_epi8(revHi, lo), _mm256_shuffle_epi8(revLo, hi));
}

// A complete block of M goes out as it is and, reversed, as block kBlocks - 1 - b of R.
template <int B>
HELMO_ISA_INLINE void StoreBlock(std::uint32_t* m, std::uint32_t* r, __m256i acc)
{
    constexpr int kAt = kBufferBias + kFirstSourceWord + kWords * B;
    constexpr int kReversedAt = kBufferBias + kFirstSourceWord + kWords * (Plan::kBlocks - 1 - B);
    _mm256_store_si256(reinterpret_cast<__m256i*>(m + kAt), acc);
    _mm256_store_si256(reinterpret_cast<__m256i*>(r + kReversedAt), ReverseFields(acc));
}

template <std::size_t E>
HELMO_ISA_INLINE void SelectStep(__m256i* acc, std::uint32_t* m, std::uint32_t* r, const HeadLine* const* classLine,
                                 const std::uint32_t* masks, __m256i phase0)
{
    constexpr SelectEntry e = kPlan.entry[E];
    constexpr int kSlot = e.block % kGroup;
    const BYTE* src = reinterpret_cast<const BYTE*>(classLine[e.cls]) + 4 * (kFirstSourceWord + kWords * e.block);
    __m256i mask;
    if constexpr (e.phase != kNoPhase) // one phase in every word: a shift spares a load
        mask = _mm256_slli_epi32(phase0, 2 * e.phase);
    else
        mask = _mm256_load_si256(reinterpret_cast<const __m256i*>(masks + kWords * e.mask));
    const __m256i v = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)), mask);
    if constexpr (e.first)
        acc[kSlot] = v;
    else
        acc[kSlot] = _mm256_or_si256(acc[kSlot], v);
    if constexpr (e.last)
        StoreBlock<e.block>(m, r, acc[kSlot]);
}

template <std::size_t... E>
HELMO_ISA_INLINE void Select(std::uint32_t* m, std::uint32_t* r, const HeadLine* const* classLine,
                             std::index_sequence<E...>)
{
    // Taken from memory at each use, not rebuilt from immediates.
    const std::uint32_t* masks = &kPlan.mask[0][0];
    asm("" : "+r"(masks));
    const __m256i phase0 = _mm256_set1_epi32(3);
    __m256i acc[kGroup];
    (SelectStep<E>(acc, m, r, classLine, masks, phase0), ...);
}

// Streams a, b, c, d become bytes (a_i, b_i, c_i, d_i) with each byte's four fields transposed:
// the two swaps of a 4 x 4 transpose are done on whole stream bytes first (the first between
// a and b and between c and d, the second between a and c and between b and d), then the
// bytes are unpacked into place.
template <int Shift>
HELMO_ISA_INLINE void SwapFields(__m256i& x, __m256i& y, __m256i keepLow)
{
    // The high fields of x trade places with the low fields of y; keepLow keeps nothing
    // that a 16-bit shift carries over from the next byte.
    const __m256i t = _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi16(x, Shift), y), keepLow);
    y = _mm256_xor_si256(y, t);
    x = _mm256_xor_si256(x, _mm256_slli_epi16(t, Shift));
}

constexpr int kQParts = kQBytes / 128;

// Part c of Q (128 bytes) from its four streams' 32 bytes: a from M and b from R at pixel
// 128 c - 64, c from M and d from R at 128 c + 1264. After the field swaps, byte i of x[s]
// is Q byte 128 c + 4 i + s.
HELMO_ISA_INLINE void SwapPart(__m256i* x, __m256i a, __m256i b, __m256i cc, __m256i d)
{
    const __m256i fields02 = _mm256_set1_epi8(0x33);
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    SwapFields<2>(a, b, fields02);
    SwapFields<2>(cc, d, fields02);
    SwapFields<4>(a, cc, lowNibble);
    SwapFields<4>(b, d, lowNibble);
    x[0] = a;
    x[1] = b;
    x[2] = cc;
    x[3] = d;
}

HELMO_ISA_INLINE void StorePart(BYTE* q, int c, const __m256i* x)
{
    const __m256i abLo = _mm256_unpacklo_epi8(x[0], x[1]);
    const __m256i abHi = _mm256_unpackhi_epi8(x[0], x[1]);
    const __m256i cdLo = _mm256_unpacklo_epi8(x[2], x[3]);
    const __m256i cdHi = _mm256_unpackhi_epi8(x[2], x[3]);
    // Each 128-bit lane works on its own 16 stream bytes: lane 0 on bytes 0 to 15, lane 1
    // on 16 to 31.
    const __m256i r0 = _mm256_unpacklo_epi16(abLo, cdLo);
    const __m256i r1 = _mm256_unpackhi_epi16(abLo, cdLo);
    const __m256i r2 = _mm256_unpacklo_epi16(abHi, cdHi);
    const __m256i r3 = _mm256_unpackhi_epi16(abHi, cdHi);
    __m256i* dst = reinterpret_cast<__m256i*>(q + 128 * c);
    _mm256_store_si256(dst + 0, _mm256_permute2x128_si256(r0, r1, 0x20));
    _mm256_store_si256(dst + 1, _mm256_permute2x128_si256(r2, r3, 0x20));
    _mm256_store_si256(dst + 2, _mm256_permute2x128_si256(r0, r1, 0x31));
    _mm256_store_si256(dst + 3, _mm256_permute2x128_si256(r2, r3, 0x31));
}

HELMO_ISA_INLINE void InterleavePart(BYTE* q, int c, __m256i a, __m256i b, __m256i cc, __m256i d)
{
    __m256i x[4];
    SwapPart(x, a, b, cc, d);
    StorePart(q, c, x);
}

HELMO_ISA_INLINE void Interleave(BYTE* q, const std::uint32_t* m, const std::uint32_t* r)
{
    const BYTE* p0 = reinterpret_cast<const BYTE*>(m + kStreamLow);
    const BYTE* p2 = reinterpret_cast<const BYTE*>(m + kStreamHigh);
    const BYTE* p3 = reinterpret_cast<const BYTE*>(r + kStreamLow);
    const BYTE* p1 = reinterpret_cast<const BYTE*>(r + kStreamHigh);
    for (int c = 0; c < kQParts; ++c)
        InterleavePart(q, c, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p0 + 32 * c)),
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p1 + 32 * c)),
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p2 + 32 * c)),
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p3 + 32 * c)));
}

// The gather: two 16-byte chunks of the output per shuffle, each lane from its own window of
// Q; the bytes whose source lies outside their window are inserted into the lane before the
// store, and the unmapped sections are merged from the old output.
constexpr int kGatherPairs = (kGatherChunks + 1) / 2;

struct PairControl {
    alignas(32) std::array<std::uint8_t, 32> lo;
    alignas(32) std::array<std::uint8_t, 32> hi;
    alignas(32) std::array<std::uint8_t, 32> keep;
};

consteval std::array<PairControl, kGatherPairs> MakePairControls()
{
    std::array<PairControl, kGatherPairs> pc{};
    for (int p = 0; p < kGatherPairs; ++p) {
        for (int i = 0; i < 32; ++i) {
            const int chunk = 2 * p + i / 16;
            pc[p].lo[i] = kShuffleChunks[chunk].lo[i % 16];
            pc[p].hi[i] = kShuffleChunks[chunk].hi[i % 16];
            const int k = 32 * p + i;
            pc[p].keep[i] = k < kKeepBytes ? kKeepMask[k] : 0;
        }
    }
    return pc;
}

alignas(32) constexpr std::array<PairControl, kGatherPairs> kPairControls = MakePairControls();

template <std::size_t Chunk, std::size_t F>
HELMO_ISA_INLINE __m128i InsertFixup(__m128i x, const BYTE* q)
{
    constexpr ShuffleFixup f = kShuffleFixups[F];
    if constexpr (f.outByte / 16 == Chunk)
        return _mm_insert_epi8(x, q[f.qByte], f.outByte % 16);
    else
        return x;
}

template <std::size_t Chunk, std::size_t... F>
HELMO_ISA_INLINE __m128i ChunkFixups(const BYTE* q, std::index_sequence<F...>)
{
    __m128i x = _mm_setzero_si128();
    ((x = InsertFixup<Chunk, F>(x, q)), ...);
    return x;
}

consteval bool PairHasFixups(int p)
{
    for (const ShuffleFixup& f : kShuffleFixups)
        if (f.outByte / 32 == p)
            return true;
    return false;
}

template <std::size_t P>
HELMO_ISA_INLINE void GatherPair(BYTE* out, const BYTE* q, bool keepUnmapped)
{
    constexpr int kBase0 = kShuffleChunks[2 * P].base;
    constexpr int kBase1 = kShuffleChunks[2 * P + 1].base;
    constexpr const PairControl* ctrl = &kPairControls[P];
    const __m256i w0
        = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + kBase0))),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + kBase1)), 1);
    const __m256i w1 = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + kBase0 + 16))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + kBase1 + 16)), 1);
    __m256i v
        = _mm256_or_si256(_mm256_shuffle_epi8(w0, _mm256_load_si256(reinterpret_cast<const __m256i*>(&ctrl->lo[0]))),
                          _mm256_shuffle_epi8(w1, _mm256_load_si256(reinterpret_cast<const __m256i*>(&ctrl->hi[0]))));
    if constexpr (PairHasFixups(P)) {
        const __m128i lo = ChunkFixups<2 * P>(q, std::make_index_sequence<kShuffleFixupCount>());
        const __m128i hi = ChunkFixups<2 * P + 1>(q, std::make_index_sequence<kShuffleFixupCount>());
        v = _mm256_or_si256(v, _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1));
    }
    BYTE* dst = out + 32 * P;
    if constexpr (32 * P < kKeepBytes) {
        if (keepUnmapped) {
            const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
            v = _mm256_or_si256(
                v, _mm256_and_si256(old, _mm256_load_si256(reinterpret_cast<const __m256i*>(&ctrl->keep[0]))));
        }
    }
    if constexpr (32 * P + 32 <= kHeadLineBytes) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v);
    } else {
        static_assert(32 * P + 24 == kHeadLineBytes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(v));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 16), _mm256_extracti128_si256(v, 1));
    }
}

template <std::size_t... P>
HELMO_ISA_INLINE void Gather(BYTE* out, const BYTE* q, bool keepUnmapped, std::index_sequence<P...>)
{
    (GatherPair<P>(out, q, keepUnmapped), ...);
}

} // namespace

HELMO_ISA void ArrangeLineAvx2(HeadLine* out, const HeadLine* const* classLine, bool keepUnmapped)
{
    alignas(32) std::uint32_t m[kBufferWords];
    alignas(32) std::uint32_t r[kBufferWords];
    alignas(32) BYTE q[kQBytes];
    // The words around the source words, which the select does not write.
    const __m256i zero = _mm256_setzero_si256();
    constexpr int kTail = kBufferBias + kFirstSourceWord + kSourceWords;
    static_assert(kBufferBias + kFirstSourceWord == 8 && kBufferWords - kTail == 8);
    _mm256_store_si256(reinterpret_cast<__m256i*>(m), zero);
    _mm256_store_si256(reinterpret_cast<__m256i*>(m + kTail), zero);
    _mm256_store_si256(reinterpret_cast<__m256i*>(r), zero);
    _mm256_store_si256(reinterpret_cast<__m256i*>(r + kTail), zero);

    Select(m, r, classLine, std::make_index_sequence<Plan::kEntries>());
    Interleave(q, m, r);
    Gather(reinterpret_cast<BYTE*>(out), q, keepUnmapped, std::make_index_sequence<kGatherPairs>());
}

namespace {

// Two 16 x 16 byte transposes side by side, one in each 128-bit lane: byte j of x[i] becomes
// byte i of x[j].
HELMO_ISA_INLINE void Transpose16x16x2(__m256i* x)
{
    __m256i t[16];
    __m256i u[16];
    __m256i v[16];
#pragma GCC unroll 16
    for (int k = 0; k < 8; ++k) {
        t[2 * k] = _mm256_unpacklo_epi8(x[2 * k], x[2 * k + 1]);
        t[2 * k + 1] = _mm256_unpackhi_epi8(x[2 * k], x[2 * k + 1]);
    }
#pragma GCC unroll 16
    for (int k = 0; k < 4; ++k) {
        u[4 * k] = _mm256_unpacklo_epi16(t[4 * k], t[4 * k + 2]);
        u[4 * k + 1] = _mm256_unpackhi_epi16(t[4 * k], t[4 * k + 2]);
        u[4 * k + 2] = _mm256_unpacklo_epi16(t[4 * k + 1], t[4 * k + 3]);
        u[4 * k + 3] = _mm256_unpackhi_epi16(t[4 * k + 1], t[4 * k + 3]);
    }
#pragma GCC unroll 16
    for (int k = 0; k < 8; ++k) {
        const int lo = 8 * (k / 4) + k % 4;
        v[8 * (k / 4) + 2 * (k % 4)] = _mm256_unpacklo_epi32(u[lo], u[lo + 4]);
        v[8 * (k / 4) + 2 * (k % 4) + 1] = _mm256_unpackhi_epi32(u[lo], u[lo + 4]);
    }
#pragma GCC unroll 16
    for (int k = 0; k < 8; ++k) {
        x[2 * k] = _mm256_unpacklo_epi64(v[k], v[8 + k]);
        x[2 * k + 1] = _mm256_unpackhi_epi64(v[k], v[8 + k]);
    }
}

// x[0..3] as a 4 x 4 matrix of dwords in each lane: dword k of x[i] becomes dword i of x[k].
HELMO_ISA_INLINE void Transpose4x4Dwords(__m256i* x)
{
    const __m256i t0 = _mm256_unpacklo_epi32(x[0], x[1]);
    const __m256i t1 = _mm256_unpackhi_epi32(x[0], x[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(x[2], x[3]);
    const __m256i t3 = _mm256_unpackhi_epi32(x[2], x[3]);
    x[0] = _mm256_unpacklo_epi64(t0, t2);
    x[1] = _mm256_unpackhi_epi64(t0, t2);
    x[2] = _mm256_unpacklo_epi64(t1, t3);
    x[3] = _mm256_unpackhi_epi64(t1, t3);
}

// Byte i of each lane to 4 (i % 4) + i / 4.
HELMO_ISA_INLINE __m256i GroupPhases(__m256i x)
{
    const __m256i ctrl = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5, 9,
                                          13, 2, 6, 10, 14, 3, 7, 11, 15);
    return _mm256_shuffle_epi8(x, ctrl);
}

// The fields of word w that carry nozzle pixels.
consteval std::uint32_t SourceWordMask(int w)
{
    std::uint32_t m = 0;
    for (int f = 0; f < 16; ++f)
        if (w >= 0 && w < kHeadLineWords && kSourceClass[16 * w + f] >= 0)
            m |= 3u << (2 * f);
    return m;
}

constexpr int kLastSourceWord = kFirstSourceWord + kSourceWords - 1;

// The streams read M words -4 to 51 and 79 to 134 and R words likewise, R word w being M
// word 165 - w reversed; only the first and last source word are not whole.
consteval bool OnlyEndWordsArePartial()
{
    for (int w = 0; w < kHeadLineWords; ++w) {
        const std::uint32_t m = SourceWordMask(w);
        const bool inside = w > kFirstSourceWord && w < kLastSourceWord;
        if (inside ? m != ~0u : (m != 0 && w != kFirstSourceWord && w != kLastSourceWord))
            return false;
    }
    return 16 * kFirstSourceWord < kFirstNozzlePixel && 16 * kLastSourceWord + 15 > kLastNozzlePixel;
}
static_assert(OnlyEndWordsArePartial());
static_assert(kStreamLow - kBufferBias == -4 && kStreamHigh - kBufferBias == 79 && kQParts == 7);

HELMO_ISA_INLINE __m256i LoadWords(const DWORD* w, int first)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + first));
}

// Q blocks g and g + 1 (256 bytes each) from phase-line columns 16 g to 16 g + 31.
constexpr int kQBlock = 256;

} // namespace

// Part c of Q straight from the input words, swapped (see SwapPart).
HELMO_ISA_INLINE void SwapPartOfLine(__m256i* x, const DWORD* w, int c)
{
    if (c == 0) // reaches past the source words at both ends: M words -4 to 3 and 162 to 169
        SwapPart(x,
                 _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0,
                                   static_cast<int>(w[kFirstSourceWord] & SourceWordMask(kFirstSourceWord))),
                 ReverseFields(LoadWords(w, 79)), LoadWords(w, 79),
                 ReverseFields(_mm256_setr_epi32(static_cast<int>(w[kLastSourceWord] & SourceWordMask(kLastSourceWord)),
                                                 0, 0, 0, 0, 0, 0, 0)));
    else
        SwapPart(x, LoadWords(w, 8 * c - 4), ReverseFields(LoadWords(w, 79 - 8 * c)), LoadWords(w, 79 + 8 * c),
                 ReverseFields(LoadWords(w, 162 - 8 * c)));
}

// Byte i of a part register x[s] is Q byte 128 c + 4 i + s, of phase 4 (i % 4) + s: grouped
// by phase, transposed as dwords across parts 4 g to 4 g + 3 and put in column order, each
// register is half g of one phase row.
HELMO_ISA void PermuteToPhaseLineAvx2(BYTE* phaseLine, const HeadLine* in)
{
    const __m256i columns = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
#pragma GCC unroll 2
    for (int g = 0; g < 2; ++g) {
        __m256i x[4][4]; // [part - 4 g][s]
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            if (4 * g + k < kQParts) {
                SwapPartOfLine(x[k], in->dwWord, 4 * g + k);
                for (__m256i& v : x[k])
                    v = GroupPhases(v);
            } else {
                for (__m256i& v : x[k])
                    v = _mm256_setzero_si256();
            }
        }
#pragma GCC unroll 4
        for (int s = 0; s < 4; ++s) {
            __m256i row[4] = {x[0][s], x[1][s], x[2][s], x[3][s]};
            Transpose4x4Dwords(row);
#pragma GCC unroll 4
            for (int y = 0; y < 4; ++y)
                _mm256_store_si256(reinterpret_cast<__m256i*>(phaseLine + kPhaseRowBytes * (4 * y + s) + 32 * g),
                                   _mm256_permutevar8x32_epi32(row[y], columns));
        }
    }
}

HELMO_ISA void MergePhaseLinesAvx2(BYTE* q, const BYTE* const* classPhaseLine)
{
    const __m256i even = _mm256_set1_epi8(0x33);
    for (int g = 0; g < 4; g += 2) {
        __m256i x[16];
#pragma GCC unroll 16
        for (int h = 0; h < 16; ++h) {
            const int at = kPhaseRowBytes * h + 16 * g;
            const __m256i a
                = _mm256_load_si256(reinterpret_cast<const __m256i*>(classPhaseLine[kPhaseClasses.even[h]] + at));
            const __m256i b
                = _mm256_load_si256(reinterpret_cast<const __m256i*>(classPhaseLine[kPhaseClasses.odd[h]] + at));
            x[h] = _mm256_or_si256(_mm256_and_si256(a, even), _mm256_andnot_si256(even, b));
        }
        Transpose16x16x2(x);
#pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) {
            _mm_store_si128(reinterpret_cast<__m128i*>(q + kQBlock * g + 16 * i), _mm256_castsi256_si128(x[i]));
            _mm_store_si128(reinterpret_cast<__m128i*>(q + kQBlock * (g + 1) + 16 * i),
                            _mm256_extracti128_si256(x[i], 1));
        }
    }
}

HELMO_ISA void GatherMergedLineAvx2(HeadLine* out, const BYTE* q, bool keepUnmapped)
{
    Gather(reinterpret_cast<BYTE*>(out), q, keepUnmapped, std::make_index_sequence<kGatherPairs>());
}

// Output byte j of the nozzle bytes 8 to 655 is input byte 663 - j with its fields reversed:
// each 32-byte run of the output is one reversed run of the input. The runs of the last
// store overlap the one before, so the input is read from a copy when out is in.
HELMO_ISA void MirrorHeadLineAvx2(HeadLine& out, const HeadLine& in)
{
    alignas(32) HeadLine copy;
    const BYTE* src = reinterpret_cast<const BYTE*>(&in);
    if (&out == &in) {
        std::memcpy(&copy, &in, kHeadLineBytes);
        src = reinterpret_cast<const BYTE*>(&copy);
    }
    BYTE* dst = reinterpret_cast<BYTE*>(&out);
    constexpr int kFirstByte = 8;
    constexpr int kEndByte = kHeadLineBytes - 8;
    for (int o = kFirstByte;; o += 32) {
        if (o > kEndByte - 32)
            o = kEndByte - 32;
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + (kHeadLineBytes - 32 - o)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + o), ReverseFields(x));
        if (o == kEndByte - 32)
            break;
    }
    // Pixels 49 to 2,606 only: qword 1 from its pixel 17 on, qword 81 up to its pixel 14.
    std::uint64_t edge;
    std::memcpy(&edge, dst + kFirstByte, 8);
    edge &= ~0ULL << 34;
    std::memcpy(dst + kFirstByte, &edge, 8);
    std::memcpy(&edge, dst + kEndByte - 8, 8);
    edge &= ~0ULL >> 34;
    std::memcpy(dst + kEndByte - 8, &edge, 8);
    std::memset(dst, 0, kFirstByte);
    std::memset(dst + kEndByte, 0, kHeadLineBytes - kEndByte);
}
