#include "screens/host/program_settings.h"

#include "platform/captions.h"

ULONGLONG g_aullInkConsumption[kInkCount] = {};
ULONGLONG g_ullInkTotalConsumption = 0;
int g_nUnitSystem = 0;
BYTE g_abyFeedCompTable[kFeedCompTableSize] = {};

namespace {
// Bound captions with an inch variant show it while this global is 1.
const bool kCaptionUnitsBound = (platform::BindCaptionUnits(&g_nUnitSystem), true);
} // namespace
