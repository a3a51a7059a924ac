// The streamed row copies give the bytes of the plain ones, at any length and any placement
// of source and destination, and leave the bytes around the destination alone.

#include "print/engine/device_line_reader.h"
#include "print/engine/streamed_row_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct CopyCase {
    std::size_t nBytes;
    std::size_t nToOffset; // from a 64-byte boundary
    std::size_t nFromOffset;
};

const CopyCase kCases[] = {
    {0, 0, 0},  {1, 15, 3},   {15, 1, 0},   {16, 0, 0},   {17, 0, 9},    {31, 7, 7},    {47, 13, 2},
    {64, 0, 1}, {100, 3, 60}, {4096, 0, 0}, {4096, 5, 0}, {4103, 11, 6}, {10800, 4, 0}, {10800, 9, 5},
};

constexpr std::size_t kGuard = 32;
constexpr BYTE kGuardByte = 0xA5;

// Bytes whose pixels all differ from their neighbours', so that a shift off by a lane shows.
std::vector<BYTE> Source(std::size_t n)
{
    std::vector<BYTE> v(n + 64);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<BYTE>(i * 73 + 29);
    return v;
}

using Copy = void (*)(BYTE*, const BYTE*, std::size_t);

// The copy into a guarded, 64-byte aligned buffer; the destination and its guards afterwards,
// from the boundary on, wherever the allocator placed the buffer.
std::vector<BYTE> CopyInto(Copy copy, const CopyCase& c, const std::vector<BYTE>& from)
{
    std::vector<BYTE> store(c.nBytes + 2 * kGuard + 128, kGuardByte);
    BYTE* pBase = store.data() + (64 - reinterpret_cast<std::uintptr_t>(store.data()) % 64) + kGuard;
    copy(pBase + c.nToOffset, from.data() + c.nFromOffset, c.nBytes);
    EndStreamedCopies();
    return {pBase - kGuard, pBase + c.nToOffset + c.nBytes + kGuard};
}

void PlainCopy(BYTE* pTo, const BYTE* pFrom, std::size_t n)
{
    std::memcpy(pTo, pFrom, n);
}

TEST(StreamedRowCopy, GivesThePlainCopysBytesAndNothingAround)
{
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nBytes) + " bytes to +" + std::to_string(c.nToOffset) + " from +"
                     + std::to_string(c.nFromOffset));
        const std::vector<BYTE> from = Source(c.nBytes);
        EXPECT_EQ(CopyInto(CopyRowStreamed, c, from), CopyInto(PlainCopy, c, from));
        EXPECT_EQ(CopyInto(CopyRowShiftedStreamed, c, from), CopyInto(rtl::CopyShifted, c, from));
    }
}

TEST(StreamedRowCopy, ShiftsEveryPixelOneRight)
{
    const std::vector<BYTE> from = Source(4100);
    std::vector<BYTE> to(4100);
    CopyRowShiftedStreamed(to.data(), from.data(), to.size());
    EndStreamedCopies();
    for (std::size_t i = 0; i < to.size(); ++i)
        ASSERT_EQ(to[i], from[i] >> 2) << "byte " << i;
}

} // namespace
