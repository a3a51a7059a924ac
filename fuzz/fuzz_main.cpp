// libFuzzer driver of one fuzz entry, named by HELMO_FUZZ_ENTRY when built.

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    return HELMO_FUZZ_ENTRY(pData, nSize);
}
