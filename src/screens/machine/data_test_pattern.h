#pragma once
// The 1 MiB block of the print-data path test: words of all zeros and all ones, alternating
// bits, a walking one and each byte lane counting 0 to 255, then zeros; little-endian.

#include "platform/win_types.h"

constexpr DWORD kDataTestBytes = 0x100000;

// Fills the kDataTestBytes bytes at p.
void FillDataTestPattern(BYTE* p);
