#pragma once
// One fuzz input through the settings file reader, on a stream over the input's bytes.

#include <cstddef>
#include <cstdint>

// 0, or aborts when the reader breaks one of its promises.
int SeiFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
