// The print output engine and band engine A, in this order in one unit: the band engine's
// destructor releases the staging buffers, so the print output engine must outlive it.

#include "print/engine/band_engine_c1a.h"
#include "print/engine/print_output.h"

CPrintOutput g_printOutput;
CBandEngineC1A g_bandEngineC1A;
