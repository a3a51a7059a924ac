#pragma once
// Copies of a band's rows that go past the caches. A wide band's rows are packed only once the
// whole band is read, long after the caches have let them go: stores that bypass the caches
// spare reading each destination line first and leave the caches to the window being read.

#include "platform/win_types.h"

#include <cstddef>

// Rows of at least this many bytes: a band of them is far larger than the caches.
constexpr std::size_t kStreamedRowBytes = 4096;

// A row copied, or shifted one pixel right, past the caches when it is that wide, plainly when
// it is narrower.
void CopyBandRow(BYTE* pTo, const BYTE* pFrom, std::size_t n, bool bShift);

// As memcpy and rtl::CopyShifted (each byte one pixel right); pTo and pFrom do not overlap.
// The bytes are visible to other threads once the copying thread has called EndStreamedCopies.
void CopyRowStreamed(BYTE* pTo, const BYTE* pFrom, std::size_t n);
void CopyRowShiftedStreamed(BYTE* pTo, const BYTE* pFrom, std::size_t n);
void EndStreamedCopies();
