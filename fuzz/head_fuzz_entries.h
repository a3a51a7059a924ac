#pragma once
// The head and ink screens' file readers as fuzz entries: one input each, as the file read in
// text mode.

#include <cstddef>
#include <cstdint>

// A waveform file; one that reads is written and read back to the same table.
int WaveformFileFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// An ink code list: every pair read fits its slots.
int InkListFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// An ink refill log through the line reader.
int RefillLogFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
