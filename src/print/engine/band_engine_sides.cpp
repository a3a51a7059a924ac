#include "print/engine/band_engine_side.h"

#include "print/engine/band_engine_c1a.h"

namespace {
CBandEngineSideOf<CBandEngineC1A> s_sideA(g_bandEngineC1A);
}

CBandEngineSide* g_pBandSideA = &s_sideA;
CBandEngineSide* g_pBandSideB = nullptr;
