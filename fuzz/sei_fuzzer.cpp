// libFuzzer driver of the settings file reader.

#include "sei_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    return SeiFuzzOneInput(pData, nSize);
}
