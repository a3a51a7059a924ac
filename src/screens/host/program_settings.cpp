#include "screens/host/program_settings.h"

ULONGLONG g_aullInkConsumption[kInkCount] = {};
ULONGLONG g_ullInkTotalConsumption = 0;
int g_nUnitSystem = 0;
BYTE g_abyFeedCompTable[kFeedCompTableSize] = {};
