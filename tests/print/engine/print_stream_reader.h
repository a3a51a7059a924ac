#pragma once
// Reads a staged print-data command stream back: the job header with its thirteen register
// values, the band passes of eight head blocks, and the job end. Written from the stream's
// form alone, apart from the simulated controller's decoder, so that the two check each other.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine_test {

struct HeadBlockRead {
    char chHead = 0;
    std::vector<std::uint8_t> data;
};

struct StreamRead {
    std::string error;                       // empty when the stream has the form
    std::map<char, std::uint32_t> registers; // R Y W H Q D C A B P T E F
    std::vector<std::vector<HeadBlockRead>> bandPasses;
    bool bJobEnd = false;
};

// nHeads head blocks per band pass; bExpectEnd: the stream must close with job close and end.
StreamRead ReadPrintStream(const std::string& bytes, int nHeads = 8, bool bExpectEnd = true);

// The 2-bit pixel nPixel of a 664-byte head line, and the pixels of head data that are not 0.
int PixelOf(const std::uint8_t* pLine, int nPixel);
long long NonzeroPixels(const std::vector<std::uint8_t>& data);

} // namespace engine_test
