#pragma once
// One fuzz input through the job-file reader: header checks, device lines in every reading
// mode and the end checks, on a stream over the input's bytes.

#include <cstddef>
#include <cstdint>

int RtlFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
