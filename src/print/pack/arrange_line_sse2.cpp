// The line kernel on whole 64-bit words and SSE2, the baseline of every x86-64.

#include "print/pack/arrange_line_kernel.h"
#include "print/pack/arrange_line_plan.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using namespace arrange_plan;

constexpr int kWords = 4;
constexpr int kGroup = 8;
using Plan = SelectPlan<kWords, kGroup>;
alignas(32) constexpr Plan kPlan = MakeSelectPlan<kWords, kGroup>();

// Pixel i of the result is pixel 63 - i of x.
inline __m128i ReverseFields(__m128i x)
{
    x = _mm_shuffle_epi32(x, 0x1B);
    x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xB1), 0xB1);
    x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
    const __m128i nibbles = _mm_set1_epi8(0x0F);
    x = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(x, 4), nibbles), _mm_slli_epi16(_mm_and_si128(x, nibbles), 4));
    const __m128i pairs = _mm_set1_epi8(0x33);
    return _mm_or_si128(_mm_and_si128(_mm_srli_epi16(x, 2), pairs), _mm_slli_epi16(_mm_and_si128(x, pairs), 2));
}

// A complete block of M goes out as it is and, reversed, as block kBlocks - 1 - b of R.
template <int B>
[[gnu::always_inline]] inline void StoreBlock(std::uint32_t* m, std::uint32_t* r, __m128i acc)
{
    constexpr int kAt = kBufferBias + kFirstSourceWord + kWords * B;
    constexpr int kReversedAt = kBufferBias + kFirstSourceWord + kWords * (Plan::kBlocks - 1 - B);
    _mm_store_si128(reinterpret_cast<__m128i*>(m + kAt), acc);
    _mm_store_si128(reinterpret_cast<__m128i*>(r + kReversedAt), ReverseFields(acc));
}

template <std::size_t E>
[[gnu::always_inline]] inline void SelectStep(__m128i* acc, std::uint32_t* m, std::uint32_t* r,
                                              const HeadLine* const* classLine, const std::uint32_t* masks)
{
    constexpr SelectEntry e = kPlan.entry[E];
    constexpr int kSlot = e.block % kGroup;
    const BYTE* src = reinterpret_cast<const BYTE*>(classLine[e.cls]) + 4 * (kFirstSourceWord + kWords * e.block);
    __m128i mask;
    if constexpr (e.phase != kNoPhase) // one phase in every word: a shift spares a load
        mask = _mm_slli_epi32(_mm_set1_epi32(3), 2 * e.phase);
    else
        mask = _mm_load_si128(reinterpret_cast<const __m128i*>(masks + kWords * e.mask));
    const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), mask);
    if constexpr (e.first)
        acc[kSlot] = v;
    else
        acc[kSlot] = _mm_or_si128(acc[kSlot], v);
    if constexpr (e.last)
        StoreBlock<e.block>(m, r, acc[kSlot]);
}

template <std::size_t... E>
[[gnu::always_inline]] inline void Select(std::uint32_t* m, std::uint32_t* r, const HeadLine* const* classLine,
                                          std::index_sequence<E...>)
{
    // Taken from memory at each use, not rebuilt from immediates.
    const std::uint32_t* masks = &kPlan.mask[0][0];
    asm("" : "+r"(masks));
    __m128i acc[kGroup];
    (SelectStep<E>(acc, m, r, classLine, masks), ...);
}

// Streams a, b, c, d become bytes (a_i, b_i, c_i, d_i) with each byte's four fields transposed:
// the two swaps of a 4 x 4 transpose are done on whole stream bytes first (the first between
// a and b and between c and d, the second between a and c and between b and d), then the
// bytes are unpacked into place.
template <int Shift>
inline void SwapFields(__m128i& x, __m128i& y, __m128i keepLow)
{
    const __m128i keepHigh = _mm_xor_si128(keepLow, _mm_set1_epi8(-1));
    const __m128i nx = _mm_or_si128(_mm_and_si128(x, keepLow), _mm_and_si128(_mm_slli_epi16(y, Shift), keepHigh));
    const __m128i ny = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(x, Shift), keepLow), _mm_and_si128(y, keepHigh));
    x = nx;
    y = ny;
}

void Interleave(BYTE* q, const std::uint32_t* m, const std::uint32_t* r)
{
    const BYTE* p0 = reinterpret_cast<const BYTE*>(m + kStreamLow);
    const BYTE* p2 = reinterpret_cast<const BYTE*>(m + kStreamHigh);
    const BYTE* p3 = reinterpret_cast<const BYTE*>(r + kStreamLow);
    const BYTE* p1 = reinterpret_cast<const BYTE*>(r + kStreamHigh);
    const __m128i fields02 = _mm_set1_epi8(0x33);
    const __m128i lowNibble = _mm_set1_epi8(0x0F);
    for (int c = 0; c < 13; ++c) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p0 + 16 * c));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + 16 * c));
        __m128i cc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p2 + 16 * c));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p3 + 16 * c));
        SwapFields<2>(a, b, fields02);
        SwapFields<2>(cc, d, fields02);
        SwapFields<4>(a, cc, lowNibble);
        SwapFields<4>(b, d, lowNibble);
        const __m128i abLo = _mm_unpacklo_epi8(a, b);
        const __m128i abHi = _mm_unpackhi_epi8(a, b);
        const __m128i cdLo = _mm_unpacklo_epi8(cc, d);
        const __m128i cdHi = _mm_unpackhi_epi8(cc, d);
        __m128i* dst = reinterpret_cast<__m128i*>(q + 64 * c);
        _mm_store_si128(dst + 0, _mm_unpacklo_epi16(abLo, cdLo));
        _mm_store_si128(dst + 1, _mm_unpackhi_epi16(abLo, cdLo));
        _mm_store_si128(dst + 2, _mm_unpacklo_epi16(abHi, cdHi));
        _mm_store_si128(dst + 3, _mm_unpackhi_epi16(abHi, cdHi));
    }
}

template <std::size_t K>
[[gnu::always_inline]] inline void GatherByte(BYTE* out, const BYTE* q)
{
    constexpr int i = kGatherIndex[K];
    out[K] = q[i];
}

template <std::size_t... K>
[[gnu::always_inline]] inline void Gather(BYTE* out, const BYTE* q, std::index_sequence<K...>)
{
    (GatherByte<K>(out, q), ...);
}

} // namespace

void ArrangeLineSse2(HeadLine* out, const HeadLine* const* classLine, bool keepUnmapped)
{
    alignas(16) std::uint32_t m[kBufferWords];
    alignas(16) std::uint32_t r[kBufferWords];
    alignas(16) BYTE q[kQBytes];
    // The words around the source words, which the select does not write.
    constexpr int kHead = kBufferBias + kFirstSourceWord;
    constexpr int kTail = kHead + kSourceWords;
    std::memset(m, 0, 4 * kHead);
    std::memset(m + kTail, 0, 4 * (kBufferWords - kTail));
    std::memset(r, 0, 4 * kHead);
    std::memset(r + kTail, 0, 4 * (kBufferWords - kTail));

    Select(m, r, classLine, std::make_index_sequence<Plan::kEntries>());
    Interleave(q, m, r);

    BYTE* o = reinterpret_cast<BYTE*>(out);
    BYTE kept[kKeepBytes];
    for (int k = 0; k < kKeepBytes; ++k)
        kept[k] = keepUnmapped ? (o[k] & kKeepMask[k]) : 0;
    Gather(o, q, std::make_index_sequence<kHeadLineBytes>());
    for (int k = 0; k < kKeepBytes; ++k)
        o[k] |= kept[k];
}
