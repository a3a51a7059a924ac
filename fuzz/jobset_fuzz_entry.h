#pragma once
// One fuzz input through the reader of JobSet.bin: the count and record checks, the folder
// check of each stored path, the conversion of every record, and the record round trip.

#include <cstddef>
#include <cstdint>

int JobSetFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
