/*
 * Reverses the two-bit pixels of head lines, 32 at a time. The buffer loop works in place through
 * a kernel picked at run time; the portable kernel reverses the order of the 64-bit words and the
 * fields inside each, then blanks the pixels outside the nozzles.
 */
#include "print/pack/mirror_head_lines.h"

#include "print/pack/arrange_line_kernel.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kQwords = kHeadLineBytes / 8;

// Swapping bytes, then nibbles, then two-bit pairs moves field f to 31 - f and keeps each field's
// own bit order.
std::uint64_t ReverseFields(std::uint64_t x)
{
    x = __builtin_bswap64(x);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
    return ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
}

// Keeps pixels 49 to 2,606: qword 1 from its pixel 17 on, qword 81 up to its pixel 14.
constexpr std::uint64_t kFirstNozzleQword = 1;
constexpr std::uint64_t kFirstNozzleMask = ~0ULL << 34;
constexpr std::uint64_t kLastNozzleQword = 81;
constexpr std::uint64_t kLastNozzleMask = ~0ULL >> 34;

} // namespace

void MirrorHeadLineWords(HeadLine& out, const HeadLine& in)
{
    // Separate arrays let out be in; qwords 0 and 82 stay zero.
    std::uint64_t notArr[kQwords];
    std::uint64_t bitEx[kQwords] = {};
    std::memcpy(notArr, &in, kHeadLineBytes);
    // Pixel 49 (qword 1, field 17) comes from pixel 2,606 (qword 81, field 14).
    for (std::uint64_t i = kFirstNozzleQword; i <= kLastNozzleQword; ++i)
        bitEx[i] = ReverseFields(notArr[kQwords - 1 - i]);
    bitEx[kFirstNozzleQword] &= kFirstNozzleMask;
    bitEx[kLastNozzleQword] &= kLastNozzleMask;
    std::memcpy(&out, bitEx, kHeadLineBytes);
}

MirrorLineKernel SelectMirrorLineKernel()
{
    static const MirrorLineKernel kernel = CpuHasAvx2() ? &MirrorHeadLineAvx2 : &MirrorHeadLineWords;
    return kernel;
}

int MirrorHeadLines(void* context, BYTE* buffer, DWORD size)
{
    const DWORD n = size / kHeadLineBytes;
    HeadLine* lines = reinterpret_cast<HeadLine*>(buffer);
    const MirrorLineKernel mirror = SelectMirrorLineKernel();
    for (DWORD i = 0; i < n; ++i)
        mirror(lines[i], lines[i]);
    return 0;
}
