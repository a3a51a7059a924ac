// libFuzzer driver of the JobSet.bin reader.

#include "jobset_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    return JobSetFuzzOneInput(pData, nSize);
}
