// The packing loop on SSE2, which every x86-64 processor has.

#define PACK_ISA

#include "print/pack/pack_tiles.h"

void PackTilesSse2(const PackJob& job)
{
    PackTilesOf<Lanes128>(job);
}
