/*
 * Fixes one compile-time layout per packer; the row bounds are inclusive, and PackNozzleRows turns
 * them into body slots.
 */
#pragma once
// The fourteen packers: which pixels of each byte and which nozzle rows each one takes.

#include "print/pack/pack_layout.h"

constexpr PackerLayout kAllColumnsRows0To2557{PackPixels::All, 0, 2557};
// Shares rows 1262 to 1279 with the Rows0To1279 layout; packed into the same lines, the later call
// wins there.
constexpr PackerLayout kAllColumnsRows1262To2557{PackPixels::All, 1262, 2557};
constexpr PackerLayout kAllColumnsRows0To1279{PackPixels::All, 0, 1279};
// Rows 95 and 96 are slots 96 and 97, in one word, which the masked merge lets both packers fill.
constexpr PackerLayout kAllColumnsRows96To2557{PackPixels::All, 96, 2557};
constexpr PackerLayout kAllColumnsRows0To95{PackPixels::All, 0, 95};
constexpr PackerLayout kEvenColumnsRows0To2557{PackPixels::Even, 0, 2557};
constexpr PackerLayout kEvenColumnsRows1262To2557{PackPixels::Even, 1262, 2557};
constexpr PackerLayout kEvenColumnsRows0To1279{PackPixels::Even, 0, 1279};
constexpr PackerLayout kEvenColumnsRows0To95{PackPixels::Even, 0, 95};
constexpr PackerLayout kOddColumnsRows0To2557{PackPixels::Odd, 0, 2557};
constexpr PackerLayout kOddColumnsRows1262To2557{PackPixels::Odd, 1262, 2557};
constexpr PackerLayout kOddColumnsRows0To1279{PackPixels::Odd, 0, 1279};
constexpr PackerLayout kOddColumnsRows0To95{PackPixels::Odd, 0, 95};
constexpr PackerLayout kOddColumnsRows96To2557{PackPixels::Odd, 96, 2557};
