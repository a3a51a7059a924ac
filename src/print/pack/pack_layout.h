#pragma once
// Where the packers put things: the body of a packed head line and the two choices that tell
// the fourteen packers apart, the pixels taken from each byte and the nozzle rows taken.

#include "print/pack/head_line.h"

// The body of a packed line: words 3 to 162, 2,560 two-bit slots; nozzle row r is slot r + 1.
constexpr int kBodyFirstWord = 3;
constexpr int kBodyWords = 160;
constexpr int kBodySlots = kBodyWords * 16;
constexpr int kBodyFirstByte = kBodyFirstWord * 4;

constexpr int BodySlotOfRow(int nRow)
{
    return nRow + 1;
}

// Pixel k of a raster byte sits in bits 7 - 2k and 6 - 2k.
enum class PackPixels {
    All,  // 0, 1, 2, 3: four lines per byte position
    Even, // 0, 2: two lines
    Odd,  // 1, 3: two lines
};

struct PackerLayout {
    PackPixels pixels;
    int nFirstRow;
    int nLastRow;
};

// The loop over byte positions runs i = 4 while i < byte count + 4 in 32-bit arithmetic, so a
// byte count of 0xFFFFFFFC or more wraps the bound below 4 and packs nothing.
constexpr DWORD PackedBytePositions(DWORD nByteCount)
{
    return static_cast<DWORD>(nByteCount + 4) < 4 ? 0 : nByteCount;
}
