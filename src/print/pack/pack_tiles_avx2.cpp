// The packing loop on AVX2, chosen at run time: 32 byte positions a vector. Everything of it
// carries the avx2 target itself (see kernel_isa.h) and has internal linkage, so nothing built
// here can stand in for the baseline code.

#define HELMO_KERNEL_AVX2

#include "print/pack/pack_tiles.h"

namespace {

// Two 16-byte lanes: byte positions 0 to 15 and 16 to 31. Every step of the transpose stays
// within its lane.
struct Lanes256 {
    using V = __m256i;
    static constexpr std::size_t kBytes = 32;

    HELMO_ISA static V Load(const BYTE* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    HELMO_ISA static V Splat(char c) { return _mm256_set1_epi8(c); }
    template <int N>
    HELMO_ISA static V ShiftRight16(V a)
    {
        return _mm256_srli_epi16(a, N);
    }
    template <int N>
    HELMO_ISA static V ShiftLeft16(V a)
    {
        return _mm256_slli_epi16(a, N);
    }
    HELMO_ISA static V And(V a, V b) { return _mm256_and_si256(a, b); }
    HELMO_ISA static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
    HELMO_ISA static V Lo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    HELMO_ISA static V Hi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    HELMO_ISA static V Lo16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
    HELMO_ISA static V Hi16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
    HELMO_ISA static V Lo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
    HELMO_ISA static V Hi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
    HELMO_ISA static V Lo64(V a, V b) { return _mm256_unpacklo_epi64(a, b); }
    HELMO_ISA static V Hi64(V a, V b) { return _mm256_unpackhi_epi64(a, b); }
    template <class Store>
    HELMO_ISA static void Emit(Store& store, int n, int j, V v)
    {
        store(n, j, _mm256_castsi256_si128(v));
        store(n, j + 16, _mm256_extracti128_si256(v, 1));
    }
};

} // namespace

HELMO_ISA void PackTilesAvx2(const PackJob& job)
{
    PackTilesOf<Lanes256>(job);
}
