#pragma once
// The 1 MiB block the console sends over the print-data path for the data path test:
// 262,144 little-endian words 0, FFFFFFFF, 55555555, AAAAAAAA, a walking one, then k, k << 8,
// k << 16 and k << 24 for k = 0 to 255, the rest 0.

#include "platform/win_types.h"

#include <vector>

namespace sim {
constexpr std::size_t kDataTestBytes = 0x100000;
const std::vector<BYTE>& DataTestPattern();
} // namespace sim
