#pragma once
// One head's information as the head information list shows it (32 bytes), and the table
// of them that the reply dispatch fills.

#include "platform/win_types.h"

#include <cstdint>

struct HeadInfoRecord {
    char szSerialNo[8] = {};         // "Serial No."
    std::int8_t chAdjVolt = 0;       // "Adj. Volt", tenths of a volt
    BYTE byStopFunc = 0;             // bit 0 clear "CONTINUANCE", set "STO"
    std::int8_t achDelaySel[4] = {}; // "Dly Sel", digits 0..9
    ULONGLONG ullDriveNo = 0;        // "Drive No."
    BYTE abyUnitVolt[4] = {};        // "Unit Volt", tenths of a volt
};
static_assert(sizeof(HeadInfoRecord) == 32);

// Slots 0 to 7 are the heads, 8 takes the one further record the dispatch accepts, the rest
// are spare.
constexpr int kHeadInfoSlots = 16;

// Sample records in all slots, for trying the list and the export without a controller: slot
// 0 a fixed record, each further slot the one before with its last serial character, the
// adjusted voltage and every unit voltage one up, the stop function flipped and the drive
// number 123456789 down.
void FillSampleHeadInfo(HeadInfoRecord (&aSlots)[kHeadInfoSlots]);
