#include "print/engine/streamed_row_copy.h"

#include "print/engine/device_line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
constexpr std::size_t kVector = 16;

// The bytes before pTo's first 16-byte boundary and after its last one go through plain
// stores; the vectors between through streaming ones.
template <class Plain, class Vector>
void CopyStreamed(BYTE* pTo, const BYTE* pFrom, std::size_t n, Plain plain, Vector vector)
{
    const std::size_t nHead = std::min(n, (kVector - reinterpret_cast<std::uintptr_t>(pTo) % kVector) % kVector);
    plain(pTo, pFrom, nHead);
    std::size_t i = nHead;
    for (; i + kVector <= n; i += kVector) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pFrom + i));
        _mm_stream_si128(reinterpret_cast<__m128i*>(pTo + i), vector(v));
    }
    plain(pTo + i, pFrom + i, n - i);
}
#endif

} // namespace

void CopyRowStreamed(BYTE* pTo, const BYTE* pFrom, std::size_t n)
{
#if defined(__SSE2__)
    CopyStreamed(
        pTo, pFrom, n, [](BYTE* t, const BYTE* f, std::size_t k) { std::memcpy(t, f, k); },
        [](__m128i v) { return v; });
#else
    std::memcpy(pTo, pFrom, n);
#endif
}

void CopyRowShiftedStreamed(BYTE* pTo, const BYTE* pFrom, std::size_t n)
{
#if defined(__SSE2__)
    // Within 64-bit lanes, as rtl::CopyShifted: the two bits each byte takes from the next one
    // are cleared again.
    const __m128i lowSix = _mm_set1_epi8(0x3F);
    CopyStreamed(
        pTo, pFrom, n, [](BYTE* t, const BYTE* f, std::size_t k) { rtl::CopyShifted(t, f, k); },
        [lowSix](__m128i v) { return _mm_and_si128(_mm_srli_epi64(v, 2), lowSix); });
#else
    rtl::CopyShifted(pTo, pFrom, n);
#endif
}

void CopyBandRow(BYTE* pTo, const BYTE* pFrom, std::size_t n, bool bShift)
{
    const bool bStreamed = n >= kStreamedRowBytes;
    if (bShift)
        (bStreamed ? CopyRowShiftedStreamed : rtl::CopyShifted)(pTo, pFrom, n);
    else if (bStreamed)
        CopyRowStreamed(pTo, pFrom, n);
    else
        std::memcpy(pTo, pFrom, n);
}

void EndStreamedCopies()
{
#if defined(__SSE2__)
    // Streaming stores are not ordered with the later stores that hand the rows over.
    _mm_sfence();
#endif
}
