#include "print/pack/nozzle_data_packer.h"

CNozzleDataPacker g_nozzleDataPacker;
