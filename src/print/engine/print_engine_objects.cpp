// The band engines' destructors give their buffers back; engine A's the staging buffers of the
// print output engine, which must outlive it.

#include "platform/global_order.h"
#include "print/engine/band_engine_c1a.h"
#include "print/engine/band_engine_c1b.h"
#include "print/engine/print_output.h"

CPrintOutput g_printOutput HELMO_GLOBAL(GlobalOrder::PrintOutput);
CBandEngineC1A g_bandEngineC1A HELMO_GLOBAL(GlobalOrder::BandEngineC1A);
CBandEngineC1B g_bandEngineC1B HELMO_GLOBAL(GlobalOrder::BandEngineC1B);
