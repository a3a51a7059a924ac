#pragma once
// The three settings blocks that the user settings Apply sends, from the applied settings,
// each laid out as the start-up download lays it out.

#include "link/parameter_blocks.h"

#include <array>

class CScreenHost;

constexpr int kSettingApplyBlocks = 3;

// REG_MACHINE_OPTIONS, REG_SYSTEM_REFERENCE, REG_LINEAR_FEED_COMPEN (the row of the
// compensation mode set for the next print), in the order they are written.
std::array<RegisterBlock, kSettingApplyBlocks> SettingApplyBlocks(CScreenHost& host);
