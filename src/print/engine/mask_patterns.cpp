/*
 * Computes both keep/drop tables at start-up from a fixed integer hash, so each run gives the same
 * patterns. The builders pass a table number, row and byte position through Seed and Mix, then
 * turn the hash bits into two-bit fields. Row 1,279 keeps the zeros of the initial p{}.
 */
#include "print/engine/mask_patterns.h"

#include <cstdint>

namespace {

std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t Seed(std::uint64_t nTable, int nRow, int nByte)
{
    return Mix((nTable << 40) ^ (static_cast<std::uint64_t>(nRow) << 20) ^ static_cast<std::uint64_t>(nByte));
}

MaskPattern MakeFade()
{
    MaskPattern p{};
    for (int r = 0; r < kMaskUsedRows; ++r) {
        const double q = static_cast<double>(r) / kMaskUsedRows;
        // The share runs from 0.983 at row 0 (threshold 64421 of 65536) to about 0.0295 at row
        // 1,278; a draw below the threshold keeps its pixel.
        const double dKeep = 0.955 * (1.0 - q * q) + 0.028;
        const auto nThreshold = static_cast<std::uint32_t>(dKeep * 65536.0);
        for (int b = 0; b < kMaskRowBytes; ++b) {
            // One hash gives the four 16-bit draws of a byte's four pixels.
            const std::uint64_t h = Seed(1, r, b);
            BYTE by = 0;
            for (int px = 0; px < 4; ++px)
                if (((h >> (16 * px)) & 0xFFFF) < nThreshold)
                    by |= static_cast<BYTE>(0xC0 >> (2 * px));
            p.byRow[r][b] = by;
        }
    }
    return p;
}

MaskPattern MakeUniform()
{
    MaskPattern p{};
    for (int r = 0; r < kMaskUsedRows; ++r) {
        for (int b = 0; b < kMaskRowBytes; b += 32) {
            // Each byte needs two random bits, so one 64-bit hash serves 32 bytes and a row takes
            // ten.
            const std::uint64_t h = Seed(2, r, b);
            for (int i = 0; i < 32 && b + i < kMaskRowBytes; ++i) {
                const unsigned bits = (h >> (2 * i)) & 3;
                // Pixels 0 and 1 share one choice, pixels 2 and 3 the other.
                p.byRow[r][b + i] = static_cast<BYTE>(((bits & 1) ? 0xC0 : 0x30) | ((bits & 2) ? 0x0C : 0x03));
            }
        }
    }
    return p;
}

} // namespace

const MaskPattern g_arrMaskPatternFade = MakeFade();
const MaskPattern g_arrMaskPatternUniform = MakeUniform();
