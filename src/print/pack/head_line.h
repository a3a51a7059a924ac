#pragma once
// The units of the print road that the packers, the arrangers, the band engines and the
// pattern builders share.

#include "platform/win_types.h"

#include <cstring>

constexpr int kHeadCount = 8;
constexpr int kNozzleRows = 2558;
constexpr int kHeadLineBytes = 664;
constexpr int kHeadLineWords = 166;
constexpr int kHeadLinePixels = 2656;
// Nozzle row r is pixel r + 49 of a packed head line.
constexpr int kFirstNozzlePixel = 49;
constexpr int kRowPointerSlots = 8;

// 166 little-endian 32-bit words, 2,656 two-bit pixels; pixel p is (word[p / 16] >> 2 (p % 16)) & 3.
struct HeadLine {
    DWORD dwWord[kHeadLineWords];
};
static_assert(sizeof(HeadLine) == kHeadLineBytes);

// One nozzle row of a band: a 32-bit little-endian length, then that many data bytes, four
// two-bit pixels each, the first in bits 7-6. Byte position i (4 or more) holds the pixel
// columns 4 (i - 4) to 4 (i - 4) + 3. Rows are addressed by their first byte.
using RasterRow = BYTE;

inline DWORD RasterRowLength(const RasterRow* pRow)
{
    DWORD n;
    std::memcpy(&n, pRow, 4);
    return n;
}

inline void SetRasterRowLength(RasterRow* pRow, DWORD n)
{
    std::memcpy(pRow, &n, 4);
}

// For each head and nozzle row, eight row pointers; pointer 0 is the row this nozzle row
// prints in the band being packed.
using LineTable = RasterRow* [kHeadCount][kNozzleRows][kRowPointerSlots];
