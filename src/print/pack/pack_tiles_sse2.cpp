// The packing loop on SSE2, which every x86-64 processor has.

#include "print/pack/pack_tiles.h"

void PackTilesSse2(const PackJob& job)
{
    PackTilesOf<Lanes128>(job);
}
