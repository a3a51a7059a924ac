// libFuzzer driver of one head and ink file reader, chosen by HELMO_HEAD_FUZZ_ENTRY.

#include "head_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    return HELMO_HEAD_FUZZ_ENTRY(pData, nSize);
}
