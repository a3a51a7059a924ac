#pragma once
// The packing loop, built once per instruction set.

#include "print/pack/pack_layout.h"

#include <cstddef>

struct PackJob {
    BYTE* pOut;                  // the first line
    const BYTE* const* slotData; // per body slot: the row's first data byte, null if not taken
    std::size_t nCount;          // byte positions to pack
    int nFirstSlot;
    int nLastSlot;
    PackPixels pixels;
};

void PackTilesSse2(const PackJob& job);
void PackTilesAvx2(const PackJob& job);
