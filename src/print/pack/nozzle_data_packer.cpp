/*
 * Defines the one shared packer object, tagged with its GlobalOrder entry.
 */
#include "print/pack/nozzle_data_packer.h"

#include "platform/global_order.h"

CNozzleDataPacker g_nozzleDataPacker HELMO_GLOBAL(GlobalOrder::NozzleDataPacker);
