#pragma once
// Program-wide settings that no window holds; loaded and saved with the registry settings.

#include "platform/win_types.h"

constexpr int kInkCount = 8; // C, M, Y, K, R, O, B, LK
constexpr int kFeedCompTableSize = 512;

// Running ink totals, one per ink, to which each job end adds the job's amounts.
extern ULONGLONG g_aullInkConsumption[kInkCount];
extern ULONGLONG g_ullInkTotalConsumption;
// 0 metric, 1 imperial.
extern int g_nUnitSystem;
// The applied feed-step compensation table.
extern BYTE g_abyFeedCompTable[kFeedCompTableSize];
