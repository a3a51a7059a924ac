/*
 * Gives each of the two global band engines a side adapter and publishes the adapters through
 * global pointers.
 */
#include "print/engine/band_engine_side.h"

#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"

namespace {
CBandEngineSideOf<CBandEngineC1A> s_sideA(g_bandEngineC1A);
CBandEngineSideOf<CBandEngineC1B> s_sideB(g_bandEngineC1B);
} // namespace

CBandEngineSide* g_pBandSideA = &s_sideA;
CBandEngineSide* g_pBandSideB = &s_sideB;
