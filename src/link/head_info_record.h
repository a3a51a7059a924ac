#pragma once
// One head's information as the head information list shows it (32 bytes).

#include "platform/win_types.h"

#include <cstdint>

struct HeadInfoRecord {
    char szSerialNo[8] = {};           // "Serial No."
    std::int8_t chAdjVolt = 0;         // "Adj. Volt", tenths of a volt
    BYTE byStopFunc = 0;               // bit 0 clear "CONTINUANCE", set "STO"
    std::int8_t achDelaySel[4] = {};   // "Dly Sel", digits 0..9
    ULONGLONG ullDriveNo = 0;          // "Drive No."
    BYTE abyUnitVolt[4] = {};          // "Unit Volt", tenths of a volt
};
static_assert(sizeof(HeadInfoRecord) == 32);
